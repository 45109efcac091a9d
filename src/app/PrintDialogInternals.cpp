/*
 * Finds parts of Qt's print dialog, page setup and print preview by object name, class, slot or
 * text, and reads or drives them. The lookups give null where a part is missing, and the functions
 * built on them test for that before they use it. BeforeServerActions and TakeOverPreviewButtons
 * also cut connections Qt made: the first puts a callback ahead of the same slots, the second
 * leaves the buttons for the caller to connect. No state is kept here between calls; what was
 * found or cut is in the results.
 */
#include "app/PrintDialogInternals.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMarginsF>
#include <QMetaObject>
#include <QPaintEngine>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include <array>

QComboBox* PrinterList(const QWidget& dialog) {
  return dialog.findChild<QComboBox*>(QStringLiteral("printers"));
}

bool PrintToFileChosen(const QWidget& dialog) {
  const QComboBox* pList = PrinterList(dialog);
  // Print to File is the last entry: below two queues and the separator it is index 3 of 4.
  return pList != nullptr && pList->currentIndex() == pList->count() - 1;
}

void ChoosePrintToFile(const QWidget& dialog) {
  // A change of index emits currentIndexChanged, so the dialog's slot and the handlers connected
  // here run as on a user's choice.
  if (QComboBox* pList = PrinterList(dialog)) pList->setCurrentIndex(pList->count() - 1);
}

bool OffersPrintToFileAlone(const QWidget& widget) {
  // (Queues are listed above a separator, an entry of the list too.)
  const QComboBox* pList =
      qobject_cast<const QPrintDialog*>(&widget) != nullptr ? PrinterList(widget) : nullptr;
  return pList != nullptr && pList->count() == 1;
}

bool ChoosesPrintToFileAmongQueues(const QWidget& widget) {
  // A list of one entry has its last entry chosen as well, so that case is ruled out first.
  return qobject_cast<const QPrintDialog*>(&widget) != nullptr && !OffersPrintToFileAlone(widget) &&
         PrintToFileChosen(widget);
}

bool StandsOnAQueue(const QWidget& widget) {
  // The list is tested by itself, since PrintToFileChosen is false without a list too.
  return qobject_cast<const QPrintDialog*>(&widget) != nullptr && PrinterList(widget) != nullptr &&
         !PrintToFileChosen(widget);
}

void WhenPrinterChosen(const QWidget& dialog, std::function<void()> chosen) {
  // Qt calls slots in the order they were connected, so `chosen` runs after the dialog's slot only
  // if that slot was connected earlier. With the list as context, the connection ends with it.
  if (QComboBox* pList = PrinterList(dialog))
    QObject::connect(pList, &QComboBox::currentIndexChanged, pList, std::move(chosen));
}

namespace {

// The ancestor of `pPart` below `dialog` that has the slot `slot` (its normalized signature).
QObject* HolderOfSlot(const QWidget& dialog, QObject* pPart, const char* slot) {
  // The walk starts at the part itself and stops short of the dialog. A null part gives null at
  // once, so a failed lookup can be passed in unchecked.
  for (QObject* p = pPart; p != nullptr && p != &dialog; p = p->parent())
    if (p->metaObject()->indexOfSlot(slot) >= 0) return p;
  return nullptr;
}

}  // namespace

QPushButton* PropertiesButton(const QWidget& dialog) {
  return dialog.findChild<QPushButton*>(QStringLiteral("properties"));
}

ServerActionsHeard BeforeServerActions(const QWidget& dialog, const std::function<void()>& before) {
  ServerActionsHeard heard;
  QComboBox* pList = PrinterList(dialog);
  QObject* pHolder = HolderOfSlot(dialog, pList, "_q_printerChanged(int)");
  // The string form of disconnect reaches a slot that is private to Qt, and returns true only if
  // it cut a connection. The new handler thus replaces an old one and never makes the slot run
  // twice for one choice.
  heard.bPrinterChosen =
      pHolder != nullptr && QObject::disconnect(pList, SIGNAL(currentIndexChanged(int)), pHolder,
                                                SLOT(_q_printerChanged(int)));
  if (heard.bPrinterChosen)
    QObject::connect(pList, &QComboBox::currentIndexChanged, pHolder, [pHolder, before](int i) {
      before();
      // The direct call ends before this handler returns, so handlers connected later, as by
      // WhenPrinterChosen, find the slot's work done.
      QMetaObject::invokeMethod(pHolder, "_q_printerChanged", Qt::DirectConnection, Q_ARG(int, i));
    });
  QPushButton* pProperties = PropertiesButton(dialog);
  // The variable is used again; the list's handler holds its own copy of the earlier holder.
  pHolder = HolderOfSlot(dialog, pProperties, "_q_btnPropertiesClicked()");
  heard.bProperties =
      pHolder != nullptr &&
      QObject::disconnect(pProperties, SIGNAL(clicked()), pHolder, SLOT(_q_btnPropertiesClicked()));
  if (heard.bProperties)
    QObject::connect(pProperties, &QPushButton::clicked, pHolder, [pHolder, before] {
      before();
      QMetaObject::invokeMethod(pHolder, "_q_btnPropertiesClicked", Qt::DirectConnection);
    });
  QDialogButtonBox* pButtons = PrintDialogButtons(dialog);
  heard.bPrint = pButtons != nullptr;
  if (heard.bPrint)
    QObject::connect(pButtons, &QDialogButtonBox::clicked, pButtons,
                     [pButtons, before](QAbstractButton* pButton) {
                       // Cancel has another role and passes without `before`.
                       if (pButtons->buttonRole(pButton) == QDialogButtonBox::AcceptRole) before();
                     });
  return heard;
}

