#include "app/CSplashWnd.h"

#include <QEvent>
#include <QGuiApplication>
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
  if (c_pSplashWnd == nullptr) return FALSE;
  switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
      c_pSplashWnd->HideSplashScreen();
      return TRUE;
    default:
      return FALSE;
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
