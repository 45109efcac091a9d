// Dialogs with data exchange and validation, message boxes, file dialogs and the profile,
// driven through the scripted runners (and once through the real Qt dialog).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

#include <cmath>
#include <limits>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include "platform/CDialog.h"
#include "platform/Exceptions.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/TemplateLayout.h"
#include "support/DialogWatch.h"
#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"
#include "support/PathBytes.h"
#include "support/ScriptedUi.h"

namespace {

// A dialog with one control of each kind and a member for each.
class SampleDlg : public CDialog {
 public:
  enum {
    kDouble = 1001,
    kInt,
    kUInt,
    kText,
    kRadioA,
    kRadioB,
    kRadioC,
    kOtherA,
    kOtherB,
    kCheck,
    kCombo,
    kFree
  };

  SampleDlg() : CDialog(500, "Sample") {
    AddEdit(kDouble, "Resolution (T) :");
    AddEdit(kInt, "Integer:");
    AddEdit(kUInt, "Number of values:");
    AddMultiLineEdit(kText, "Description:");
    BeginGroupBox("Path");
    AddRadio(kRadioA, "Linear", true);
    AddRadio(kRadioB, "Circular");
    AddRadio(kRadioC, "Other");
    EndGroupBox();
    AddRadio(kOtherA, "standard", true);
    AddRadio(kOtherB, "bold");
    AddCheck(kCheck, "Field Component");
    AddCombo(kCombo, "Field sum:", {"Red", "blue", "Green"}, true, false);
    AddEdit(kFree, "Not exchanged:");
  }

  double m_dValue = 0.5;
  int m_nValue = 0;
  unsigned m_uValue = 360;
  CString m_strText = "text";
  int m_nRadio = 1;
  int m_nOther = 0;
  int m_nCheck = 1;
  CString m_strColour = "Green";

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kDouble, m_dValue);
    DDV_MinMaxDouble(pDX, m_dValue, 1e-8, 1);
    DDX_Text(pDX, kInt, m_nValue);
    DDV_MinMaxInt(pDX, m_nValue, -5, 100000);
    DDX_Text(pDX, kUInt, m_uValue);
    DDV_MinMaxUInt(pDX, m_uValue, 1, 3600);
    DDX_Text(pDX, kText, m_strText);
    DDV_MaxChars(pDX, m_strText, 20);
    DDX_Radio(pDX, kRadioA, m_nRadio);
    DDX_Radio(pDX, kOtherA, m_nOther);
    DDX_Check(pDX, kCheck, m_nCheck);
    DDX_CBString(pDX, kCombo, m_strColour);
  }
};

// A command in the usual shape: show, run its own check, show again with the entered values.
int RunCommandWithOwnCheck(SampleDlg& dlg) {
  for (;;) {
    if (dlg.DoModal() != IDOK) return IDCANCEL;
    if (dlg.m_uValue > 1000) {
      AfxMessageBox("Error, only values <=1000 being permitted for linear Paths !!!");
      continue;
    }
    return IDOK;
  }
}

}  // namespace

TEST(PlatformDialog, InitialExchangeShowsMembers) {
  ScriptedUi ui;
  SampleDlg dlg;
  dlg.m_dValue = 1e-4;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Sample");
    EXPECT_EQ(s.Text(SampleDlg::kDouble), "0.0001");
    EXPECT_EQ(s.Text(SampleDlg::kInt), "0");
    EXPECT_EQ(s.Text(SampleDlg::kUInt), "360");
    EXPECT_EQ(s.Text(SampleDlg::kText), "text");
    EXPECT_FALSE(s.Checked(SampleDlg::kRadioA));
    EXPECT_TRUE(s.Checked(SampleDlg::kRadioB));
    EXPECT_TRUE(s.Checked(SampleDlg::kOtherA));
    EXPECT_TRUE(s.Checked(SampleDlg::kCheck));
    EXPECT_EQ(s.Text(SampleDlg::kCombo), "Green");
    EXPECT_EQ(s.Dialog().GetComboSelection(SampleDlg::kCombo), 1);  // sorted: blue, Green, Red
    s.PressCancel();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(ui.DialogsShown(), std::vector<unsigned>{500});
}

TEST(PlatformDialog, NumbersAreShownWith15SignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  for (const Case c :
       {Case{1.0 / 3, "0.333333333333333"}, Case{1e40, "1e+40"}, Case{12345678.9, "12345678.9"},
        Case{-359.99, "-359.99"}, Case{0.1, "0.1"}, Case{1e-8, "1e-08"}, Case{100, "100"}}) {
    EXPECT_EQ(DialogNumberText(c.value), c.text);
  }
}

// The 15 digits of the largest doubles round beyond the largest double and would read as no
// number: those show 17 digits, and the dialog takes back what it shows.
TEST(PlatformDialog, EveryShownNumberIsReadBackAsItself) {
  const double largest = std::numeric_limits<double>::max();
  EXPECT_EQ(DialogNumberText(largest), "1.7976931348623157e+308");
  EXPECT_EQ(DialogNumberText(-largest), "-1.7976931348623157e+308");
  EXPECT_EQ(DialogNumberText(1.79769313486231e308), "1.79769313486231e+308");
  // A dialog whose one edit takes any number.
  struct AnyNumberDlg : CDialog {
    AnyNumberDlg() : CDialog(501, "Any number") { AddEdit(SampleDlg::kDouble, "Value:"); }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, SampleDlg::kDouble, value); }
    double value = 0;
  };
  for (const double v : {largest, -largest, std::nextafter(largest, 0.0), 1e308}) {
    SCOPED_TRACE(v);
    ScriptedUi ui;
    AnyNumberDlg dlg;
    dlg.value = v;
    ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.value, v);
    EXPECT_TRUE(ui.Messages().empty());
  }
}