QLineEdit* PrintFileLine(const QWidget& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
}

QDialogButtonBox* PrintDialogButtons(const QWidget& dialog) {
  // Direct children only, so that a button box inside a child dialog is not taken for this one.
  return dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
}

bool IsPrintPropertiesPage(const QObject& object) {
  // Asked by name, as Qt's public headers do not declare the class.
  return object.inherits("QPrintPropertiesDialog");
}

QComboBox* UnitsField(const QWidget& page) {
  return page.findChild<QComboBox*>(QStringLiteral("unitCombo"));
}

// The order matches Sides and the arguments of QMarginsF, because the callers pair fields and
// margins by index.
std::array<QDoubleSpinBox*, 4> MarginFields(const QWidget& page) {
  std::array<QDoubleSpinBox*, 4> fields{};
  const char* const kNames[] = {"leftMargin", "topMargin", "rightMargin", "bottomMargin"};
  for (std::size_t i = 0; i < fields.size(); ++i)
    fields[i] = page.findChild<QDoubleSpinBox*>(QString::fromLatin1(kNames[i]));
  return fields;
}

namespace {

// The page setup's units, or `otherwise` where it has no units field.
QPageLayout::Unit UnitsShownIn(const QWidget& page, QPageLayout::Unit otherwise) {
  const QComboBox* pUnits = UnitsField(page);
  return pUnits ? pUnits->currentData().value<QPageLayout::Unit>() : otherwise;
}

// The sides of a margin in the order of MarginFields.
std::array<double, 4> Sides(const QMarginsF& m) {
  return {m.left(), m.top(), m.right(), m.bottom()};
}

}  // namespace

QPageLayout MarginsShownIn(const QWidget& page, const QPrinter& printer) {
  // A side whose field is not found stays 0.
  std::array<double, 4> sides{};
  const std::array<QDoubleSpinBox*, 4> fields = MarginFields(page);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] != nullptr) sides[i] = fields[i]->value();
  const QPageLayout kept = printer.pageLayout();
  // No minimum margins are given, so they are zero and the layout takes the margins as shown, even
  // below what the printer allows. The printer itself is not changed.
  return QPageLayout(kept.pageSize(), kept.orientation(),
                     QMarginsF(sides[0], sides[1], sides[2], sides[3]),
                     UnitsShownIn(page, kept.units()));
}

void ShowPrinterMarginsIn(const QWidget& page, const QPrinter& printer) {
  if (UnitsField(page) == nullptr) return;
  QPageLayout layout = printer.pageLayout();
  // Converts the margins and their minimums together, so it comes before both are read: 25.4 mm
  // become 72 points.
  layout.setUnits(UnitsShownIn(page, layout.units()));
  const std::array<double, 4> margins = Sides(layout.margins());
  const std::array<double, 4> least = Sides(layout.minimumMargins());
  const std::array<QDoubleSpinBox*, 4> fields = MarginFields(page);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i] != nullptr) {
      // The minimum goes first because setValue keeps to the field's range: under an old minimum
      // of 10, a margin of 5 would be shown as 10.
      fields[i]->setMinimum(least[i]);
      fields[i]->setValue(margins[i]);
    }
}

PreviewButtons TakeOverPreviewButtons(QPrintPreviewDialog& preview) {
  PreviewButtons buttons;
  for (QAction* pAction : preview.findChildren<QAction*>()) {
    // The disconnect is also the test of which button this is. A second call on the same preview
    // finds nothing left to cut and returns nulls, so the first result must be kept.
    if (QObject::disconnect(pAction, SIGNAL(triggered(bool)), &preview, SLOT(_q_print())))
      buttons.pPrint = pAction;
    else if (QObject::disconnect(pAction, SIGNAL(triggered(bool)), &preview, SLOT(_q_pageSetup())))
      buttons.pPageSetup = pAction;
  }
  return buttons;
}

bool RunPreviewPrint(QPrintPreviewDialog& preview) {
  return QMetaObject::invokeMethod(&preview, "_q_print");
}

QAction* PreviewOrientationButton(const QPrintPreviewDialog& preview,
                                  QPageLayout::Orientation orientation) {
  // Translated in Qt's own context, so that the text matches the button in the session's language.
  const QString text = QCoreApplication::translate(
      "QPrintPreviewDialog", orientation == QPageLayout::Landscape ? "Landscape" : "Portrait");
  for (QAction* pAction : preview.findChildren<QAction*>())
    if (pAction->isCheckable() && pAction->text() == text) return pAction;
  return nullptr;
}

QPrintPreviewWidget* PreviewPages(const QPrintPreviewDialog& preview) {
  return preview.findChild<QPrintPreviewWidget*>();
}

// PrintPages and PrintFileReplacement use this to keep the queue's checks, the page range and the
// file's replacement to real prints.
bool IsPreviewDrawing(const QPrinter& printer) {
  return printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Picture;
}
