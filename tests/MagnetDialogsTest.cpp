// Every magnet type's input dialogs as a user meets them: the template's number, caption and
// size, the controls in their order with their labels (every one placed on the template), the
// order in which OK reads the edits with the message each edit gives for a text that is no
// number and for 1e300 (its range, if any), and the values shown when the dialog comes back
// after OK (every control exchanged both ways, the check boxes and radio buttons included).
//
// The expected records are in tests/data/dialogs/<template>.txt; they guard the dialogs while
// their shared field code changes. QUELIX_WRITE_DIALOG_RECORDS=1 rewrites them from the code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "magnets/cylinder/AlZyl/CAlZylDlg.h"
#include "magnets/segments/AxSeg/CAxSegDlg.h"
#include "magnets/cylinder/AxZyl/CAxZylDlg.h"
#include "magnets/cuboid/CubKit/CCubKitDlg.h"
#include "magnets/cuboid/CubSeg/CCubSegDlg.h"
#include "magnets/cylinder/DiZyl/CDiZylDlg.h"
#include "magnets/cylinder/Halbach/CHalbachDlg.h"
#include "magnets/cylinder/LaZyl/CLaZylDlg.h"
#include "magnets/cuboid/LinSys/CLinSysDlg.h"
#include "magnets/segments/MSeg/CMSegDlg.h"
#include "magnets/machine2d/Mu2D/CMu2DDlg.h"
#include "magnets/cylinder/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/cylinder/MuZyl/CMuZylDlg.h"
#include "magnets/machine2d/Rad2D/CRad2DDlg.h"
#include "magnets/segments/RadSeg/CRadSegDlg.h"
#include "magnets/cylinder/RadZyl/CRadZylDlg.h"
#include "magnets/sensor/SensAl/CSensAlDlg.h"
#include "magnets/sensor/SensAx/CSensAxDlg.h"
#include "magnets/sensor/SensDi/CSensDiDlg.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"