TEST(PlatformDialog, OkReadsAllValues) {
  ScriptedUi ui;
  SampleDlg dlg;
  ui.QueueDialog([](DialogSession& s) {
    s.SetText(SampleDlg::kDouble, " 2.5e-3 ");
    s.SetText(SampleDlg::kInt, "-5");
    s.SetText(SampleDlg::kUInt, "+3600");
    s.SetText(SampleDlg::kText, "Line 1\r\nLine 2");
    s.SetCheck(SampleDlg::kRadioC, true);
    s.SetCheck(SampleDlg::kOtherB, true);
    s.SetCheck(SampleDlg::kCheck, false);
    s.SelectCombo(SampleDlg::kCombo, 0);
    // Selecting in one radio group leaves the other group alone.
    EXPECT_FALSE(s.Checked(SampleDlg::kRadioB));
    EXPECT_FALSE(s.Checked(SampleDlg::kOtherA));
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_dValue, 2.5e-3);
  EXPECT_EQ(dlg.m_nValue, -5);
  EXPECT_EQ(dlg.m_uValue, 3600u);
  EXPECT_EQ(dlg.m_strText, "Line 1\r\nLine 2");
  EXPECT_EQ(dlg.m_nRadio, 2);
  EXPECT_EQ(dlg.m_nOther, 1);
  EXPECT_EQ(dlg.m_nCheck, 0);
  EXPECT_EQ(dlg.m_strColour, "blue");
  EXPECT_TRUE(ui.Messages().empty());
}

TEST(PlatformDialog, FailedChecksShowTheFrameworkTextAndKeepTheDialogOpen) {
  struct Case {
    int id;
    const char* input;
    const char* message;
  };
  const Case cases[] = {
      {SampleDlg::kDouble, "1e-9", "Enter a number between 1e-08 and 1."},
      {SampleDlg::kDouble, "1.0000001", "Enter a number between 1e-08 and 1."},
      {SampleDlg::kDouble, "abc", "Enter a number."},
      {SampleDlg::kDouble, "", "Enter a number."},
      {SampleDlg::kDouble, "0,5", "Enter a number."},
      {SampleDlg::kDouble, "0.5 0.5", "Enter a number."},
      {SampleDlg::kDouble, "nan", "Enter a number."},
      {SampleDlg::kDouble, "inf", "Enter a number."},
      {SampleDlg::kDouble, "1e999", "Enter a number."},
      {SampleDlg::kInt, "1.5", "Enter an integer."},
      {SampleDlg::kInt, "99999999999", "Enter an integer."},
      {SampleDlg::kInt, "-6", "Enter an integer between -5 and 100000."},
      {SampleDlg::kUInt, "-1", "Enter a positive integer."},
      {SampleDlg::kUInt, "4294967296", "Enter a positive integer."},
      {SampleDlg::kUInt, "x", "Enter a positive integer."},
      {SampleDlg::kUInt, "0", "Enter an integer between 1 and 3600."},
      {SampleDlg::kUInt, "3601", "Enter an integer between 1 and 3600."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.message);
    ScriptedUi ui;
    SampleDlg dlg;
    ui.QueueDialog([&](DialogSession& s) {
      s.SetText(c.id, c.input);
      EXPECT_FALSE(s.PressOk());
      EXPECT_TRUE(s.IsOpen());
      EXPECT_EQ(s.NewMessages(), std::vector<CString>{c.message});
      EXPECT_EQ(s.Focus(), c.id);
      s.PressCancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
}

TEST(PlatformDialog, ExchangeStopsAtTheFirstFailingControl) {
  ScriptedUi ui;
  SampleDlg dlg;
  ui.QueueDialog([&](DialogSession& s) {
    s.SetText(SampleDlg::kDouble, "0.25");   // before the failure: read
    s.SetText(SampleDlg::kInt, "7");         // before the failure: read
    s.SetText(SampleDlg::kUInt, "0");        // fails
    s.SetText(SampleDlg::kText, "changed");  // after the failure: not read
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(dlg.m_dValue, 0.25);
    EXPECT_EQ(dlg.m_nValue, 7);
    EXPECT_EQ(dlg.m_strText, "text");
    // Corrected, OK closes the dialog.
    s.SetText(SampleDlg::kUInt, "12");
    EXPECT_TRUE(s.PressOk());
    EXPECT_TRUE(s.NewMessages().size() == 1);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_uValue, 12u);
  EXPECT_EQ(dlg.m_strText, "changed");
}

TEST(PlatformDialog, CancelChangesNothing) {
  ScriptedUi ui;
  SampleDlg dlg;
  ui.QueueDialog([](DialogSession& s) {
    s.SetText(SampleDlg::kDouble, "0.75");
    s.SetText(SampleDlg::kUInt, "5");
    s.PressCancel();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_dValue, 0.5);
  EXPECT_EQ(dlg.m_uValue, 360u);
}

TEST(PlatformDialog, MaxCharsLimitsTypingAndChecksLongerValues) {
  ScriptedUi ui;
  SampleDlg dlg;
  ui.QueueDialog([](DialogSession& s) {
    // 25 characters typed: the edit keeps 20.
    s.SetText(SampleDlg::kText, CString(25, 'x'));
    EXPECT_EQ(s.Text(SampleDlg::kText), CString(20, 'x'));
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strText, CString(20, 'x'));

  // A member longer than the limit is shown whole and refused on OK.
  dlg.m_strText = CString(21, 'y');
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(SampleDlg::kText), CString(21, 'y'));
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter no more than 20 characters."});
    s.PressCancel();
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(PlatformDialog, CommandShowsTheDialogAgainWithTheEnteredValues) {
  ScriptedUi ui;
  SampleDlg dlg;
  ui.QueueDialog([](DialogSession& s) {
    s.SetText(SampleDlg::kUInt, "1001");
    s.SetText(SampleDlg::kDouble, "0.125");
    s.SetText(SampleDlg::kFree, "typed");  // not exchanged: the next showing starts afresh
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(SampleDlg::kUInt), "1001");
    EXPECT_EQ(s.Text(SampleDlg::kDouble), "0.125");
    EXPECT_EQ(s.Text(SampleDlg::kFree), "");
    s.SetText(SampleDlg::kUInt, "1000");
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(RunCommandWithOwnCheck(dlg), IDOK);
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Error, only values <=1000 being permitted for linear Paths !!!"});
  EXPECT_EQ(dlg.m_uValue, 1000u);
  EXPECT_EQ(ui.DialogsShown().size(), 2u);

  // Cancel on the second showing ends the command.
  ui.QueueDialog(ScriptedUi::FillAndOk({{SampleDlg::kUInt, "2000"}}));
  ui.QueueDialog(ScriptedUi::Cancel());
  EXPECT_EQ(RunCommandWithOwnCheck(dlg), IDCANCEL);
}

TEST(PlatformDialog, RadioWithNoneCheckedExchangesMinusOne) {
  ScriptedUi ui;
  SampleDlg dlg;
  dlg.m_nRadio = -1;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_FALSE(s.Checked(SampleDlg::kRadioA));
    EXPECT_FALSE(s.Checked(SampleDlg::kRadioB));
    EXPECT_FALSE(s.Checked(SampleDlg::kRadioC));
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nRadio, -1);
}

TEST(PlatformDialog, DialogOverridesAndButtons) {
  // A dialog with a push button that fills a field, and an OnOK that refuses odd numbers.
  class ButtonDlg : public CDialog {
   public:
    ButtonDlg() : CDialog(501, "Buttons") {
      AddEdit(10, "Value:");
      AddButton(11, "Fill");
    }
    int m_n = 1;
    int m_changes = 0;

   protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 10, m_n); }
    void OnCommand(int id) override {
      // clang-format off
      if (id == 11) SetDlgItemText(10, "42");
      else CDialog::OnCommand(id);
      // clang-format on
    }
    void OnControlChanged(int id) override { m_changes += id == 10; }
    void OnOK() override {
      if (!UpdateData(TRUE)) return;
      if (m_n % 2 != 0) {
        AfxMessageBox("odd");
        return;
      }
      EndDialog(IDOK);
    }
  };
  ScriptedUi ui;
  ButtonDlg dlg;
  ui.QueueDialog([&](DialogSession& s) {
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"odd"});
    EXPECT_FALSE(s.Press(11));
    EXPECT_EQ(s.Text(10), "42");
    EXPECT_EQ(dlg.m_changes, 0);  // the program's own change is no user change
    s.SetText(10, "8");
    EXPECT_EQ(dlg.m_changes, 1);
    EXPECT_TRUE(s.PressOk());
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_n, 8);
}

TEST(PlatformDialog, UnknownControlIdIsAnImproperArgument) {
  SampleDlg dlg;
  EXPECT_THROW(dlg.GetDlgItemText(4711), CInvalidArgException);
  EXPECT_THROW(dlg.SetDlgItemText(4711, "x"), CInvalidArgException);
}

TEST(PlatformDialog, QtRunnerBuildsTheDialogAndValidates) {
  ScriptedUi ui;                                      // records the message box
  const DialogRunner scripted = SetDialogRunner({});  // but shows the real Qt dialog
  const ExpectingDialogs expecting;                   // driven by `drive` below
  SampleDlg dlg;
  int step = 0;
  QLineEdit* edit = nullptr;  // the edit of the unsigned value, found on the first step
  std::function<void()> drive = [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
      QTimer::singleShot(10, drive);
      return;
    }
    if (!edit) {
      for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        if (e->text() == QStringLiteral("360")) edit = e;
      }
    }
    if (!edit) {
      ADD_FAILURE() << "no edit shows the member's value 360";
      w->close();
      return;
    }
    auto* ok = w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    if (step++ == 0) {
      edit->selectAll();
      edit->insert(QStringLiteral("0"));  // typed: the dialog's state follows
      ok->click();                        // range message; the dialog stays open
      QTimer::singleShot(0, drive);
    } else {
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(edit->selectedText(), QStringLiteral("0"));  // the failing field is selected
      edit->selectAll();
      edit->insert(QStringLiteral("720"));
      ok->click();
    }
  };
  QTimer::singleShot(0, drive);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  SetDialogRunner(scripted);
  EXPECT_EQ(step, 2);
  EXPECT_EQ(dlg.m_uValue, 720u);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Enter an integer between 1 and 3600."});
}

// A field entered from the keyboard has its whole text selected: at the dialog's start the first
// field, so typing "1" into "0.5" gives "1"; after Tab the next field.
TEST(PlatformDialog, QtFieldsEnteredFromTheKeyboardAreSelected) {
  ScriptedUi ui;
  const DialogRunner scripted = SetDialogRunner({});
  const ExpectingDialogs expecting;  // driven by `drive` below
  SampleDlg dlg;
  dlg.m_dValue = 0.5;
  dlg.m_nValue = 12;
  bool driven = false;
  int nWaits = 0;  // for the focus and its selection, a bounded number of event passes
  std::function<void()> drive = [&] {
    QWidget* w = QApplication::activeModalWidget();
    auto* first = w ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
    if (!first || (first->selectedText().isEmpty() && ++nWaits < 100)) {
      QTimer::singleShot(10, drive);
      return;
    }
    driven = true;
    EXPECT_EQ(first->text(), QStringLiteral("0.5"));
    EXPECT_EQ(first->selectedText(), QStringLiteral("0.5"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QApplication::sendEvent(first, &press);
    EXPECT_EQ(first->text(), QStringLiteral("1"));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(first, &tab);
    QApplication::processEvents();
    auto* second = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->selectedText(), QStringLiteral("12"));
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  };
  QTimer::singleShot(0, drive);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  SetDialogRunner(scripted);
  EXPECT_TRUE(driven);
  EXPECT_EQ(dlg.m_dValue, 1.0);
}

TEST(PlatformDialog, QtMultiLineEditKeepsCrLfAndItsLimit) {
  ScriptedUi ui;
  const DialogRunner scripted = SetDialogRunner({});
  const ExpectingDialogs expecting;  // driven by `drive` below
  SampleDlg dlg;
  dlg.m_strText = "x\r\ny";
  bool driven = false;
  std::function<void()> drive = [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
      QTimer::singleShot(10, drive);
      return;
    }
    driven = true;
    auto* edit = w->findChild<QPlainTextEdit*>();
    if (!edit) {
      ADD_FAILURE() << "no multi-line edit";
      w->close();
      return;
    }
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("x\ny"));
    edit->moveCursor(QTextCursor::End);
    edit->insertPlainText(QString(25, QLatin1Char('a')));  // beyond the limit of 20: refused
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("x\ny"));
    edit->insertPlainText(QStringLiteral("\nz"));
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  };
  QTimer::singleShot(0, drive);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  SetDialogRunner(scripted);
  EXPECT_TRUE(driven);
  EXPECT_EQ(dlg.m_strText, "x\r\ny\r\nz");
  EXPECT_TRUE(ui.Messages().empty());
}

