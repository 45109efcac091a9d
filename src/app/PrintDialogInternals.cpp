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
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QWidget>

#include <tuple>

QComboBox* PrinterList(const QWidget& dialog) {
  return dialog.findChild<QComboBox*>(QStringLiteral("printers"));
}

bool PrintToFileChosen(const QWidget& dialog) {
  const QComboBox* pList = PrinterList(dialog);
  return pList != nullptr && pList->currentIndex() == pList->count() - 1;
}

void ChoosePrintToFile(const QWidget& dialog) {
  if (QComboBox* pList = PrinterList(dialog)) pList->setCurrentIndex(pList->count() - 1);
}

void WhenPrinterChosen(const QWidget& dialog, std::function<void()> chosen) {
  if (QComboBox* pList = PrinterList(dialog))
    QObject::connect(pList, &QComboBox::currentIndexChanged, pList, std::move(chosen));
}

namespace {

// The ancestor of `pPart` below `dialog` that has the slot `slot` (its normalized signature).
QObject* HolderOfSlot(const QWidget& dialog, QObject* pPart, const char* slot) {
  for (QObject* p = pPart; p != nullptr && p != &dialog; p = p->parent())
    if (p->metaObject()->indexOfSlot(slot) >= 0) return p;
  return nullptr;
}

}  // namespace

void BeforeServerActions(const QWidget& dialog, const std::function<void()>& before) {
  QComboBox* pList = PrinterList(dialog);
  QObject* pHolder = HolderOfSlot(dialog, pList, "_q_printerChanged(int)");
  if (pHolder != nullptr && QObject::disconnect(pList, SIGNAL(currentIndexChanged(int)), pHolder,
                                                SLOT(_q_printerChanged(int))))
    QObject::connect(pList, &QComboBox::currentIndexChanged, pHolder, [pHolder, before](int i) {
      before();
      QMetaObject::invokeMethod(pHolder, "_q_printerChanged", Qt::DirectConnection, Q_ARG(int, i));
    });
  auto* pProperties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
  pHolder = HolderOfSlot(dialog, pProperties, "_q_btnPropertiesClicked()");
  if (pHolder != nullptr &&
      QObject::disconnect(pProperties, SIGNAL(clicked()), pHolder, SLOT(_q_btnPropertiesClicked())))
    QObject::connect(pProperties, &QPushButton::clicked, pHolder, [pHolder, before] {
      before();
      QMetaObject::invokeMethod(pHolder, "_q_btnPropertiesClicked", Qt::DirectConnection);
    });
  if (QDialogButtonBox* pButtons = PrintDialogButtons(dialog))
    QObject::connect(pButtons, &QDialogButtonBox::clicked, pButtons,
                     [pButtons, before](QAbstractButton* pButton) {
                       if (pButtons->buttonRole(pButton) == QDialogButtonBox::AcceptRole) before();
                     });
}

QLineEdit* PrintFileLine(const QWidget& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
}

QDialogButtonBox* PrintDialogButtons(const QWidget& dialog) {
  return dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
}

bool IsPrintPropertiesPage(const QObject& object) {
  return object.inherits("QPrintPropertiesDialog");
}

namespace {

// The page setup's units, or `otherwise` where it has no units field.
QPageLayout::Unit UnitsShownIn(const QWidget& page, QPageLayout::Unit otherwise) {
  const auto* pUnits = page.findChild<QComboBox*>(QStringLiteral("unitCombo"));
  return pUnits ? pUnits->currentData().value<QPageLayout::Unit>() : otherwise;
}

// The page setup's margins fields with the side each sets.
using SetSide = void (QMarginsF::*)(qreal);
constexpr std::pair<const char*, SetSide> kMarginFields[] = {
    {"leftMargin", &QMarginsF::setLeft},
    {"topMargin", &QMarginsF::setTop},
    {"rightMargin", &QMarginsF::setRight},
    {"bottomMargin", &QMarginsF::setBottom}};

QDoubleSpinBox* MarginField(const QWidget& page, const char* name) {
  return page.findChild<QDoubleSpinBox*>(QString::fromLatin1(name));
}

}  // namespace

QPageLayout MarginsShownIn(const QWidget& page, const QPrinter& printer) {
  QMarginsF margins;
  for (const auto& [name, set] : kMarginFields)
    if (const QDoubleSpinBox* pField = MarginField(page, name)) (margins.*set)(pField->value());
  const QPageLayout kept = printer.pageLayout();
  return QPageLayout(kept.pageSize(), kept.orientation(), margins,
                     UnitsShownIn(page, kept.units()));
}

void ShowPrinterMarginsIn(const QWidget& page, const QPrinter& printer) {
  if (page.findChild<QComboBox*>(QStringLiteral("unitCombo")) == nullptr) return;
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(UnitsShownIn(page, layout.units()));
  const QMarginsF margins = layout.margins(), least = layout.minimumMargins();
  const std::tuple<const char*, double, double> fields[] = {
      {"leftMargin", margins.left(), least.left()},
      {"topMargin", margins.top(), least.top()},
      {"rightMargin", margins.right(), least.right()},
      {"bottomMargin", margins.bottom(), least.bottom()}};
  for (const auto& [name, value, min] : fields)
    if (QDoubleSpinBox* pField = MarginField(page, name)) {
      pField->setMinimum(min);
      pField->setValue(value);
    }
}

PreviewButtons TakeOverPreviewButtons(QPrintPreviewDialog& preview) {
  PreviewButtons buttons;
  for (QAction* pAction : preview.findChildren<QAction*>()) {
    if (QObject::disconnect(pAction, SIGNAL(triggered(bool)), &preview, SLOT(_q_print())))
      buttons.pPrint = pAction;
    else if (QObject::disconnect(pAction, SIGNAL(triggered(bool)), &preview, SLOT(_q_pageSetup())))
      buttons.pPageSetup = pAction;
  }
  return buttons;
}

void RunPreviewPrint(QPrintPreviewDialog& preview) {
  QMetaObject::invokeMethod(&preview, "_q_print");
}

QAction* PreviewOrientationButton(const QPrintPreviewDialog& preview,
                                  QPageLayout::Orientation orientation) {
  const QString text = QCoreApplication::translate(
      "QPrintPreviewDialog", orientation == QPageLayout::Landscape ? "Landscape" : "Portrait");
  for (QAction* pAction : preview.findChildren<QAction*>())
    if (pAction->isCheckable() && pAction->text() == text) return pAction;
  return nullptr;
}

QPrintPreviewWidget* PreviewPages(const QPrintPreviewDialog& preview) {
  return preview.findChild<QPrintPreviewWidget*>();
}

bool IsPreviewDrawing(const QPrinter& printer) {
  return printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Picture;
}
