// Message boxes: AfxMessageBox and its style and answer codes.
//
// Every message box goes through one replaceable handler. The program's default shows a Qt
// message box captioned "VX-Quelix" with the buttons and icon that the style asks for; tests
// install a recorder with scripted answers (tests/support/ScriptedUi.h). Plain C++: usable
// from the layers compiled without Qt.
#pragma once

#include <functional>
#include <utility>

#include "platform/MessageText.h"
#include "platform/Types.h"

// Buttons (low four bits of the style).
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_RETRYCANCEL = 0x0005;
inline constexpr unsigned MB_TYPEMASK = 0x000F;
// Icons.
inline constexpr unsigned MB_ICONHAND = 0x0010;
inline constexpr unsigned MB_ICONSTOP = MB_ICONHAND;
inline constexpr unsigned MB_ICONERROR = MB_ICONHAND;
inline constexpr unsigned MB_ICONQUESTION = 0x0020;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
inline constexpr unsigned MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr unsigned MB_ICONASTERISK = 0x0040;
inline constexpr unsigned MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr unsigned MB_ICONMASK = 0x00F0;
// Default button.
inline constexpr unsigned MB_DEFBUTTON1 = 0x0000;
inline constexpr unsigned MB_DEFBUTTON2 = 0x0100;
inline constexpr unsigned MB_DEFBUTTON3 = 0x0200;
inline constexpr unsigned MB_DEFMASK = 0x0F00;

// Answers.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDRETRY = 4;
inline constexpr int IDIGNORE = 5;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Shows `text` (the system's own texts, cp1252, convert to it by themselves; names and reasons
// join it by CMessageText's calls) with the buttons and icon of `type` and returns the button
// pressed (IDOK, IDCANCEL, IDYES, IDNO ...). `helpId` is accepted and ignored (there is no help
// file). Closing the box without a button counts as IDCANCEL where there is a Cancel button,
// else as the only or first button.
int AfxMessageBox(const CMessageText& text, unsigned type = MB_OK, unsigned helpId = 0);

// The same with a caption of its own instead of the program's (the 3D view's "Error" boxes);
// goes through the same handler.
int AfxMessageBoxWithCaption(const CMessageText& text, const CString& caption,
                             unsigned type = MB_OK);

// The function that shows a message box: (text, type) -> the answer.
using MessageBoxHandler = std::function<int(const CMessageText& text, unsigned type)>;

// Installs `handler` for every later AfxMessageBox and returns the previous one. An empty
// handler restores the program's default (the Qt message box).
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// Installs a handler for its lifetime and puts the previous one back after.
class ScopedMessageBoxHandler {
 public:
  explicit ScopedMessageBoxHandler(MessageBoxHandler handler)
      : m_previous(SetMessageBoxHandler(std::move(handler))) {}
  ~ScopedMessageBoxHandler() { SetMessageBoxHandler(std::move(m_previous)); }
  ScopedMessageBoxHandler(const ScopedMessageBoxHandler&) = delete;
  ScopedMessageBoxHandler& operator=(const ScopedMessageBoxHandler&) = delete;

 private:
  MessageBoxHandler m_previous;
};

// A handler for a run with nobody at the screen to answer (a print or a registration started
// from a script): writes the text, with a line end, to standard error and answers as a user
// who changes nothing would: Cancel where there is one, No to a question of yes or no, else
// the first button (OK, Abort).
int AnswerOnStandardError(const CMessageText& text, unsigned type);

// The caption of every message box of the program.
inline constexpr const char* kMessageBoxCaption = "VX-Quelix";