// ---- dialogs laid out from their templates ------------------------------------------------------

using template_layout::Item;
using template_layout::PixelRect;
using TemplateLayout = template_layout::Layout;

Item Control(DuRect place, int width, int height, int box = -1) {
  Item it;
  it.place = place;
  it.width = width;
  it.height = height;
  it.box = box;
  return it;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

// Controls that fit their places stand at them, scaled; a control lower than its place keeps
// the middle of its line.
TEST(TemplateLayout, ControlsThatFitStandAtTheirScaledPlaces) {
  const std::vector<Item> items = {Control({5, 10, 40, 8}, 60, 14),
                                   Control({50, 8, 60, 14}, 30, 22)};
  const TemplateLayout l = template_layout::Arrange(items, 120, 40, {1.5, 2.0}, 4);
  EXPECT_EQ(l.width, 180);
  EXPECT_EQ(l.height, 80);
  EXPECT_EQ(l.rects[0].x, 8);  // 7.5 rounded
  EXPECT_EQ(l.rects[0].width, 60);
  EXPECT_EQ(l.rects[0].y + l.rects[0].height / 2, 28);
  EXPECT_EQ(l.rects[1].x, 75);
  EXPECT_EQ(l.rects[1].y, 16);
  EXPECT_EQ(l.rects[1].height, 28);
}

// A text wider than its place moves the field beside it, and every field of the template's
// column with it; the room right of the column takes the growth up, as far as it goes.
TEST(TemplateLayout, AWiderTextMovesItsColumnAndTheMarginTakesItUp) {
  struct Case {
    int cx;         // the template's width
    int wantWidth;  // the dialog's width
  };
  for (const Case& c : {Case{100, 100}, Case{65, 74}}) {
    SCOPED_TRACE(c.cx);
    const std::vector<Item> items = {Control({0, 0, 20, 10}, 30, 10),
                                     Control({22, 0, 40, 10}, 10, 10),  // a long label, its field
                                     Control({0, 20, 20, 10}, 15, 10),
                                     Control({22, 20, 40, 10}, 10, 10)};  // the next row
    const TemplateLayout l = template_layout::Arrange(items, c.cx, 40, {1.0, 1.0}, 2);
    EXPECT_EQ(l.rects[1].x, 32);  // the label's 30 and the gap
    EXPECT_EQ(l.rects[3].x, 32);  // the column stays a column
    EXPECT_EQ(l.rects[0].width, 30);
    EXPECT_EQ(l.rects[2].x, 0);
    EXPECT_EQ(l.width, c.wantWidth);
    EXPECT_FALSE(Overlap(l.rects[0], l.rects[1]));
  }
}

// A box taller than its line (a check box) keeps the line's middle; what would touch it below
// moves down, with the rest of its line; what stands beside it does not.
TEST(TemplateLayout, ATallerControlPushesDownOnlyWhatWouldTouchIt) {
  const std::vector<Item> items = {
      Control({0, 10, 20, 8}, 20, 20),    // the check box: middle 14, 20 high
      Control({0, 22, 40, 10}, 10, 10),   // below it, 4 from its place
      Control({60, 22, 40, 10}, 10, 10),  // on the same line, another column
      Control({60, 2, 40, 10}, 10, 10)};  // beside the box, another column
  const TemplateLayout l = template_layout::Arrange(items, 100, 60, {1.0, 1.0}, 2);
  EXPECT_EQ(l.rects[0].y, 4);
  EXPECT_EQ(l.rects[0].height, 20);
  EXPECT_EQ(l.rects[1].y, l.rects[0].Bottom() + 2);
  EXPECT_EQ(l.rects[2].y, l.rects[1].y);
  EXPECT_EQ(l.rects[3].y, 2);
  EXPECT_EQ(l.height, 60);
}

// A group box holds what grew in it: it widens, and what stands right of it keeps its distance.
TEST(TemplateLayout, AGroupBoxGrowsWithWhatItHolds) {
  Item box = Control({0, 0, 50, 40}, 20, 0);
  box.isBox = true;
  box.margins = {3, 20, 3, 3};
  const std::vector<Item> items = {box, Control({5, 22, 20, 8}, 60, 8, 0),
                                   Control({55, 10, 20, 10}, 10, 10)};
  const TemplateLayout l = template_layout::Arrange(items, 100, 50, {1.0, 1.0}, 2);
  EXPECT_EQ(l.rects[1].x, 5);
  EXPECT_EQ(l.rects[0].Right(), 68);  // 5 + 60 + the box's margin
  EXPECT_EQ(l.rects[2].x, 73);        // 5 beyond it, as in the template
  EXPECT_EQ(l.width, 100);
}

// A template bigger than the room is drawn together, but never below what its controls need;
// when even that does not fit, the template's own scale stays (the dialog scrolls).
TEST(TemplateLayout, ATemplateBiggerThanTheRoomIsDrawnTogetherAsFarAsItsControlsAllow) {
  std::vector<Item> items;
  for (int row = 0; row < 10; ++row) items.push_back(Control({5, 5 + 20 * row, 60, 14}, 30, 22));
  bool fits = false;
  const TemplateLayout l =
      template_layout::ArrangeWithin(items, 80, 205, {2.0, 2.0}, 4, 1000, 300, &fits);
  EXPECT_TRUE(fits);
  EXPECT_LE(l.height, 300);
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_GE(l.rects[i].height, 22);
    if (i > 0) {
      EXPECT_LE(l.rects[i - 1].Bottom(), l.rects[i].y);
    }
  }
  const TemplateLayout nominal =
      template_layout::ArrangeWithin(items, 80, 205, {2.0, 2.0}, 4, 1000, 200, &fits);
  EXPECT_FALSE(fits);
  EXPECT_EQ(nominal.height, 410);
}

