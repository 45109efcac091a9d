// The window that every modal window of the program belongs to: message boxes, dialogs and
// file dialogs.
//
// It is one that lives as long as the program (the main frame). A modal window never belongs
// to the active window: that may be a transient one (the progress window, the splash window)
// whose deferred deletion the modal window's own event loop carries out, and a window deletes
// its children. Without an owner (or once it is gone) a modal window belongs to no window.
#pragma once

class QWidget;

// Sets the owner (NULL: none).
void SetModalOwner(QWidget* pWindow);

// The owner, NULL when there is none.
QWidget* ModalOwner();
