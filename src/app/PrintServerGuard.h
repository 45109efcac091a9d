// PrintServerGuard: no print command waits on a print server that does not answer longer than
// about two of its time limits. Qt asks the print server without a time limit, from a printer's
// construction on (its printer list, its dialogs, the printer set up for the queue chosen, the
// job), so that a server that takes the connection and does not answer would hold the program.
// While a print command runs, all that Qt asks goes through the program's relay, which finds a
// server that leaves an exchange unanswered and answers nothing else either silent, cuts the
// exchange and refuses every later one at once (print/PrintServerRelay.h). And at its start,
// at each of the preview's buttons that open one of Qt's dialogs, and, after the relay found it
// silent in a print dialog, at that dialog's next action that asks it, the program asks the
// server itself, bounded the same way (print/PrintQueue.h): where it does not answer at the
// start, Qt is kept from asking it (PrintServerOff), and its dialogs offer Print to File alone;
// where it answers after a silence, the relay relays it again. A server that answers, only
// late, is waited for.
#pragma once

#include <functional>
#include <memory>

#include "platform/MessageText.h"
#include "print/PrintQueue.h"
#include "print/PrintServerRelay.h"

class QPrintPreviewDialog;

class PrintServerGuard {
 public:
  // What a print command says first where the print server cannot be asked, each time with that
  // the print dialog offers Print to File alone (nothing is printed yet: no failure is said):
  // nothing (Print Setup, whose page setup needs no server), that it does not answer (Print
  // Preview, and File Print where it said once that none can be reached), or that it does not
  // answer or cannot be reached (where a print dialog opens, which then lists no queue).
  enum class Say { Nothing, WhereSilent, WhereNoQueue };

  // One print command's hold on the print server, from its start to its end: this thread's
  // print system calls relayed, the server asked (KeepASilentServerOff), and, where the relay
  // finds it silent meanwhile (a printer chosen in a dialog, its Properties, the job), a
  // message once that it does not answer, unless the command's own message says so.
  explicit PrintServerGuard(Say say);
  PrintServerGuard(const PrintServerGuard&) = delete;
  PrintServerGuard& operator=(const PrintServerGuard&) = delete;

  // The server's answer at the start; Answers: Qt's dialogs list its queues.
  PrintServerState State() const { return m_state; }
  bool Answered() const { return m_state == PrintServerState::Answers; }
  // The command is about to say why its print failed: where it is that the server does not
  // answer, the guard says it no more.
  void Saying(const CMessageText& reason);
  // Where the relay found the server silent during the command (the guard's message said so)
  // and no question has found it answering since: asks it again, within the time limit, so
  // that a server that came back is relayed again (and a later silence said again). For the
  // dialog's next action that asks the server, which the relay would refuse until then.
  void AskAgainAfterAStall();
  // The command is about to say that its job went to the server, which did not confirm it:
  // that the server does not answer is in it, and the guard says it no more.
  void SaysNoMore() { m_bSilenceSaid = true; }

 private:
  // The members' order carries the route, as their construction runs it: this thread's calls
  // relayed first (the server is then asked past the relay, which takes its answer); then the
  // server asked (m_pOff, whose making sets m_state, which therefore comes before it); then the
  // relay watched, which only a relayed thread can. Their ends run the other way round.
  const PrintServerRelayed m_relayed;
  PrintServerState m_state = PrintServerState::Answers;
  const std::unique_ptr<PrintServerOff> m_pOff;
  bool m_bSilenceSaid = false;
  bool m_bStalled = false;  // the relay found the server silent, and it is not asked since
  const PrintServerSilenceWatch m_watch;
};

// Where the print server does not answer within its time limit: Qt kept from asking it while the
// result lives; nullptr where it answers or cannot be reached (Qt's calls then fail at once).
// First a message as `say` says. The answer in `pState` where given.
std::unique_ptr<PrintServerOff> KeepASilentServerOff(PrintServerGuard::Say say,
                                                     PrintServerState* pState = nullptr);

// The preview's Print and Page setup buttons ask the print server first, as File Print and Print
// Setup do: the preview may have been open long since the server was asked. Print goes on to
// Qt's own; Page setup to `pageSetup`.
void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup);
