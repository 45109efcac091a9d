// CCmdUI: what a command-update handler sets for one command: enabled, checked, text.
//
// The application's command table (src/app/CommandTable.h) asks the update handler of every
// command before its menu entry or toolbar button is shown and applies the answer to the
// QAction. Plain C++, so the document's update handlers can take it.
#pragma once

#include <optional>

#include "platform/Types.h"

class CCmdUI {
 public:
  explicit CCmdUI(unsigned nID = 0) : m_nID(nID) {}
  virtual ~CCmdUI() = default;

  virtual void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn != FALSE; }
  // 0 unchecked, 1 checked.
  virtual void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
  virtual void SetText(const CString& text) { m_text = text; }

  unsigned m_nID;                 // the command id
  bool m_bEnabled = true;         // commands without an update handler stay enabled
  std::optional<int> m_nCheck;    // set when the handler decided the check mark
  std::optional<CString> m_text;  // set when the handler decided the text
};
