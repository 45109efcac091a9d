// PrintServerGuard: the print server asked before Qt asks it. Qt asks the print server without a
// time limit, from a printer's construction on (its printer list, its dialogs, the printer set up
// for the queue chosen), so that a server that takes the connection and does not answer would
// hold the program. Before each print command and each dialog button that makes Qt ask, the
// program asks the server itself within its time limit (platform/PrintQueue.h); where it does not
// answer, Qt is kept from asking it (PrintServerOff), and its dialogs offer Print to File alone.
#pragma once

#include <functional>
#include <memory>

#include "platform/PrintQueue.h"

class QPrintDialog;
class QPrintPreviewDialog;

// Where the print server does not answer within its time limit: Qt kept from asking it while the
// result lives, and, where `bSay`, a message saying so first; nullptr where it answers or cannot
// be reached (Qt's calls then fail at once).
std::unique_ptr<PrintServerOff> KeepASilentServerOff(bool bSay);

// The print dialog's Print asks the print server first: Qt sets the printer up for the queue
// chosen there, asking the server without a time limit, so that a server that stopped answering
// while the dialog was open would hold the program. Where it does not answer, the queue is not
// printed on: the dialog closes and a message says why. Print to File is set up without a word to
// the server, which it does not need.
void AskServerBeforePrint(QPrintDialog& dialog);

// The preview's Print and Page setup buttons ask the print server first, as File Print and Print
// Setup do: the preview may have been open long since the server was asked, and Qt's dialogs
// they open ask it without a time limit. Print goes on to Qt's own; Page setup to `pageSetup`.
void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup);
