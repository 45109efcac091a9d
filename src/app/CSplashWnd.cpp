#include "app/CSplashWnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>

#include "app/ToolIcons.h"

BOOL CSplashWnd::c_bShowSplashWnd = TRUE;
CSplashWnd* CSplashWnd::c_pSplashWnd = nullptr;
int CSplashWnd::s_nTimerMs = 1000;

namespace {
// The window a splash window was last shown for: the frame asks twice while it builds itself,
// and once the picture is gone (by a key, or by its timer on a slow start) it stays gone.
QPointer<QWidget> g_pShownFor;

// The key stroke that hid the picture, which reaches nothing else either. Qt offers a key to
// the shortcuts first (a shortcut override), then presses it with the same time stamp, repeats
// it while it is held and releases it: all of that is the one stroke.
struct HidingStroke {
  int nKey = 0;  // none
  quint64 timestamp = 0;
};
HidingStroke g_stroke;

// True when `pEvent` belongs to the stroke that hid the picture (it is then consumed, and an
// override taken, so that no shortcut fires); another key, or a new press of the same key, ends
// the stroke.
bool PartOfHidingStroke(QEvent* pEvent) {
  const QEvent::Type type = pEvent->type();
  if (g_stroke.nKey == 0 ||
      (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease))
    return false;
  const auto* pKey = static_cast<const QKeyEvent*>(pEvent);
  const bool bRelease = type == QEvent::KeyRelease;
  if (pKey->key() != g_stroke.nKey ||
      !(bRelease || pKey->isAutoRepeat() || pKey->timestamp() == g_stroke.timestamp)) {
    g_stroke = {};
    return false;
  }
  if (bRelease && !pKey->isAutoRepeat()) g_stroke = {};
  pEvent->accept();
  return true;
}
}  // namespace

void CSplashWnd::EnableSplashScreen(BOOL bEnable) { c_bShowSplashWnd = bEnable; }

void CSplashWnd::ShowSplashScreen(QWidget* pParentWnd) {
  if (!c_bShowSplashWnd || c_pSplashWnd != nullptr) return;
  if (pParentWnd != nullptr && g_pShownFor == pParentWnd) return;
  g_pShownFor = pParentWnd;
  // Showing may deliver events (a key that hides the picture): the window is held by a
  // watched pointer of its own, never reached through the class-wide one after that.
  const QPointer<CSplashWnd> pSplash = new CSplashWnd(pParentWnd);
  c_pSplashWnd = pSplash;
  pSplash->show();
  if (pSplash.isNull() || c_pSplashWnd != pSplash) return;
  pSplash->repaint();  // paint at once, before the frame goes on building
  // The time runs from the moment the picture is up, however long the start took so far.
  if (pSplash && c_pSplashWnd == pSplash) pSplash->m_nTimer = pSplash->startTimer(s_nTimerMs);
}

BOOL CSplashWnd::PreTranslateAppMessage(QEvent* pEvent) {
  if (PartOfHidingStroke(pEvent)) return TRUE;
  if (c_pSplashWnd == nullptr) return FALSE;
  switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
      const auto* pKey = static_cast<const QKeyEvent*>(pEvent);
      g_stroke = {pKey->key(), pKey->timestamp()};
      pEvent->accept();  // an override taken: no shortcut fires
      c_pSplashWnd->HideSplashScreen();
      return TRUE;
    }
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: c_pSplashWnd->HideSplashScreen(); return TRUE;
    default: return FALSE;
  }
}

CSplashWnd::CSplashWnd(QWidget* pOwner)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bitmap(SplashPicture()),
      m_pOwner(pOwner) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  setCursor(Qt::ArrowCursor);
  setFixedSize(m_bitmap.size());
  // The owner is not visible yet: centre on the screen.
  if (const QScreen* pScreen = QGuiApplication::primaryScreen()) {
    const QRect area = pScreen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

CSplashWnd::~CSplashWnd() {
  if (c_pSplashWnd == this) c_pSplashWnd = nullptr;
}

void CSplashWnd::HideSplashScreen() {
  if (m_nTimer != 0) killTimer(m_nTimer);
  m_nTimer = 0;
  hide();
  if (m_pOwner != nullptr) m_pOwner->update();
  c_pSplashWnd = nullptr;
  deleteLater();
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, m_bitmap);
}

void CSplashWnd::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_nTimer) HideSplashScreen();
}