TEST(PlatformMessageBox, RecorderAnswersAndRestores) {
  {
    ScriptedUi outer;
    {
      ScriptedUi inner;
      inner.QueueAnswer(IDNO);
      EXPECT_EQ(AfxMessageBox("Save changes to Untitled?", MB_YESNOCANCEL | MB_ICONEXCLAMATION),
                IDNO);
      EXPECT_EQ(AfxMessageBox("Error, no magnet defined !!!"), IDOK);  // queue empty: first button
      EXPECT_EQ(AfxMessageBox("q", MB_YESNO), IDYES);
      ASSERT_EQ(inner.Messages().size(), 3u);
      EXPECT_EQ(inner.Messages()[0].type, MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    }
    // The outer recorder is in charge again.
    AfxMessageBox("after");
    EXPECT_EQ(outer.MessageTexts(), std::vector<CString>{"after"});
  }
}

TEST(PlatformFileDialog, FilterParsing) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(ParseFileFilter("Quelix Files (*.qlx)|*.qlx||"),
            (Pairs{{"Quelix Files (*.qlx)", "*.qlx"}}));
  EXPECT_EQ(ParseFileFilter("ASCII-Textfile (*.txt)|*.txt|"),
            (Pairs{{"ASCII-Textfile (*.txt)", "*.txt"}}));
  EXPECT_EQ(ParseFileFilter("A|*.a;*.b|B|*.c||"), (Pairs{{"A", "*.a;*.b"}, {"B", "*.c"}}));
  EXPECT_EQ(ParseFileFilter(""), Pairs{});
}

