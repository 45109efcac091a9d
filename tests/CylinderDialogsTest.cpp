// The input dialogs of the cylinder types, built on the shared cylinder dialog: what each
// template declares (number, caption, size, controls in their order with their labels) and the
// order in which OK reads its edits (the first unreadable one is the one reported).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "magnets/cylinder/AxZyl/CAxZylDlg.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "support/ScriptedUi.h"

namespace {

// The declared controls as "kind id label" lines.
std::vector<std::string> Declared(const CDialog& dlg) {
  // Controls stay in the order the dialog returns them, so comparing these lines with an expected
  // list checks the order as well as the contents.
  std::vector<std::string> lines;
  for (const DialogControl& c : dlg.GetControls()) {
    // Kinds not named here all become "other"; the expected lists use it for the captions with id
    // -1, such as "other -1 Magnetic bearing:".
    const char* kind = c.kind == DialogControl::Kind::edit       ? "edit"
                       : c.kind == DialogControl::Kind::check    ? "check"
                       : c.kind == DialogControl::Kind::groupBox ? "group"
                       : c.kind == DialogControl::Kind::groupEnd ? "end"
                                                                 : "other";
    lines.push_back(std::string(kind) + " " + std::to_string(c.id) + " " + c.label);
  }
  return lines;
}

// The edits in the order OK reads them: every edit unreadable, then, one at a time, the edit
// OK reports is given a value every range accepts.
std::vector<int> ExchangeOrder(CDialog& dlg) {
  std::vector<int> order;
  ScriptedUi ui;
  // The script has to be queued before DoModal, which runs it; it holds order and dlg by reference
  // and fills order while the dialog is open.
  ui.QueueDialog([&](DialogSession& s) {
    for (const DialogControl& c : dlg.GetControls())
      if (c.kind == DialogControl::Kind::edit) s.SetText(c.id, "abc");
    // Each refused OK adds one id and the accepted one adds none, so seven edits give seven
    // entries and an eighth press that closes. The guard ends the loop after 50 refusals if OK is
    // never accepted.
    for (int guard = 0; guard < 50 && !s.PressOk(); ++guard) {
      // The focus marks the edit OK has just refused, so its id is recorded before the text is
      // repaired.
      order.push_back(s.Focus());
      s.SetText(s.Focus(), "8");
    }
  });
  dlg.DoModal();
  return order;
}

// The arguments follow the order of the controls, not of the ids: the circumferential dialogs pass
// 1007 before 1006.
std::vector<std::string> CylinderEdits(int poles, int inner, int outer, int height, int remanence) {
  return {"edit " + std::to_string(poles) + " Number of poles:",
          "edit " + std::to_string(inner) + " Inner radius (mm):",
          "edit " + std::to_string(outer) + " Outer radius (mm):",
          "edit " + std::to_string(height) + " Axial height (mm):",
          "edit " + std::to_string(remanence) + " Remanence (T):"};
}

// Takes a by value, so the left list is extended as a copy and the shared constants stay
// unchanged.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> CircleEdits(int radius, int height) {
  return {"edit " + std::to_string(radius) + " Measuring radius (mm):",
          "edit " + std::to_string(height) + " Measuring height (mm):"};
}

// The six ids are consecutive: from 1145, the start location takes 1145 to 1147 and the end
// location 1148 to 1150.
std::vector<std::string> LineEdits(int first) {
  const char* labels[] = {"Location of start, x-comp. (mm):", "Location of start, y-comp. (mm):",
                          "Location of start, z-comp. (mm):", "End location, x-comp. (mm):",
                          "End location, y-comp. (mm):",      "End location, z-comp. (mm):"};
  std::vector<std::string> lines;
  for (int i = 0; i < 6; ++i)
    lines.push_back("edit " + std::to_string(first + i) + " " + labels[i]);
  return lines;
}

// clang-format off
const std::vector<std::string> kAxZylChoices = {
    "other -1 Soft magnetic plates:", "check 1098 Top:",    "check 1099 Bottom:",
    "edit 1100 Plate distance (mm):", "other -1 Magnetic bearing:", "check 1101 Top:",
    "check 1102 Bottom:",             "edit 1103 Mutual distance (mm):"};
// clang-format on

template <class Dlg>
void ExpectDialog(unsigned nTemplate, const char* caption, int cx, int cy,
                  const std::vector<std::string>& controls, const std::vector<int>& order) {
  Dlg dlg;
  EXPECT_EQ(dlg.GetTemplateId(), nTemplate);
  EXPECT_EQ(dlg.GetCaption(), caption);
  EXPECT_EQ(dlg.GetWidthDu(), cx);
  EXPECT_EQ(dlg.GetHeightDu(), cy);
  EXPECT_EQ(Declared(dlg), controls);
  // Comes last because it runs the dialog and overwrites its edits, while the checks above look at
  // it as constructed.
  EXPECT_EQ(ExchangeOrder(dlg), order);
}

TEST(CylinderDialogs, CircumferentiallyMultipolarCylinder) {
  const char* caption = "Cylinder circumferentially multipolar";
  {
    SCOPED_TRACE("circular path");
    // OK reads the axial height (1008) first although it is the fourth edit declared, so the two
    // lists are given separately.
    ExpectDialog<CMuZylDlg>(131, caption, 179, 182,
                            CylinderEdits(1007, 1006, 1009, 1008, 1010) + CircleEdits(1011, 1012),
                            {1008, 1012, 1007, 1009, 1010, 1006, 1011});
  }
  {
    SCOPED_TRACE("straight path");
    // The end location (1148 to 1150) is read first and the start location last, with the
    // cylinder's own edits between them.
    ExpectDialog<CMuZylCsys0Dlg>(
        184, caption, 182, 251, CylinderEdits(1007, 1006, 1009, 1008, 1010) + LineEdits(1145),
        {1148, 1149, 1150, 1008, 1007, 1009, 1010, 1006, 1145, 1146, 1147});
  }
}

TEST(CylinderDialogs, AxiallyMultipolarCylinder) {
  const char* caption = "Cylinder axially multipolar";
  {
    SCOPED_TRACE("circular path");
    // Nine ids for nine edits: the check boxes 1098, 1099, 1101 and 1102 appear among the controls
    // but not in the reading order, which covers edits only.
    ExpectDialog<CAxZylDlg>(
        132, caption, 178, 309,
        CylinderEdits(1013, 1014, 1015, 1016, 1017) + CircleEdits(1018, 1019) + kAxZylChoices,
        {1016, 1019, 1013, 1015, 1017, 1014, 1018, 1100, 1103});
  }
  {
    SCOPED_TRACE("straight path");
    // Here the plate distance (1100) is read first and the mutual distance (1103) last, whereas
    // the circular dialog reads both at the end.
    ExpectDialog<CAxZylCsys0Dlg>(
        175, caption, 177, 371,
        CylinderEdits(1013, 1014, 1015, 1016, 1017) + LineEdits(1126) + kAxZylChoices,
        {1100, 1016, 1013, 1015, 1017, 1014, 1129, 1130, 1131, 1126, 1127, 1128, 1103});
  }
}

}  // namespace
