/*
 * Builds dialog entries as id and text pairs and plays them into a dialog session in their order.
 */
#include "support/DialogEntry.h"

// Works on its own copy, so the caller's valid entry can be reused; where `changes` repeats an id,
// the last text wins.
Fields With(Fields f, const Fields& changes) {
  for (const auto& [id, text] : changes) {
    bool found = false;
    for (auto& e : f)
      if (e.first == id) e.second = text, found = true;
    if (!found) f.emplace_back(id, text);
  }
  return f;
}

void EnterFields(DialogSession& s, const Fields& f, const std::function<bool(int)>& isButton) {
  for (const auto& [id, text] : f) {
    if (isButton && isButton(id))
      s.SetCheck(id, text == "1");
    else
      s.SetText(id, text);
  }
}