TEST(PlatformFileDialog, ScriptedRunnerAnswers) {
  ScriptedUi ui;
  ui.QueueFile(std::string("/tmp/dir/fields.out.txt"));
  ui.QueueFile(std::nullopt);
  CFileDialog save(FALSE, "txt", FilePath(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   "ASCII-Textfile (*.txt)|*.txt|");
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName().Bytes(), "/tmp/dir/fields.out.txt");
  EXPECT_EQ(save.GetFileName().Bytes(), "fields.out.txt");
  EXPECT_EQ(save.GetFileExt(), "txt");
  EXPECT_EQ(save.GetFileTitle().Bytes(), "fields.out");
  CFileDialog open(TRUE, ".qlx", FilePath(), OFN_FILEMUSTEXIST, "Quelix Files (*.qlx)|*.qlx||");
  EXPECT_EQ(open.DoModal(), IDCANCEL);
  EXPECT_EQ(open.GetPathName().Bytes(), "");
  ASSERT_EQ(ui.FileDialogs().size(), 2u);
  EXPECT_FALSE(ui.FileDialogs()[0].bOpen);
  EXPECT_EQ(ui.FileDialogs()[0].defaultExt, "txt");
  EXPECT_TRUE(ui.FileDialogs()[1].bOpen);
  EXPECT_EQ(ui.FileDialogs()[1].defaultExt, "qlx");
}

