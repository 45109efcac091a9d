// Enter and Esc in every dialog, by keys alone, on the laptop screen under a window manager
// (ctest runs this program as it runs the dialog layout test): Enter in a field takes the
// dialog's OK whatever had the focus before (Tab round past Cancel and back, or Shift+Tab from
// the first field to Cancel and Tab back), Enter on a focused button presses that button, and Esc
// cancels; a check box that enables fields keeps them in step, clicked or toggled by the space
// bar. The magnets' input dialogs are run by their input commands on a document that holds a
// magnet of the type, so what OK took is what the magnet holds when its dialog comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CAboutDlg.h"
#include "document/CBeschreibungDlg.h"
#include "document/CCsysOptDlg.h"
#include "document/CFktswDlg.h"
#include "document/CForceDiscretDlg.h"
#include "document/CPersonalDataDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/CResolutionDlg.h"
#include "document/CRsysOptDlg.h"
#include "magnets/Registry.h"
#include "magnets/cylinder/Halbach/CHalbachDlg.h"
#include "magnets/machine2d/Mu2D/CMu2DDlg.h"
#include "magnets/machine2d/Rad2D/CRad2DDlg.h"
#include "platform/CDialog.h"
#include "support/DialogEntry.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/ExampleMagnets.h"
#include "support/LargestMagnets.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"
#include "support/WaitForEvents.h"
#include "view2d/CColourDlg.h"
#include "view2d/CFourSelectDlg.h"
#include "view2d/CGraphDlg.h"
#include "view2d/COutputOptionsDlg.h"
#include "view2d/CPathDlg.h"
#include "view2d/CWaveDlg.h"
#include "view2d/CZoomDlg.h"
#include "view2d/OptionsDialogs.h"

