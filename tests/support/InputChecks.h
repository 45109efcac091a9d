// A table of input checks: each row changes a valid dialog entry and names the message the
// type's checks must give (nullptr: accepted), checked in the table's order.
//
//   ExpectInputChecks<CAxZylDlg>(cases, FillCircleDialog, AxZylCircularInputError);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

template <class Dlg>
struct InputCase {
  const char* name;
  std::function<void(Dlg&)> change;
  const char* message;  // nullptr: accepted
};

// Every row: a dialog filled by `fill`, changed, and checked by `check` (the message of the
// first check that fails, or nullptr).
template <class Dlg>
void ExpectInputChecks(const std::vector<InputCase<Dlg>>& cases,
                       const std::function<void(Dlg&)>& fill,
                       const std::function<const char*(const Dlg&)>& check) {
  for (const InputCase<Dlg>& c : cases) {
    SCOPED_TRACE(c.name);
    Dlg d;
    fill(d);
    c.change(d);
    const char* got = check(d);
    EXPECT_STREQ(got ? got : "", c.message ? c.message : "");
  }
}