// A file dialog is for the shown document's folder, or for the folder of the file last chosen
// when the document has none; a cancelled dialog leaves the folder last used as it was. Qt's
// dialog shows the nearest folder whose path is UTF-8 (ShownFolder), the folder itself where it
// is.
TEST(PlatformFileDialog, StartsInTheDocumentsFolderElseInTheFolderLastUsed) {
  NoteFileFolder(FilePath("/tmp/used/earlier.txt"));
  NoteFileFolder(FilePath("no-folder.txt"));  // a bare name tells no folder
  EXPECT_EQ(LastFileFolder().Bytes(), "/tmp/used");
  struct Case {
    std::string document, folder, shown;
  };
  const Case cases[] = {
      {"/home/ada/projects/rotor.qlx", "/home/ada/projects", "/home/ada/projects"},
      {"/rotor.qlx", "/", "/"},
      {"", "/tmp/used", "/tmp/used"},
      {"rotor.qlx", "/tmp/used", "/tmp/used"},
      // A Latin-1 name in a folder of UTF-8; folders whose bytes are no UTF-8.
      {"/home/ada/Messung_\xE4\xF6\xFC.qlx", "/home/ada", "/home/ada"},
      {"/home/ada/Archiv_\xC4\xD6/2024/rotor.qlx", "/home/ada/Archiv_\xC4\xD6/2024", "/home/ada"},
      {"/\xC4\xD6/rotor.qlx", "/\xC4\xD6", "/"},
      {"Archiv_\xC4\xD6/rotor.qlx", "Archiv_\xC4\xD6", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const FilePath folder = FileDialogFolder(FilePath(c.document));
    EXPECT_EQ(folder.Bytes(), c.folder);
    EXPECT_EQ(ShownFolder(folder).Bytes(), c.shown);
  }

  ScriptedUi ui;
  ui.QueueFile(std::string("/tmp/chosen/fields.txt"));
  ui.QueueFile(std::nullopt);
  ui.QueueFile(std::nullopt);
  CFileDialog first(FALSE, "txt", FilePath());
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(LastFileFolder().Bytes(), "/tmp/chosen");
  CFileDialog second(FALSE, "txt", FilePath());
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  CFileDialog third(TRUE, "qlx", FilePath());
  third.StartInFolderOf(FilePath("/home/ada/projects/rotor.qlx"));
  EXPECT_EQ(third.DoModal(), IDCANCEL);
  EXPECT_EQ(LastFileFolder().Bytes(), "/tmp/chosen");
  ASSERT_EQ(ui.FileDialogs().size(), 3u);
  EXPECT_EQ(ui.FileDialogs()[0].folder.Bytes(), "/tmp/used");
  EXPECT_EQ(ui.FileDialogs()[1].folder.Bytes(), "/tmp/chosen");
  EXPECT_EQ(ui.FileDialogs()[2].folder.Bytes(), "/home/ada/projects");
}

TEST(PlatformFileDialog, QtDialogTakesFilterAndDefaultExtension) {
  ScriptedUi ui;
  const FileDialogRunner scripted = SetFileDialogRunner({});  // the real Qt file dialog
  const ExpectingDialogs expecting;                           // driven by `drive` below
  QTemporaryDir dir;
  QStringList filters;
  std::function<void()> drive = [&] {
    auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!fd) {
      QTimer::singleShot(10, drive);
      return;
    }
    filters = fd->nameFilters();
    fd->setDirectory(dir.path());
    fd->selectFile(dir.path() + QStringLiteral("/fields"));
    static_cast<QDialog*>(fd)->accept();  // virtual: the file dialog's own accept
  };
  QTimer::singleShot(0, drive);
  CFileDialog save(FALSE, "txt", FilePath(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   "ASCII-Textfile (*.txt)|*.txt|");
  ASSERT_EQ(save.DoModal(), IDOK);
  SetFileDialogRunner(scripted);
  EXPECT_EQ(filters, QStringList{QStringLiteral("ASCII-Textfile (*.txt)")});
  EXPECT_EQ(QString::fromStdString(save.GetPathName().Bytes()),
            dir.path() + QStringLiteral("/fields.txt"));
}

TEST(PlatformProfile, StringsIntsAndTheFileLocation) {
  EXPECT_EQ(GetProfileString("Settings", "PosQlx", "none"), "none");
  EXPECT_TRUE(WriteProfileString("Settings", "PosQlx", "2,1,-1,-1,-8,-8,10,10,900,700"));
  EXPECT_EQ(GetProfileString("Settings", "PosQlx"), "2,1,-1,-1,-8,-8,10,10,900,700");
  EXPECT_TRUE(WriteProfileString("Settings", "Text", "Angle[\xB0]"));  // cp1252 survives
  EXPECT_EQ(GetProfileString("Settings", "Text"), "Angle[\xB0]");

  EXPECT_EQ(GetProfileInt("Settings", "Missing", 17), 17);
  EXPECT_TRUE(WriteProfileInt("Settings", "Count", -3));
  EXPECT_EQ(GetProfileInt("Settings", "Count", 0), -3);
  EXPECT_EQ(GetProfileInt("Settings", "PosQlx", 5), 5);  // no integer: the default

  const QString config = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
  EXPECT_EQ(QString::fromStdString(GetProfileFilePath()),
            config + QStringLiteral("/Local AppWizard-Generated Applications/Quelix2E.ini"));
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(GetProfileFilePath())));
}