namespace {

const char* KindName(DialogControl::Kind k) {
  switch (k) {
    case DialogControl::Kind::staticText: return "static";
    case DialogControl::Kind::edit: return "edit";
    case DialogControl::Kind::multiLineEdit: return "multiline";
    case DialogControl::Kind::check: return "check";
    case DialogControl::Kind::radio: return "radio";
    case DialogControl::Kind::combo: return "combo";
    case DialogControl::Kind::button: return "button";
    case DialogControl::Kind::groupBox: return "group";
    case DialogControl::Kind::groupEnd: return "end";
    case DialogControl::Kind::paintArea: return "paint";
  }
  return "?";
}

bool IsEdit(const DialogControl& c) { return c.kind == DialogControl::Kind::edit; }
bool IsButton(const DialogControl& c) {
  return c.kind == DialogControl::Kind::check || c.kind == DialogControl::Kind::radio;
}

std::string Join(const std::vector<CString>& texts) {
  std::string s;
  for (const CString& t : texts) s += (s.empty() ? "" : " | ") + t;
  return s;
}

// The lower bound of "Enter a number between LO and HI.", or "8" for a message without one.
std::string AcceptedText(const std::vector<CString>& messages) {
  const std::string prefix = "Enter a number between ";
  for (const CString& m : messages) {
    if (m.rfind(prefix, 0) != 0) continue;
    const std::string rest = m.substr(prefix.size());
    return rest.substr(0, rest.find(" and "));
  }
  return "8";
}

// The record of dialog `dlg` (see the head of the file).
std::string Record(CDialog& dlg) {
  std::ostringstream out;
  out << "template " << dlg.GetTemplateId() << " \"" << dlg.GetCaption() << "\" "
      << dlg.GetWidthDu() << "x" << dlg.GetHeightDu() << "\n";
  for (const DialogControl& c : dlg.GetControls()) {
    out << KindName(c.kind) << (c.groupStart ? "*" : "") << " " << c.id << " " << c.label << "\n";
  }
  // Every input dialog stands as its template draws it (a control without a place would make
  // it flow into columns instead).
  if (!dlg.IsPlaced()) out << "not placed on its template\n";
  ScriptedUi ui;
  // OK with every edit unreadable: the edit reported is the next one OK reads. It is given
  // 1e300 (its range shows), then a value its range accepts.
  ui.QueueDialog([&](DialogSession& s) {
    for (const DialogControl& c : dlg.GetControls())
      if (IsEdit(c)) s.SetText(c.id, "abc");
    s.NewMessages();
    int current = 0;
    bool bTriedBig = false;
    for (int guard = 0; guard < 400; ++guard) {
      const bool ended = s.PressOk();
      const std::vector<CString> messages = s.NewMessages();
      const int focus = ended ? 0 : s.Focus();
      if (focus == current && bTriedBig) {
        out << "  1e300: " << Join(messages) << "\n";
        s.SetText(current, AcceptedText(messages));
        bTriedBig = false;
        continue;
      }
      if (focus == current && !ended) {
        out << "  again: " << Join(messages) << "\n";
        s.SetText(current, "1");
        continue;
      }
      if (bTriedBig) out << "  1e300: accepted\n";
      if (ended) break;
      current = focus;
      out << "read " << current << ": " << Join(messages) << "\n";
      s.SetText(current, "1e300");
      bTriedBig = true;
    }
    if (s.IsOpen()) {
      out << "still open\n";
      s.PressCancel();
    }
  });
  dlg.DoModal();
  // Every check box set and the last radio button of every group chosen, then OK.
  ui.QueueDialog([&](DialogSession& s) {
    for (const DialogControl& c : dlg.GetControls())
      if (c.kind == DialogControl::Kind::check && c.enabled) s.SetCheck(c.id, true);
    const auto& cs = dlg.GetControls();
    for (std::size_t i = 0; i < cs.size(); ++i) {
      const bool lastOfGroup = i + 1 == cs.size() || cs[i + 1].kind != DialogControl::Kind::radio ||
                               cs[i + 1].groupStart;
      if (cs[i].kind == DialogControl::Kind::radio && lastOfGroup) s.SetCheck(cs[i].id, true);
    }
    const bool ended = s.PressOk();
    out << "checks set, OK: " << (ended ? "closed" : "open") << " " << Join(s.NewMessages())
        << "\n";
    if (!ended) s.PressCancel();
  });
  dlg.DoModal();
  // What the dialog shows when it comes back.
  ui.QueueDialog([&](DialogSession& s) {
    for (const DialogControl& c : dlg.GetControls()) {
      if (IsEdit(c)) {
        out << "shown " << c.id << " \"" << s.Text(c.id) << "\"" << (c.enabled ? "" : " disabled")
            << "\n";
      } else if (IsButton(c)) {
        out << "shown " << c.id << " " << (s.Checked(c.id) ? "set" : "clear")
            << (c.enabled ? "" : " disabled") << "\n";
      }
    }
    s.PressCancel();
  });
  dlg.DoModal();
  return out.str();
}

struct Case {
  const char* name;
  unsigned nTemplate;
  std::function<std::string()> record;
};

template <class Dlg>
Case Of(const char* name) {
  return {name, Dlg::IDD, [] {
            Dlg dlg;
            return Record(dlg);
          }};
}

std::string RecordPath(const std::string& name) {
  // Appended step by step: GCC 12 warns (-Warray-bounds, wrongly) of the chain of operator+.
  std::string path = QUELIX_TEST_DATA;
  path += "/dialogs/";
  path += name;
  path += ".txt";
  return path;
}

TEST(MagnetDialogs, EveryTemplateDeclaresReadsAndShowsItsFields) {
  const std::vector<Case> cases = {
      Of<CMuZylDlg>("CMuZylDlg"),     Of<CMuZylCsys0Dlg>("CMuZylCsys0Dlg"),
      Of<CDiZylDlg>("CDiZylDlg"),     Of<CDiZylCsys0Dlg>("CDiZylCsys0Dlg"),
      Of<CAxZylDlg>("CAxZylDlg"),     Of<CAxZylCsys0Dlg>("CAxZylCsys0Dlg"),
      Of<CLaZylDlg>("CLaZylDlg"),     Of<CLaZylCsys0Dlg>("CLaZylCsys0Dlg"),
      Of<CAlZylDlg>("CAlZylDlg"),     Of<CAlZylCsys0Dlg>("CAlZylCsys0Dlg"),
      Of<CRadZylDlg>("CRadZylDlg"),   Of<CRadZylCsys0Dlg>("CRadZylCsys0Dlg"),
      Of<CHalbachDlg>("CHalbachDlg"), Of<CHalbachCsys0Dlg>("CHalbachCsys0Dlg"),
      Of<CLinSysDlg>("CLinSysDlg"),   Of<CLinSysCsys1Dlg>("CLinSysCsys1Dlg"),
      Of<CCubSegDlg>("CCubSegDlg"),   Of<CCubSegCsys1Dlg>("CCubSegCsys1Dlg"),
      Of<CCubKitDlg>("CCubKitDlg"),   Of<CCubKitDlgCsys1>("CCubKitDlgCsys1"),
      Of<CAxSegDlg>("CAxSegDlg"),     Of<CAxSegCsys0Dlg>("CAxSegCsys0Dlg"),
      Of<CMSegDlg>("CMSegDlg"),       Of<CMSegCsys0Dlg>("CMSegCsys0Dlg"),
      Of<CRadSegDlg>("CRadSegDlg"),   Of<CRadSegCsys0Dlg>("CRadSegCsys0Dlg"),
      Of<CMu2DDlg>("CMu2DDlg"),       Of<CMu2DCsys0Dlg>("CMu2DCsys0Dlg"),
      Of<CRad2DDlg>("CRad2DDlg"),     Of<CRad2DCsys0Dlg>("CRad2DCsys0Dlg"),
      Of<CSensAxDlg>("CSensAxDlg"),   Of<CSensAxCsys0Dlg>("CSensAxCsys0Dlg"),
      Of<CSensDiDlg>("CSensDiDlg"),   Of<CSensDiCsys0Dlg>("CSensDiCsys0Dlg"),
      Of<CSensAlDlg>("CSensAlDlg"),   Of<CSensAlCsys0Dlg>("CSensAlCsys0Dlg"),
  };
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::TypesOfDialogs(registered_types::CodesOf(cases, &Case::nTemplate))));
  const char* write = std::getenv("QUELIX_WRITE_DIALOG_RECORDS");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string got = c.record();
    if (write != nullptr && std::string(write) == "1") {
      std::ofstream(RecordPath(c.name), std::ios::binary) << got;
      continue;
    }
    std::ifstream in(RecordPath(c.name), std::ios::binary);
    ASSERT_TRUE(in.good()) << RecordPath(c.name);
    std::ostringstream want;
    want << in.rdbuf();
    EXPECT_EQ(got, want.str());
  }
}

}  // namespace
