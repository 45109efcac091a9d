// Letters typed into the fields that take free text, by keys on the real dialogs on the laptop
// screen under a window manager (ctest runs this program as it runs the dialog layout test):
// the fields keep their text in code page 1252, a letter the code page lacks is refused and the
// refusal explained in a tip at the field, which names every letter the field refused since it
// showed and stays a few seconds after the last whatever keys follow, so that a user typing at a
// pace reads it, and what the fields took reaches the files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "document/CBeschreibungDlg.h"
#include "document/CPersonalDataDlg.h"
#include "document/CQuelix2EDoc.h"
#include "platform/CDialog.h"
#include "platform/Cp1252Validator.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/WaitForEvents.h"
#include "view2d/CColourDlg.h"
#include "view2d/CZoomDlg.h"

namespace {

// `text` pasted by Ctrl+V into the focused field.
void Paste(QDialog& w, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  Press(w, Qt::Key_V, Qt::ControlModifier);
}

// What the field (line edit, multi-line edit or combo box) shows.
QString Shown(QWidget* field) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) return line->text();
  if (auto* lines = qobject_cast<QPlainTextEdit*>(field)) return lines->toPlainText();
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->currentText();
  ADD_FAILURE() << "no text field";
  return {};
}

// The tip of a refused letter shown on the screen, or none; never two at once.
QLabel* ShownTip() {
  QLabel* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(kRefusedLetterTipName) && w->isVisible()) {
      EXPECT_EQ(shown, nullptr) << "two tips on the screen";
      shown = qobject_cast<QLabel*>(w);
    }
  return shown;
}

// `keys` typed one after another into the focused widget at a user's pace of nKeysPerSecond,
// '\t' as the Tab key, the program serving its events in between; the time of each key on
// `clock`. The pace is the input: each key goes at its time from the first on.
std::vector<qint64> TypeAtPace(QDialog& w, const QString& keys, const QElapsedTimer& clock,
                               int nKeysPerSecond = 20) {
  std::vector<qint64> sent;
  const qint64 start = clock.elapsed();
  for (qsizetype i = 0; i < keys.size(); ++i) {
    ProcessEventsFor(
        static_cast<int>(std::max<qint64>(0, start + i * 1000 / nKeysPerSecond - clock.elapsed())));
    sent.push_back(clock.elapsed());
    if (keys[i] == QLatin1Char('\t'))
      Press(w, Qt::Key_Tab);
    else
      TypeLetters(w, keys.mid(i, 1));
  }
  return sent;
}

// The fields of Personal Data, in their order.
std::vector<QWidget*> PersonalDataFields(QDialog& w) {
  std::vector<QWidget*> fields;
  for (const int id : CPersonalDataDlg::kControlIds) fields.push_back(Control<QWidget>(w, id));
  return fields;
}

// Personal Data shown as the program shows it, on the laptop screen, driven by `script` once it
// is active there and left by OK; no message shown.
void DrivePersonalData(CPersonalDataDlg& dlg, const std::function<void(QDialog&)>& script) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  bool driven = false;
  WhenDialogShows([&](QDialog& w) {
    driven = true;
    WaitActive(w);
    script(w);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(driven);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
}

// The controls of the field's window that the tip at `at` (global) covers: every widget that
// takes the focus but the field and those that hold it or that it holds.
std::vector<QString> CoveredControls(QWidget* field, const QRect& at) {
  std::vector<QString> covered;
  for (QWidget* w : field->window()->findChildren<QWidget*>())
    if (w != field && w->isVisible() && w->focusPolicy() != Qt::NoFocus &&
        !w->isAncestorOf(field) && !field->isAncestorOf(w) &&
        QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).intersects(at))
      covered.push_back(w->objectName());
  return covered;
}

// The refusal of `letters` (as the tip names them) explained at the field: a tip on the screen
// that names them and says which letters the field takes, beside, under or above the field and
// near it, covering no other control, and taking no click: the X server hands a click at its
// middle to the window under it.
void ExpectExplained(QWidget* field, const QString& letters) {
  const QString expected =
      (letters.size() == 1 ? QStringLiteral("This letter cannot be stored in the file: ")
                           : QStringLiteral("These letters cannot be stored in the file: ")) +
      letters + QStringLiteral("\nOnly Western European letters can be entered here.");
  QLabel* tip = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (tip = ShownTip()) != nullptr && Exposed(tip); }))
      << "no tip for " << letters.toStdString();
  EXPECT_EQ(tip->text().toStdString(), expected.toStdString());
  const QRect at = tip->frameGeometry();
  const QRect f(field->mapToGlobal(QPoint(0, 0)), field->size());
  EXPECT_TRUE(at.top() <= f.bottom() + 40 && at.bottom() >= f.top() - 40 &&
              at.left() <= f.right() + 40 && at.right() >= f.left() - 40)
      << "tip at " << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
      << ", field at " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height();
  EXPECT_EQ(CoveredControls(field, at), std::vector<QString>{});
  EXPECT_NE(QApplication::widgetAt(at.center()), tip) << "the tip takes clicks";
}