TEST(PlatformProfile, RecentFileListKeepsFourNewestFirst) {
  CRecentFileList list(4);
  for (const char* p : {"/a.qlx", "/b.qlx", "/c.qlx", "/d.qlx", "/e.qlx"}) list.Add(FilePath(p));
  EXPECT_EQ(BytesOf(list.Paths()),
            (std::vector<std::string>{"/e.qlx", "/d.qlx", "/c.qlx", "/b.qlx"}));
  list.Add(FilePath("/c.qlx"));  // an entry opened again moves to the top
  EXPECT_EQ(BytesOf(list.Paths()),
            (std::vector<std::string>{"/c.qlx", "/e.qlx", "/d.qlx", "/b.qlx"}));
  ASSERT_TRUE(list.WriteList());

  CRecentFileList read(4);
  read.ReadList();
  EXPECT_EQ(read.Paths(), list.Paths());
  EXPECT_EQ(GetProfileString("Recent File List", "File1"), "/c.qlx");

  read.Remove(0);
  read.Remove(7);  // outside: nothing
  ASSERT_TRUE(read.WriteList());
  CRecentFileList again(4);
  again.ReadList();
  EXPECT_EQ(BytesOf(again.Paths()), (std::vector<std::string>{"/e.qlx", "/d.qlx", "/b.qlx"}));
  EXPECT_THROW(again[3], CInvalidArgException);
}

// The profile made over to an ordinary user for a test's work as them, the two folders above
// its folder searchable by them meanwhile (root reads every file, whatever its mode, so only an
// ordinary user meets a closed or read-only folder); where there is no such user, `user` is
// empty and `why` says why. Everything goes back to this process as it ends.
struct ProfileOfOrdinaryUser {
  ProfileOfOrdinaryUser() {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) folderMode = st.st_mode & 07777;
    if (::stat(GetProfileFilePath().c_str(), &st) == 0) fileMode = st.st_mode & 07777;
    for (QString f = QFileInfo(QString::fromStdString(folder)).path(); opened.size() < 2;
         f = QFileInfo(f).path()) {
      struct stat st {};
      if (::stat(f.toStdString().c_str(), &st) != 0) break;
      opened.push_back({f.toStdString(), static_cast<mode_t>(st.st_mode & 07777)});
      ::chmod(f.toStdString().c_str(), opened.back().mode | 0011);
    }
    user = OrdinaryUserOf(folder, why);
    if (user) {
      EXPECT_EQ(::chown(GetProfileFilePath().c_str(), user->uid, user->gid), 0);
    }
  }
  ~ProfileOfOrdinaryUser() {
    for (const Opened& o : opened) ::chmod(o.folder.c_str(), o.mode);
    ::chmod(folder.c_str(), folderMode);
    ::chmod(GetProfileFilePath().c_str(), fileMode);
    EXPECT_EQ(::chown(folder.c_str(), ::geteuid(), ::getegid()), 0);
    EXPECT_EQ(::chown(GetProfileFilePath().c_str(), ::geteuid(), ::getegid()), 0);
  }
  const std::string folder =
      QFileInfo(QString::fromStdString(GetProfileFilePath())).path().toStdString();
  struct Opened {
    std::string folder;
    mode_t mode;
  };
  std::vector<Opened> opened;
  mode_t folderMode = 0700;
  mode_t fileMode = 0600;
  std::string why;
  std::optional<OrdinaryUser> user;
};