namespace {

const QString kOk = QString::number(IDOK);
const QString kCancel = QString::number(IDCANCEL);

// Whether the focus is on control `id`, or on a radio button of the group that `id` is in.
bool FocusOn(QDialog& w, const QString& id) {
  if (FocusName(w) == id) return true;
  const auto* radio = qobject_cast<QRadioButton*>(Focused(w));
  const auto* target = w.findChild<QRadioButton*>(id);
  return radio && target && radio->group() && radio->group() == target->group();
}

// Tab from the focus until it is on control `id`; the controls passed on the way, in order.
std::vector<QString> TabTo(QDialog& w, const QString& id) {
  std::vector<QString> passed;
  for (int guard = 0; guard < 300 && !FocusOn(w, id); ++guard) {
    passed.push_back(FocusName(w));
    Press(w, Qt::Key_Tab);
  }
  EXPECT_TRUE(FocusOn(w, id)) << "focus on " << FocusName(w).toStdString() << ", not "
                              << id.toStdString();
  return passed;
}

// Tab from the focus once round the dialog, past OK and Cancel, back to where it was.
void TabRound(QDialog& w) {
  const QString start = FocusName(w);
  Press(w, Qt::Key_Tab);
  const std::vector<QString> passed = TabTo(w, start);
  EXPECT_NE(std::find(passed.begin(), passed.end(), kCancel), passed.end()) << "Cancel not passed";
  EXPECT_NE(std::find(passed.begin(), passed.end(), kOk), passed.end()) << "OK not passed";
}

// From the first field (the focus when the dialog opens): Shift+Tab goes to Cancel, Tab back.
void BackToCancelAndForth(QDialog& w) {
  const QString first = FocusName(w);
  Press(w, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(FocusName(w), kCancel);
  Press(w, Qt::Key_Tab);
  EXPECT_EQ(FocusName(w), first);
}

// What the user does in the focused control: types `value` over an edit's or a combo box's text
// (selecting it all first), types lines into a multi-line edit, or moves a radio group's choice
// by the arrow key down to the button whose id `value` is.
void Enter(QDialog& w, const QString& value) {
  QWidget* focus = Focused(w);
  ASSERT_NE(focus, nullptr);
  if (qobject_cast<QRadioButton*>(focus)) {
    for (int guard = 0; guard < 20 && FocusName(w) != value; ++guard) Press(w, Qt::Key_Down);
    EXPECT_EQ(FocusName(w), value);
    return;
  }
  if (auto* lines = qobject_cast<QPlainTextEdit*>(focus)) {
    Press(w, Qt::Key_A, Qt::ControlModifier);
    const QStringList parts = value.split(QLatin1Char('\n'));
    for (int i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        Press(w, Qt::Key_Return);  // a new line, not OK
        ASSERT_EQ(Focused(w), lines) << "Return left the multi-line edit";
      }
      QTest::keyClicks(lines, parts[i]);
    }
    QApplication::processEvents();
    EXPECT_EQ(lines->toPlainText(), value);
    return;
  }
  Press(w, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(focus, value);
  QApplication::processEvents();
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (auto* combo = qobject_cast<QComboBox*>(focus)) edit = combo->lineEdit();
  ASSERT_NE(edit, nullptr) << focus->metaObject()->className();
  EXPECT_EQ(edit->text(), value);
}

// How a dialog is driven by keys: the three ways to its end that Enter and Esc must keep apart.
enum class Way {
  tabRoundThenEnter,       // values typed, Tab round past Cancel and back, Return: OK
  cancelAndBackThenEnter,  // Shift+Tab to Cancel and Tab back, values typed, keypad Enter: OK
  escape,                  // values typed, Tab round, Esc: cancelled
};
const Way kWays[] = {Way::tabRoundThenEnter, Way::cancelAndBackThenEnter, Way::escape};

const char* Name(Way way) {
  switch (way) {
    case Way::tabRoundThenEnter: return "Tab round, Return";
    case Way::cancelAndBackThenEnter: return "Shift+Tab, Tab, keypad Enter";
    case Way::escape: return "Esc";
  }
  return "?";
}

// Drives the open dialog `w` the way `way`, entering `value` into control `id`; the dialog has
// closed at the end.
void Drive(QDialog& w, Way way, const QString& id, const QString& value) {
  WaitActive(w);
  const QPointer<QDialog> open(&w);
  if (way == Way::cancelAndBackThenEnter) BackToCancelAndForth(w);
  TabTo(w, id);
  Enter(w, value);
  if (way != Way::cancelAndBackThenEnter) TabRound(w);
  if (way == Way::escape)
    Press(w, Qt::Key_Escape);
  else if (way == Way::tabRoundThenEnter)
    Press(w, Qt::Key_Return);
  else
    Press(w, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(WaitFor([&] { return !open || !open->isVisible(); })) << "the dialog is still open";
}

// ---- the magnets' input dialogs --------------------------------------------------------------

// The id of the first field labelled "Remanence (T):" (every type's dialogs have one; the kit's
// first block's).
QString RemanenceField(QDialog& w) {
  for (QLineEdit* e : w.findChildren<QLineEdit*>()) {
    for (const QLabel* l : w.findChildren<QLabel*>())
      if (l->buddy() == e && l->text() == QStringLiteral("Remanence (T):")) return e->objectName();
  }
  ADD_FAILURE() << "no remanence field";
  return {};
}

// A small magnet of type nType that its dialogs on both paths accept as it stands: the example
// magnets, the cuboids without plates, the cuboids' and the kit's line above them, the kit's
// blocks turned within the dialog's range.
CMagnet* AcceptedMagnet(int nType) {
  using namespace example_magnets;
  const auto cuboid = [](auto* m) {
    m->m_bPlateTop = m->m_bPlateBottom = 0;
    m->m_dStartZ = m->m_dEndZ = 6;
    return m;
  };
  switch (nType) {
    case 1: return Ring<CDiZyl>(2);
    case 2: return Ring<CMuZyl>(4);
    case 3: return Ring<CAxZyl>(4);
    case 4: return Ring<CLaZyl>(4);
    case 5: return cuboid(largest_magnets::Cuboid<CLinSys>(4));
    case 6: return Machine2D<CMu2D>(4);
    case 7: return Machine2D<CRad2D>(4);
    case 8: return Ring<CRadZyl>(4);
    case 9: return Ring<CHalbach>(4);
    case 10: return Segments<CAxSeg>(4);
    case 11:
      return With(cuboid(largest_magnets::Cuboid<CCubSeg>(4)), [](CCubSeg& m) {
        for (int i = 1; i <= 4; ++i)
          m.m_aPoleStart[i] = -25.0 + 5.0 * i, m.m_aPoleEnd[i] = -21.0 + 5.0 * i;
      });
    case 12: return Segments<CRadSeg>(4);
    case 13: return Ring<CAlZyl>(4);
    case 14: return Sensor<CSensDi>(true);
    case 15: return Sensor<CSensAx>(true);
    case 16: return Sensor<CSensAl>(true);
    case 17: return Segments<CMSeg>(4);
    case 18:
      return With(EightBlockKit(), [](CCubKit& m) {
        for (int i = 1; i <= 8; ++i) m.m_aBlockAlpha[i] = 40.0 * i;
        m.m_dStartZ = m.m_dEndZ = 6;
      });
    default: return nullptr;
  }
}

class MagnetDialogKeysGui : public InputDocTest {
 protected:
  // The input command of type nType (the document's where none is given), its dialog driven
  // by `script`.
  void RunInput(const std::function<void(QDialog&)>& script) {
    RunInput(doc.m_nMagnetType, script);
  }
  void RunInput(int nType, const std::function<void(QDialog&)>& script) {
    const MagnetTypeRow* row = MagnetTypeRowOf(nType);
    ASSERT_NE(row, nullptr);
    DialogDriver driver(script);
    {
      RealDialogs real;
      row->document.input(doc);
    }
    EXPECT_TRUE(driver.ScriptRan());
  }

  // The text of field `id` when the type's dialog comes back for the document's magnet.
  CString Shown(int id) {
    CString text;
    ui.QueueDialog([&](DialogSession& s) {
      text = s.Text(id);
      s.PressCancel();
    });
    MagnetTypeRowOf(doc.m_nMagnetType)->document.input(doc);
    return text;
  }
};

// Every type on both paths, its magnet in the document: a remanence typed and taken with Enter
// after Tab round past Cancel, then one typed and taken with keypad Enter after Shift+Tab from
// the first field to Cancel and Tab back; then one typed and left with Esc. The dialog shown
// again holds the remanence of the last OK.
TEST_F(MagnetDialogKeysGui, EnterInAFieldTakesOkAndEscCancelsInEveryInputDialog) {
  ExpectLaptopScreen();
  const QString values[] = {QStringLiteral("1.11"), QStringLiteral("1.07"), QStringLiteral("1.5")};
  std::set<int> accepted;
  for (int nCode : RegisteredMagnetTypes())
    if (std::unique_ptr<CMagnet>(AcceptedMagnet(nCode)) != nullptr) accepted.insert(nCode);
  ASSERT_TRUE(registered_types::HoldsEveryRegisteredType(accepted));
  int nDialogs = 0;
  for (const MagnetTypeRow& type : MagnetTypeRows()) {
    for (int nPathType : {1, 0}) {
      SCOPED_TRACE("type " + std::to_string(type.nCode) + (nPathType ? " circle" : " line"));
      const int nType = type.nCode;
      largest_magnets::PutRow(
          doc, {nType, "", nPathType, [nType] { return AcceptedMagnet(nType); }}, 1e-4);
      ++nDialogs;
      QString field;
      CString held;
      for (std::size_t k = 0; k < std::size(kWays); ++k) {
        SCOPED_TRACE(Name(kWays[k]));
        RunInput([&](QDialog& w) {
          field = RemanenceField(w);
          Drive(w, kWays[k], field, values[k]);
        });
        EXPECT_EQ(ui.MessageTexts(), Messages{});
        ui.ClearMessages();
        if (kWays[k] != Way::escape) held = values[k].toStdString();
        ASSERT_FALSE(field.isEmpty());
        EXPECT_EQ(Shown(field.toInt()), held);
      }
    }
  }
  EXPECT_EQ(nDialogs, 36);
}

// The integer fields of the magnets' input dialogs: the field (by its label, or by its id where
// the label differs by path), the message for a text that is no integer, and the message for -1
// on the circle and on the line: the field's range (its own text), or the refusal of a sign
// where the field holds no sign.
struct IntegerField {
  int nType;
  const char* label;  // nullptr: by id
  int id;
  const char* notAnInteger;
  const char* minusOneCircle;
  const char* minusOneLine;
};
constexpr const char* kInteger = "Enter an integer.";
constexpr const char* kPositive = "Enter a positive integer.";
const IntegerField kIntegerFields[] = {
    {2, "Number of poles:", 0, kInteger, "Enter a number between 0 and 256.",
     "Enter a number between 4 and 256."},
    {3, "Number of poles:", 0, kInteger, "Enter a number between 1 and 256.",
     "Enter a number between 1 and 256."},
    {4, "Number of poles:", 0, kInteger, "Enter a number between 4 and 256.",
     "Enter a number between 4 and 256."},
    {5, "Number of poles:", 0, kInteger, "Enter a number between 1 and 256.",
     "Enter a number between 1 and 256."},
    {6, "Number of poles:", 0, kInteger, "Enter a number between 2 and 256.",
     "Enter a number between 2 and 256."},
    {7, "Number of poles:", 0, kInteger, "Enter a number between 2 and 256.",
     "Enter a number between 2 and 256."},
    {8, "Number of poles:", 0, kInteger, "Enter a number between 1 and 256.",
     "Enter a number between 1 and 1000000."},
    {9, "Number of poles:", 0, kInteger, "Enter a number between 2 and 120.",
     "Enter a number between 2 and 120."},
    {9, nullptr, halbach_dlg::kSegmentsPerPole, kPositive, kPositive, kPositive},
    {10, "Number of poles:", 0, kInteger, "Enter a number between 1 and 8.",
     "Enter a number between 1 and 8."},
    {11, "Number of poles:", 0, kInteger, "Enter a number between 1 and 8.",
     "Enter a number between 1 and 8."},
    {12, "Number of poles:", 0, kInteger, "Enter a number between 1 and 8.",
     "Enter a number between 1 and 8."},
    {13, "Number of poles:", 0, kInteger, "Enter a number between 4 and 256.",
     "Enter a number between 4 and 256."},
    {17, "Number of poles:", 0, kInteger, "Enter a number between 1 and 8.",
     "Enter a number between 1 and 8."},
    {18, "Number of blocks:", 0, kInteger, "Enter a number between 1 and 8.",
     "Enter a number between 1 and 8."},
};

// The line edit labelled `label` (its buddy), or of control `id`.
QLineEdit* IntegerEdit(QDialog& w, const IntegerField& f) {
  if (f.label == nullptr) return Control<QLineEdit>(w, f.id);
  for (const QLabel* l : w.findChildren<QLabel*>())
    if (l->text() == QLatin1String(f.label)) return qobject_cast<QLineEdit*>(l->buddy());
  return nullptr;
}

// Every integer field of every type's dialogs on both paths, as a user meets it: clicked into,
// its text typed over with "2.5", then with "-1", each taken with Enter: the dialog stays open
// with the framework's message and the focus back in the field; the field's own text typed
// again, and the dialog left with Esc. The types without an integer field (1, 14, 15, 16) have
// no row.
TEST_F(MagnetDialogKeysGui, AnIntegerFieldRefusesATextThatIsNoIntegerAndKeepsTheFocus) {
  ExpectLaptopScreen();
  int nChecked = 0;
  for (const MagnetTypeRow& type : MagnetTypeRows()) {
    for (int nPathType : {1, 0}) {
      const int nType = type.nCode;
      SCOPED_TRACE("type " + std::to_string(nType) + (nPathType ? " circle" : " line"));
      largest_magnets::PutRow(
          doc, {nType, "", nPathType, [nType] { return AcceptedMagnet(nType); }}, 1e-4);
      RunInput([&](QDialog& w) {
        WaitActive(w);
        for (const IntegerField& f : kIntegerFields) {
          if (f.nType != nType) continue;
          SCOPED_TRACE(f.label ? f.label : "segments per pole");
          QLineEdit* edit = IntegerEdit(w, f);
          ASSERT_NE(edit, nullptr);
          // Halbach's count takes a value only for a segmented cylinder.
          if (!edit->isEnabled()) ClickOn(w, halbach_dlg::kSegmented);
          ASSERT_TRUE(edit->isEnabled());
          const QString own = edit->text();
          const std::pair<QString, const char*> entries[] = {
              {QStringLiteral("2.5"), f.notAnInteger},
              {QStringLiteral("-1"), nPathType ? f.minusOneCircle : f.minusOneLine},
              {own, nullptr}};
          for (const auto& [text, message] : entries) {
            const QPoint at = edit->mapTo(&w, edit->rect().center());
            ASSERT_TRUE(WaitActive(w));
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            ASSERT_EQ(Focused(w), edit);
            Press(w, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, text);
            if (message == nullptr) break;
            Press(w, Qt::Key_Return);
            EXPECT_EQ(ui.MessageTexts(), Messages{message}) << text.toStdString();
            ui.ClearMessages();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(Focused(w), edit) << text.toStdString();
            ++nChecked;
          }
        }
        Press(w, Qt::Key_Escape);
      });
      EXPECT_EQ(ui.MessageTexts(), Messages{});
    }
  }
  EXPECT_EQ(nChecked, 2 * 2 * static_cast<int>(std::size(kIntegerFields)));
}

// The boxes that enable fields, and their fields: Halbach's "segmented ?" on both paths and the
// machines' motor box on the circle.
struct BoxAndFields {
  int nType, nPathType, idBox;
  std::vector<int> fields;
};
template <class D>
std::vector<int> MotorFields() {
  return {D::IDC_MOTOR_CONSTANT, D::IDC_RESISTANCE, D::IDC_FRICTION_TORQUE, D::IDC_VOLTAGE,
          D::IDC_ARMATURE_LENGTH};
}
const BoxAndFields kBoxesAndFields[] = {
    {9, 1, halbach_dlg::kSegmented, {halbach_dlg::kSegmentsPerPole}},
    {9, 0, halbach_dlg::kSegmented, {halbach_dlg::kSegmentsPerPole}},
    {6, 1, CMu2DDlg::IDC_MOTOR, MotorFields<CMu2DDlg>()},
    {7, 1, CRad2DDlg::IDC_MOTOR, MotorFields<CRad2DDlg>()}};

// A box and its fields never disagree, whatever the other fields hold: in a new dialog (zeros,
// which the ranges refuse), with every field emptied by keys, and filled with a magnet's
// values, the box clicked twice and then toggled twice by the space bar: no message, and the
// box checked exactly while its fields are enabled.
TEST_F(MagnetDialogKeysGui, ABoxIsCheckedExactlyWhileItsFieldsAreEnabled) {
  ExpectLaptopScreen();
  for (const BoxAndFields& row : kBoxesAndFields)
    for (const char* fields : {"new", "emptied", "filled"}) {
      SCOPED_TRACE(testing::Message()
                   << "type " << row.nType << (row.nPathType ? " circle" : " line") << ", fields "
                   << fields);
      const int nType = row.nType;
      largest_magnets::PutRow(
          doc, {nType, "", row.nPathType, [nType] { return AcceptedMagnet(nType); }}, 1e-4);
      if (fields != std::string("filled")) {  // a document without a magnet
        delete std::exchange(doc.m_pMagnet, nullptr);
        doc.m_nMagnetType = 0;
      }
      RunInput(nType, [&](QDialog& w) {
        WaitActive(w);
        for (QLineEdit* edit : w.findChildren<QLineEdit*>())
          if (fields == std::string("emptied") && edit->isEnabled()) {
            edit->setFocus();
            Press(w, Qt::Key_A, Qt::ControlModifier);
            Press(w, Qt::Key_Backspace);
            ASSERT_EQ(edit->text(), QString());
          }
        auto* box = Control<QAbstractButton>(w, row.idBox);
        ASSERT_NE(box, nullptr);
        const bool bOpened = box->isChecked();
        for (bool bKey : {false, true}) {
          if (bKey) TabTo(w, QString::number(row.idBox));
          for (bool bBack : {false, true}) {
            if (bKey)
              Press(w, Qt::Key_Space);
            else
              ClickOn(w, row.idBox);
            SCOPED_TRACE(bKey ? "space bar" : "click");
            EXPECT_EQ(box->isChecked(), bOpened == bBack);
            for (int id : row.fields)
              EXPECT_EQ(Control<QLineEdit>(w, id)->isEnabled(), box->isChecked()) << id;
            EXPECT_EQ(ui.MessageTexts(), Messages{});
            ui.ClearMessages();
          }
        }
        Press(w, Qt::Key_Escape);
      });
    }
}

// ---- the option dialogs and the others built on the dialog layer -----------------------------

// A dialog, the control a user changes in it, the three values entered (one per Way: texts, or
// the id of the radio button chosen), and the value as the dialog's member holds it.
struct OptionCase {
  const char* name;
  std::function<std::unique_ptr<CDialog>()> make;
  int id;
  std::string values[3];
  std::function<std::string(CDialog&)> held;
};

std::string Text(double v) { return DialogNumberText(v); }
std::string Text(unsigned v) { return std::to_string(v); }
std::string Text(int v) { return std::to_string(v); }

std::vector<OptionCase> OptionCases() {
  using O = COutputOptionsDlg;
  return {
      {"Zoom",
       Make<CZoomDlg>(),
       CZoomDlg::kZoom,
       {"150", "75", "30"},
       Held<CZoomDlg>([](CZoomDlg& d) { return Text(d.m_dZoom); })},
      {"Angular Width",
       Make<CGraphDlg>(),
       CGraphDlg::kEnd,
       {"180", "90", "45"},
       Held<CGraphDlg>([](CGraphDlg& d) { return Text(d.m_dEnd); })},
      {"Path length",
       Make<CPathDlg>(),
       CPathDlg::kEnd,
       {"25", "12.5", "3"},
       Held<CPathDlg>([](CPathDlg& d) { return Text(d.m_dEnd); })},
      {"Wave Limits",
       Make<CWaveDlg>(),
       CWaveDlg::kUpper,
       {"7", "12", "3"},
       Held<CWaveDlg>([](CWaveDlg& d) { return Text(d.m_nUpper); })},
      {"Fourier curves",
       Make<CFourSelectDlg>(),
       CFourSelectDlg::kFurtherOrder,
       {"5", "17", "9"},
       Held<CFourSelectDlg>([](CFourSelectDlg& d) { return Text(d.m_nFurtherOrder); })},
      {"Graph Colours",
       Make<CColourDlg>(),
       CColourDlg::kComboIds[2],
       {"Red", "Blue", "Green"},
       Held<CColourDlg>([](CColourDlg& d) { return d.m_strColours[2]; })},
      {"Output Options",
       Make<O>(),
       O::kGrid,
       {Text(O::kGrid + 2), Text(O::kGrid + 1), Text(O::kGrid)},
       Held<O>([](O& d) { return Text(O::kGrid + d.m_nGrid); })},
      {"Path Type",
       Make<CCsysOptDlg>(),
       CCsysOptDlg::kLinear,
       {Text(CCsysOptDlg::kCircular), Text(CCsysOptDlg::kLinear), Text(CCsysOptDlg::kCircular)},
       Held<CCsysOptDlg>([](CCsysOptDlg& d) {
         return Text(d.m_nPathType ? CCsysOptDlg::kCircular : CCsysOptDlg::kLinear);
       })},
      {"Result coordinates",
       Make<CRsysOptDlg>(),
       CRsysOptDlg::kCartesian,
       {Text(CRsysOptDlg::kCylindric), Text(CRsysOptDlg::kCartesian),
        Text(CRsysOptDlg::kCylindric)},
       Held<CRsysOptDlg>([](CRsysOptDlg& d) {
         return Text(d.m_nResultCsys ? CRsysOptDlg::kCylindric : CRsysOptDlg::kCartesian);
       })},
      {"Path Points",
       Make<CFktswDlg>(),
       CFktswDlg::kValues,
       {"200", "720", "50"},
       Held<CFktswDlg>([](CFktswDlg& d) { return Text(d.m_nValues); })},
      {"Accuracy",
       Make<CResolutionDlg>(),
       CResolutionDlg::kResolution,
       {"0.001", "1e-05", "0.01"},
       Held<CResolutionDlg>([](CResolutionDlg& d) { return Text(d.m_dResolution); })},
      {"Force discretization",
       Make<CForceDiscretDlg>(),
       CForceDiscretDlg::kDivPhi,
       {"12", "30", "8"},
       Held<CForceDiscretDlg>([](CForceDiscretDlg& d) { return Text(d.m_nDivPhi); })},
      {"Personal data",
       Make<CPersonalDataDlg>(),
       CPersonalDataDlg::kControlIds[1],
       {"Ada Smith", "Bo Lind", "Cy Ross"},
       Held<CPersonalDataDlg>([](CPersonalDataDlg& d) { return d.m_strField[1]; })},
      // A multi-line edit takes Enter as a new line: OK is the one way to take its text.
      {"Description",
       Make<CBeschreibungDlg>(),
       CBeschreibungDlg::kTextId,
       {"first line\nsecond", "one\ntwo\nthree", "gone"},
       Held<CBeschreibungDlg>([](CBeschreibungDlg& d) {
         std::string text = d.m_strDescription;  // its lines end in CR LF
         std::erase(text, '\r');
         return text;
       })},
  };
}

// Every option dialog (and the description's): the dialog's member holds what was entered
// before Enter, in both ways, and keeps it after Esc. In the description Enter makes a new line,
// so its text is taken by Tab to OK and Enter there.
TEST(OptionDialogKeysGui, EnterInAFieldTakesOkAndEscCancelsInEveryOptionDialog) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  const std::vector<OptionCase> cases = OptionCases();
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CDialog> dlg = c.make();
    // Valid values in the fields that are not typed into.
    if (auto* d = dynamic_cast<CForceDiscretDlg*>(dlg.get()))
      d->m_nDivR = CForceDiscretDlg::kMinDivisions;
    if (auto* d = dynamic_cast<CFktswDlg*>(dlg.get())) d->m_nValues = 360;
    if (auto* d = dynamic_cast<CResolutionDlg*>(dlg.get())) d->m_dResolution = 1e-4;
    if (auto* d = dynamic_cast<CCsysOptDlg*>(dlg.get())) d->m_nPathType = 0;
    if (auto* d = dynamic_cast<CRsysOptDlg*>(dlg.get())) d->m_nResultCsys = 0;
    const bool lines = dynamic_cast<CBeschreibungDlg*>(dlg.get()) != nullptr;
    std::string held;
    for (std::size_t k = 0; k < std::size(kWays); ++k) {
      SCOPED_TRACE(Name(kWays[k]));
      const QString value = QString::fromStdString(c.values[k]);
      const QString id = QString::number(c.id);
      bool driven = false;
      WhenDialogShows([&](QDialog& w) {
        driven = true;
        if (!lines) {
          Drive(w, kWays[k], id, value);
          return;
        }
        WaitActive(w);
        if (kWays[k] == Way::cancelAndBackThenEnter) BackToCancelAndForth(w);
        Enter(w, value);
        TabRound(w);
        if (kWays[k] == Way::escape) {
          Press(w, Qt::Key_Escape);
        } else {
          TabTo(w, kOk);
          Press(w, kWays[k] == Way::tabRoundThenEnter ? Qt::Key_Return : Qt::Key_Enter,
                kWays[k] == Way::tabRoundThenEnter ? Qt::NoModifier : Qt::KeypadModifier);
        }
      });
      const int result = dlg->DoModal();
      EXPECT_TRUE(driven);
      EXPECT_EQ(result, kWays[k] == Way::escape ? IDCANCEL : IDOK);
      if (kWays[k] != Way::escape) held = c.values[k];
      EXPECT_EQ(c.held(*dlg), held);
    }
  }
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
}

// The dialogs without a field (the options file's questions, the About box): they open on OK,
// and Enter presses the focused button: OK, or Cancel once Tab has gone to it; from Cancel Tab
// goes back to OK and Enter is OK again; Esc cancels.
TEST(OptionDialogKeysGui, EnterPressesTheFocusedButtonInDialogsWithoutFields) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    bool cancel;  // has a Cancel button
  };
  const Case cases[] = {{"Save Options", Make<CSaveOptionsDlg>(), true},
                        {"Load Options", Make<CLoadOptionsDlg>(), true},
                        {"Defaults", Make<CInitialDefaultsDlg>(), true},
                        {"About", Make<CAboutDlg>(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CDialog> dlg = c.make();
    // Each script: the keys, and the result they must give.
    std::vector<std::pair<std::function<void(QDialog&)>, int>> scripts = {
        {[](QDialog& w) { Press(w, Qt::Key_Return); }, IDOK},
        {[](QDialog& w) { Press(w, Qt::Key_Escape); }, IDCANCEL},
    };
    if (c.cancel) {
      scripts.push_back({[](QDialog& w) {
                           Press(w, Qt::Key_Tab);
                           EXPECT_EQ(FocusName(w), kCancel);
                           Press(w, Qt::Key_Return);
                         },
                         IDCANCEL});
      scripts.push_back({[](QDialog& w) {
                           Press(w, Qt::Key_Tab, Qt::ShiftModifier);
                           EXPECT_EQ(FocusName(w), kCancel);
                           Press(w, Qt::Key_Tab);
                           EXPECT_EQ(FocusName(w), kOk);
                           Press(w, Qt::Key_Enter, Qt::KeypadModifier);
                         },
                         IDOK});
    }
    for (const auto& [keys, expected] : scripts) {
      bool driven = false;
      WhenDialogShows([&](QDialog& w) {
        driven = true;
        WaitActive(w);
        EXPECT_EQ(FocusName(w), kOk);
        keys(w);
      });
      EXPECT_EQ(dlg->DoModal(), expected);
      EXPECT_TRUE(driven);
    }
  }
}

// A push button a dialog declares: Enter presses it while it has the focus, and OK again once
// the focus has left it for a field.
TEST(OptionDialogKeysGui, EnterPressesADeclaredButtonOnlyWhileItHasTheFocus) {
  ExpectLaptopScreen();
  class ButtonDlg : public CDialog {
   public:
    ButtonDlg() : CDialog(901, "Button") {
      AddEdit(1001, "Value:");
      AddButton(1002, "Count");
    }
    int m_nPressed = 0;
    double m_dValue = 1;

   protected:
    void OnCommand(int id) override {
      if (id == 1002) ++m_nPressed;
      CDialog::OnCommand(id);
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_dValue); }
  };
  ScriptedUi ui;
  RealDialogs real;
  ButtonDlg dlg;
  WhenDialogShows([&](QDialog& w) {
    WaitActive(w);
    EXPECT_EQ(FocusName(w), QStringLiteral("1001"));
    Press(w, Qt::Key_Tab);
    EXPECT_EQ(FocusName(w), QStringLiteral("1002"));
    Press(w, Qt::Key_Return);
    Press(w, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(dlg.m_nPressed, 2);
    EXPECT_TRUE(w.isVisible());
    TabTo(w, QStringLiteral("1001"));
    Enter(w, QStringLiteral("4"));
    Press(w, Qt::Key_Return);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nPressed, 2);
  EXPECT_EQ(dlg.m_dValue, 4.0);
}

}  // namespace