// The fields that take free text keep it in code page 1252, in every kind of field (line edit,
// multi-line edit, a combo box's field, a number's field): "Dvořák" typed at 20 keys a second
// shows "Dvoák", and the tip names the "ř" after the last key; a letter the code page lacks does
// not enter by a key, a paste holding one is refused whole, each refusal explained in a tool tip
// at the field, which stays whatever keys follow and names every letter refused since it showed,
// each once, and the caret stays where it was, so that typing goes on there; the code page's own
// letters enter by keys and by paste without a tip, and OK takes them as they were typed. The tip
// goes with its dialog.
TEST(TextFieldLettersGui, AFieldTakesOnlyLettersOfTheCodePage) {
  ExpectLaptopScreen();
  ScriptedUi ui;
  RealDialogs real;
  struct Case {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    int id;
    std::function<std::string(CDialog&)> held;  // none: the dialog is left by Esc
  };
  const Case cases[] = {
      {"Personal data", Make<CPersonalDataDlg>(), CPersonalDataDlg::kControlIds[0],
       Held<CPersonalDataDlg>([](CPersonalDataDlg& d) { return d.m_strField[0]; })},
      {"Description", Make<CBeschreibungDlg>(), CBeschreibungDlg::kTextId,
       Held<CBeschreibungDlg>([](CBeschreibungDlg& d) { return d.m_strDescription; })},
      {"Graph Colours", Make<CColourDlg>(), CColourDlg::kComboIds[3], {}},
      {"Zoom", Make<CZoomDlg>(), CZoomDlg::kZoom, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CDialog> dlg = c.make();
    bool driven = false;
    WhenDialogShows([&](QDialog& w) {
      driven = true;
      WaitActive(w);
      QWidget* field = Control<QWidget>(w, c.id);
      ASSERT_NE(field, nullptr);
      field->setFocus(Qt::TabFocusReason);
      Press(w, Qt::Key_A, Qt::ControlModifier);
      Press(w, Qt::Key_Delete);
      QElapsedTimer clock;
      clock.start();
      TypeAtPace(w, QStringLiteral("Dvořák"), clock);
      EXPECT_EQ(Shown(field), QStringLiteral("Dvoák"));
      EXPECT_NE(ShownTip(), nullptr) << "no tip after the last key";
      ExpectExplained(field, QStringLiteral("ř"));
      Press(w, Qt::Key_A, Qt::ControlModifier);
      Paste(w, QStringLiteral("Aü"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aü"));
      ExpectExplained(field, QStringLiteral("ř"));
      TypeLetters(w, QStringLiteral("磁石"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aü"));
      ExpectExplained(field, QStringLiteral("ř 磁 石"));
      // The tip stays at the next accepted keys.
      TypeLetters(w, QStringLiteral("ö€"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aüö€"));
      ExpectExplained(field, QStringLiteral("ř 磁 石"));
      TypeLetters(w, QStringLiteral("ł"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aüö€"));
      ExpectExplained(field, QStringLiteral("ř 磁 石 ł"));
      Paste(w, QStringLiteral("Ł磁Ř"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aüö€"));
      ExpectExplained(field, QStringLiteral("ř 磁 石 ł Ł Ř"));
      Paste(w, QStringLiteral("x磁"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aüö€"));
      ExpectExplained(field, QStringLiteral("ř 磁 石 ł Ł Ř"));
      TypeLetters(w, QStringLiteral("ß"));
      Paste(w, QStringLiteral("Ö…"));
      EXPECT_EQ(Shown(field), QStringLiteral("Aüö€ßÖ…"));
      ExpectExplained(field, QStringLiteral("ř 磁 石 ł Ł Ř"));
      if (c.held)
        Ok(w);
      else
        Press(w, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg->DoModal(), c.held ? IDOK : IDCANCEL);
    EXPECT_TRUE(driven);
    EXPECT_TRUE(WaitFor([] { return ShownTip() == nullptr; })) << "the tip outlives its dialog";
    if (c.held) {
      EXPECT_EQ(c.held(*dlg), "A\xFC\xF6\x80\xDF\xD6\x85");
    }
  }
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
}

// "Dvořák" typed at 20 keys a second into each field of Personal Data in turn, Tab after it to
// the next: after the last key (the Tab) the tip names the refused "ř" at the field just left,
// the only tip on the screen; every field holds "Dvoák". Typed over again as "Dvořák Nováček",
// the first field's tip names both letters refused, "ř" and "č", its time started again at the
// "č": it stays whatever keys follow and goes by itself, kRefusedLetterTipMs after the "č", not
// after the "ř". A letter refused after it went shows it again, naming that letter alone.
TEST(TextFieldLettersGui, TheTipStaysAFewSecondsAfterTheLastRefusedLetter) {
  CPersonalDataDlg dlg;
  DrivePersonalData(dlg, [&](QDialog& w) {
    const std::vector<QWidget*> fields = PersonalDataFields(w);
    ASSERT_EQ(Focused(w), fields[0]);
    QElapsedTimer clock;
    clock.start();
    std::set<QWidget*> typed;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      QWidget* field = Focused(w);
      ASSERT_NE(std::find(fields.begin(), fields.end(), field), fields.end());
      SCOPED_TRACE(field->objectName().toStdString());
      typed.insert(field);
      TypeAtPace(w, QStringLiteral("Dvořák\t"), clock);
      EXPECT_EQ(Shown(field), QStringLiteral("Dvoák"));
      EXPECT_NE(ShownTip(), nullptr) << "no tip after the last key";
      ExpectExplained(field, QStringLiteral("ř"));
    }
    EXPECT_EQ(typed.size(), fields.size());
    fields[0]->setFocus(Qt::MouseFocusReason);
    Press(w, Qt::Key_A, Qt::ControlModifier);
    const QString name = QStringLiteral("Dvořák Nováček");
    const std::vector<qint64> sent = TypeAtPace(w, name, clock);
    EXPECT_EQ(Shown(fields[0]), QStringLiteral("Dvoák Nováek"));
    QLabel* tip = ShownTip();
    ASSERT_NE(tip, nullptr) << "no tip after the last key";
    ExpectExplained(fields[0], QStringLiteral("ř č"));
    ASSERT_TRUE(WaitFor([&] { return !tip->isVisible(); })) << "the tip stays";
    const qint64 nShown = clock.elapsed() - sent[name.indexOf(QChar(u'č'))];
    EXPECT_GE(nShown, kRefusedLetterTipMs - 50) << "the tip went too early";
    TypeLetters(w, QStringLiteral("ł"));
    ExpectExplained(fields[0], QStringLiteral("ł"));
    Ok(w);
  });
  EXPECT_EQ(dlg.m_strField[0], std::string("Dvo\xE1k Nov\xE1") + "ek");
  for (int i = 1; i < CPersonalDataDlg::kFields; ++i) EXPECT_EQ(dlg.m_strField[i], "Dvo\xE1k") << i;
}

// A field keeps the letters typed into it when its window loses the activation for a moment
// and gets it back, as a window manager on a loaded machine may take it: the focus that comes
// back selects nothing, so the next letters follow them instead of replacing them.
TEST(TextFieldLettersGui, TheLettersTypedStayWhenTheWindowIsActiveAgain) {
  CPersonalDataDlg dlg;
  DrivePersonalData(dlg, [&](QDialog& w) {
    QWidget* first = PersonalDataFields(w)[0];
    ASSERT_EQ(Focused(w), first);
    TypeLetters(w, QStringLiteral("Dv"));
    ASSERT_TRUE(ShowOneOverAndClose(w));
    w.activateWindow();
    TypeLetters(w, QStringLiteral("oák"));
    EXPECT_EQ(Shown(first), QStringLiteral("Dvoák"));
    Ok(w);
  });
}

// In Personal Data, "Łukasz" typed into First name: the tip of the refused Ł stays at the next
// letters; a second refused letter shows it again naming both, over no other field, and the
// click into Surname goes through to Surname (the X server hands it to the window under the
// tip), which the surname typed then fills, the first name kept, the tip still up. A letter
// Surname refuses then is named in Surname's own tip, alone.
TEST(TextFieldLettersGui, TheTipOfARefusedLetterLeavesTheNextFieldToItsClick) {
  CPersonalDataDlg dlg;
  DrivePersonalData(dlg, [&](QDialog& w) {
    auto* first = Control<QLineEdit>(w, CPersonalDataDlg::kControlIds[1]);
    auto* surname = Control<QLineEdit>(w, CPersonalDataDlg::kControlIds[2]);
    ASSERT_TRUE(first && surname);
    // A click as the X server hands it over: to the widget at the place, whatever covers it.
    const auto click = [&](QLineEdit* e) {
      ASSERT_TRUE(WaitActive(w));
      const QPoint at = e->mapToGlobal(e->rect().center());
      QWidget* under = QApplication::widgetAt(at);
      ASSERT_NE(under, nullptr);
      QTest::mouseClick(under->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                        under->window()->mapFromGlobal(at));
    };
    click(first);
    ASSERT_EQ(Focused(w), first);
    TypeLetters(w, QStringLiteral("Ł"));
    ExpectExplained(first, QStringLiteral("Ł"));
    TypeLetters(w, QStringLiteral("u"));
    ExpectExplained(first, QStringLiteral("Ł"));
    TypeLetters(w, QStringLiteral("kasz"));
    TypeLetters(w, QStringLiteral("ł"));
    ExpectExplained(first, QStringLiteral("Ł ł"));
    click(surname);
    EXPECT_EQ(Focused(w), surname);
    TypeLetters(w, QStringLiteral("Nowak"));
    EXPECT_EQ(first->text(), QStringLiteral("ukasz"));
    EXPECT_EQ(surname->text(), QStringLiteral("Nowak"));
    ExpectExplained(first, QStringLiteral("Ł ł"));
    TypeLetters(w, QStringLiteral("Ż"));
    EXPECT_EQ(surname->text(), QStringLiteral("Nowak"));
    ExpectExplained(surname, QStringLiteral("Ż"));
    Ok(w);
  });
  EXPECT_EQ(dlg.m_strField[1], "ukasz");
  EXPECT_EQ(dlg.m_strField[2], "Nowak");
}

// By their commands: the personal data typed with a letter the code page lacks reach the file as
// typed without it, beside a field cut at its limit of 99 letters, and the "|" that the file
// cannot hold is still refused at OK with its message; the description so typed is what the
// saved document holds.
TEST(TextFieldLettersGui, TheTypedTextsReachTheFilesWithoutTheRefusedLetters) {
  ExpectLaptopScreen();
  ScopedDataHome home;
  ScriptedUi ui;
  RealDialogs real;
  CQuelix2EDoc doc;
  const auto field = [](QDialog& w, int index) {
    QWidget* edit = Control<QWidget>(w, CPersonalDataDlg::kControlIds[index]);
    if (edit != nullptr) edit->setFocus(Qt::TabFocusReason);
    Press(w, Qt::Key_A, Qt::ControlModifier);
  };
  bool driven = false;
  WhenDialogShows([&](QDialog& w) {
    driven = true;
    WaitActive(w);
    field(w, 0);
    TypeLetters(w, QStringLiteral("Aü磁石ö€"));
    field(w, 2);
    TypeLetters(w, QString(CPersonalDataDlg::kMaxChars, QChar(0xE4)) + QStringLiteral("€磁"));
    field(w, 1);
    TypeLetters(w, QStringLiteral("x|y"));
    Press(w, Qt::Key_Return);
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{CPersonalDataDlg::kBarMessage});
    EXPECT_TRUE(w.isVisible());
    field(w, 1);
    TypeLetters(w, QStringLiteral("xy"));
    Press(w, Qt::Key_Return);
  });
  doc.OnPersonalData();
  EXPECT_TRUE(driven);
  EXPECT_EQ(ReadText(home.SettingsFolder() + "/PDaten33.txt"),
            "A\xFC\xF6\x80|xy|" + std::string(CPersonalDataDlg::kMaxChars, '\xE4') + "||||||||||");

  ScopedTestMagnets magnets(&doc);
  PutComputedMagnet(doc, 2, 2, 4);
  driven = false;
  WhenDialogShows([&](QDialog& w) {
    driven = true;
    WaitActive(w);
    TypeLetters(w, QStringLiteral("Aü磁石ö€"));
    Paste(w, QStringLiteral("\n磁"));
    Ok(w);
  });
  doc.OnDescriptionOfAnalysis();
  EXPECT_TRUE(driven);
  TempFolder folder;
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(folder.File("letters.qlx"))));
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(back.OnOpenDocument(FilePath(folder.File("letters.qlx"))));
  ASSERT_NE(back.m_pMagnet, nullptr);
  EXPECT_EQ(back.m_pMagnet->m_strDescription, "A\xFC\xF6\x80");
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{CPersonalDataDlg::kBarMessage});
}

}  // namespace
