// CSplashWnd: the start-up picture. Shown once per run while the main frame builds itself,
// hidden by its one-second timer or by the first key or mouse button, which does not reach
// the application.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "platform/Types.h"

class QEvent;

class CSplashWnd : public QWidget {
 public:
  // The enable flag (the command line clears it for "Embedding" and "Automation").
  static void EnableSplashScreen(BOOL bEnable = TRUE);
  // Creates the splash window once for `pParentWnd` (a second call does nothing, also once the
  // window is gone), centred on the screen, and starts its timer when it is up.
  static void ShowSplashScreen(QWidget* pParentWnd = nullptr);
  // Hides the splash window on key and mouse-button input: TRUE when `pEvent` was such an
  // input while the window existed, or a later part of the key stroke that hid it (its press
  // after the shortcut override, repeats, release); the event is then consumed.
  static BOOL PreTranslateAppMessage(QEvent* pEvent);
  // The one splash window, NULL when none exists.
  static CSplashWnd* Current() { return c_pSplashWnd; }
  static BOOL IsEnabled() { return c_bShowSplashWnd; }

  // Closes the window, repaints the main window at once, deletes the object.
  void HideSplashScreen();

  // Time the picture stays up when nothing is pressed (ms); tests change it.
  static int s_nTimerMs;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  explicit CSplashWnd(QWidget* pOwner);
  ~CSplashWnd() override;

  QPixmap m_bitmap;
  QPointer<QWidget> m_pOwner;
  int m_nTimer = 0;
  static BOOL c_bShowSplashWnd;
  static CSplashWnd* c_pSplashWnd;
};