// The profile's folder closed at the start (mode 000), as an ordinary user meets it (root
// reads it anyway): the list reads as none, and a file added meanwhile leaves the stored list
// as it is. Once the folder is open again, the next file added goes before the stored entries,
// and a removed one leaves only itself behind.
TEST(PlatformProfile, ARecentListThatCouldNotBeReadIsKept) {
  CRecentFileList three(4);
  for (const char* p : {"/c.qlx", "/b.qlx", "/a.qlx"}) three.Add(FilePath(p));
  ASSERT_TRUE(three.WriteList());
  ProfileOfOrdinaryUser profile;
  if (!profile.user) GTEST_SKIP() << profile.why;
  const std::string folder = profile.folder;
  const std::optional<std::string> seen = RunAsOrdinaryUser(*profile.user, [&] {
    std::string report;
    const auto note = [&](const CRecentFileList& list) {
      for (const std::string& path : BytesOf(list.Paths())) report += path + " ";
      report += "| ";
    };
    CRecentFileList list(4);
    ::chmod(folder.c_str(), 0);
    report += list.ReadList() ? "read " : "not read ";
    report += list.AddAndWrite(FilePath("/meanwhile.qlx")) ? "stored " : "kept ";
    note(list);
    ::chmod(folder.c_str(), 0700);
    CRecentFileList stored(4);
    stored.ReadList();
    note(stored);
    report += list.AddAndWrite(FilePath("/next.qlx")) ? "stored " : "kept ";
    report += list.RemoveAndWrite(2) ? "stored " : "kept ";
    stored.ReadList();
    note(stored);
    note(list);
    return report;
  });
  ASSERT_TRUE(seen.has_value()) << "the work as an ordinary user did not end";
  EXPECT_EQ(*seen,
            "not read kept /meanwhile.qlx | /a.qlx /b.qlx /c.qlx | stored stored "
            "/next.qlx /a.qlx /c.qlx | /next.qlx /a.qlx /c.qlx | ");
}

// A read-only profile in a read-only folder, as in a read-only home: the first file added or
// removed says that the list cannot be saved, with the profile's name and the system's reason,
// and no later one; the list holds the changes, the stored one stays.
TEST(PlatformProfile, ARecentListThatCannotBeWrittenIsSaidOnce) {
  CRecentFileList one(4);
  one.Add(FilePath("/a.qlx"));
  ASSERT_TRUE(one.WriteList());
  const std::string stored = ReadText(GetProfileFilePath());
  ProfileOfOrdinaryUser profile;
  if (!profile.user) GTEST_SKIP() << profile.why;
  const std::string folder = profile.folder;
  const std::optional<std::string> seen = RunAsOrdinaryUser(*profile.user, [&] {
    ScriptedUi ui;
    ::chmod(GetProfileFilePath().c_str(), 0400);
    ::chmod(folder.c_str(), 0500);
    CRecentFileList list(4);
    std::string report = list.ReadList() ? "read " : "not read ";
    report += list.AddAndWrite(FilePath("/b.qlx")) ? "stored " : "not stored ";
    report += list.AddAndWrite(FilePath("/c.qlx")) ? "stored " : "not stored ";
    report += list.RemoveAndWrite(2) ? "stored " : "not stored ";
    for (const std::string& path : BytesOf(list.Paths())) report += path + " ";
    for (const CString& text : ui.MessageTexts()) report += "\n" + text;
    return report;
  });
  ASSERT_TRUE(seen.has_value()) << "the work as an ordinary user did not end";
  EXPECT_EQ(*seen,
            "read not stored not stored not stored /c.qlx /b.qlx "
            "\nFailed to save the recent file list.\n" +
                GetProfileFilePath() + ": " + SystemReasonShown(EACCES));
  EXPECT_EQ(ReadText(GetProfileFilePath()), stored);
}

// A recent path keeps its bytes as the system holds them: one whose bytes are no UTF-8 (a
// Latin-1 name) is stored as bytes, every other as the text earlier versions stored (which they
// and this one read alike).
TEST(PlatformProfile, RecentPathsKeepTheirBytes) {
  const std::vector<std::string> paths = {
      "/data/Messung_\xE4\xF6\xFC.qlx",                                     // Latin-1 bytes
      "/data/\xE6\xB8\xAC\xE5\xAE\x9A/M\xC3\xBCller \xF0\x9F\xA7\xB2.qlx",  // CJK, umlaut, emoji
      "/data/\xC3\x28.qlx",  // a lead byte without its tail
      "@data/plain.qlx"};
  CRecentFileList list(4);
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) list.Add(FilePath(*it));
  ASSERT_EQ(BytesOf(list.Paths()), paths);
  ASSERT_TRUE(list.WriteList());
  CRecentFileList read(4);
  read.ReadList();
  EXPECT_EQ(BytesOf(read.Paths()), paths);
  // The UTF-8 paths as text, as before.
  const QSettings profile(QString::fromStdString(GetProfileFilePath()), QSettings::IniFormat);
  EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File2")).toString(),
            QString::fromStdString(paths[1]));
  EXPECT_EQ(profile.value(QStringLiteral("Recent File List/File4")).toString(),
            QString::fromStdString(paths[3]));
  // A list an earlier version wrote (every path as text) reads as it did.
  {
    QSettings earlier(QString::fromStdString(GetProfileFilePath()), QSettings::IniFormat);
    earlier.setValue(QStringLiteral("Recent File List/File1"), QString::fromStdString(paths[1]));
    earlier.remove(QStringLiteral("Recent File List/File2"));
  }
  CRecentFileList older(4);
  older.ReadList();
  EXPECT_EQ(BytesOf(older.Paths()), (std::vector<std::string>{paths[1], paths[2], paths[3]}));
}
