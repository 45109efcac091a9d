// PrintDialogInternals: where the program reaches past the public interface of the toolkit's
// print dialogs, printer and print preview. Every private object name, class name, slot and text
// of theirs that the program uses is named here and nowhere else (the tests that drive those
// dialogs find these parts through these functions too), each with what it is and what the
// program does with it, so that a toolkit upgrade reviews this one file. Where an upgrade
// renames or reshapes a part, its lookup here finds nothing and the program goes without what it
// does there (the dialogs then behave as the toolkit's own); the test of these internals
// (PrintDialogInternalsGuiTest) opens each dialog and fails, naming the lookup.
#pragma once

#include <QPageLayout>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLineEdit;
class QObject;
class QPrintPreviewDialog;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

// The toolkit whose print support's sources these names were read from: Qt 6.4.2, as Debian's
// qt6-base-dev 6.4.2+dfsg-10 installs it.
inline constexpr const char* kInternalsReadFromQt = "6.4.2";
class QWidget;

// ---- The print dialog (QPrintDialog on this system) -------------------------------------------

// "printers" (a QComboBox): the list of printers, the print system's queues and, listed last,
// "Print to File (PDF)". The program opens the dialog on Print to File after a print to a file.
QComboBox* PrinterList(const QWidget& dialog);
// Whether Print to File is chosen in the list (false without a list).
bool PrintToFileChosen(const QWidget& dialog);
// Print to File chosen in the list, as the user chooses it.
void ChoosePrintToFile(const QWidget& dialog);
// Whether `widget` is a print dialog whose list holds Print to File alone: the print system gave
// it no queue (it has none, or could not be asked).
bool OffersPrintToFileAlone(const QWidget& widget);
// Whether `widget` is a print dialog that lists queues and has Print to File chosen among them
// (it opens so where the print system could not name its default queue): Print gives a file.
bool ChoosesPrintToFileAmongQueues(const QWidget& widget);
// Whether `widget` is a print dialog that has one of the print system's queues chosen.
bool StandsOnAQueue(const QWidget& widget);
// Calls `chosen` once the dialog has set its printer up for an entry chosen in the list: the
// dialog's private slot _q_printerChanged(int), connected to the list before, switches the
// printer between a queue and a PDF file, the page layout carried over (a queue's paper as the
// queue's description names it), and drops the Properties page, made anew from the printer when
// it is needed (Properties pressed, or the dialog accepted). That page finds the printer's paper
// in its list of papers by size and name alike, and where it finds none it takes the list's first
// (for a PDF file the toolkit's papers, Letter first): a PDF printer on a queue's paper that the
// queue's description names otherwise ("DIN A4" in a German session) would print on Letter. The
// program gives the PDF printer a paper of the toolkit's own names there.
void WhenPrinterChosen(const QWidget& dialog, std::function<void()> chosen);

// "properties" (a QPushButton): the dialog's Properties, which opens its Properties page.
QPushButton* PropertiesButton(const QWidget& dialog);

// Calls `before` first at each of the dialog's own actions that ask the print server through
// Qt: a printer chosen in the list (the private slot _q_printerChanged(int) of the list's
// ancestor that holds it, connected to the list's currentIndexChanged(int)), Properties (the
// button's clicked(), connected to that ancestor's private slot _q_btnPropertiesClicked()), and
// Print (the button box's accept, whose slot sets the printer up for the printer the list
// shows). The program takes over the list's and the button's connections to those slots, which
// then run after `before` as before (so call it before WhenPrinterChosen, which comes after the
// slot), and hears of Print at the box's clicked(), which comes before its accepted(). An action
// not found so connected goes without it; the result says which were found.
struct ServerActionsHeard {
  bool bPrinterChosen = false;
  bool bProperties = false;
  bool bPrint = false;
};
ServerActionsHeard BeforeServerActions(const QWidget& dialog, const std::function<void()>& before);

// "filename" (a QLineEdit): the line of the PDF file, for Print to File. The program puts the
// PDF it proposes there. Before the dialog accepts, it checks the file the line names (asks
// whether to overwrite one that exists, makes and removes one that does not), unless the line
// is disabled; it takes the line's text all the same.
QLineEdit* PrintFileLine(const QWidget& dialog);

// The dialog's own button box (OK and Cancel), its direct child: its accepted() goes to the
// dialog's private slot that checks the file line and accepts the dialog. The program acts on a
// click of OK before that slot, where the PDF file proposed is not the one the line shows.
QDialogButtonBox* PrintDialogButtons(const QWidget& dialog);

// "QPrintPropertiesDialog": the class of the dialog's Properties page, a QDialog the print
// dialog makes as its child when Properties is first pressed, holding a page setup as below.
// The program notes the margins set there.
bool IsPrintPropertiesPage(const QObject& object);

// ---- The page setup (QPageSetupDialog, and the print dialog's Properties page) ---------------

// "unitCombo" (a QComboBox, its items' data the QPageLayout::Unit) and "leftMargin",
// "topMargin", "rightMargin", "bottomMargin" (QDoubleSpinBox, in those units): the margins the
// page setup shows. It opens its fields at 0 on a queue, whatever the printer's margins, and the
// printer refuses a layout whose margins reach into the area the queue cannot print: the
// program reads the margins from the fields and shows the printer's own in them.

// The units field of `page`; nullptr where none is found.
QComboBox* UnitsField(const QWidget& page);
// The margins fields of `page`: left, top, right, bottom; nullptr where one is not found.
std::array<QDoubleSpinBox*, 4> MarginFields(const QWidget& page);

// The margins the fields of `page` show, in its units, on the printer's paper.
QPageLayout MarginsShownIn(const QWidget& page, const QPrinter& printer);
// The printer's margins shown in the fields of `page` in its units, each field's least the
// printer's printable area (a PDF printer's is the whole sheet).
void ShowPrinterMarginsIn(const QWidget& page, const QPrinter& printer);

// ---- The print preview (QPrintPreviewDialog) --------------------------------------------------

// The preview's Print and Page setup buttons: QActions whose triggered(bool) the preview
// connects to its private slots _q_print() and _q_pageSetup(). The program takes them over,
// to ask the print server first and to make Page setup Print Setup's.
struct PreviewButtons {
  QAction* pPrint = nullptr;
  QAction* pPageSetup = nullptr;
};
// Disconnects both buttons from the preview's slots and returns them (nullptr where a button is
// not found so connected).
PreviewButtons TakeOverPreviewButtons(QPrintPreviewDialog& preview);
// The preview's own Print (its slot _q_print()): a print dialog, which the preview makes as its
// child (a printer that prints to a file asks for the file instead), then the print. False
// where the slot is not found.
bool RunPreviewPrint(QPrintPreviewDialog& preview);

// The preview's orientation buttons: checkable QActions whose texts are the toolkit's
// "Portrait" and "Landscape" (translation context "QPrintPreviewDialog"); each sets the
// printer's orientation and draws the preview anew. Nullptr where none is found.
QAction* PreviewOrientationButton(const QPrintPreviewDialog& preview,
                                  QPageLayout::Orientation orientation);
// The preview's pages (its QPrintPreviewWidget child), nullptr where none is found.
QPrintPreviewWidget* PreviewPages(const QPrintPreviewDialog& preview);

// Whether a print preview is drawing its pages through `printer`, rather than printing: it
// records them through a paint engine of its own in place of the printer's, which reports the
// type QPaintEngine::Picture.
bool IsPreviewDrawing(const QPrinter& printer);
