// PrintServerGuard: no print command waits on a print server that does not answer longer than
// about two of its time limits, nor on one that answers late longer than the bound of a user's
// action, at each of its actions. Qt asks the print server without a time limit, from a
// printer's construction on (its printer list, its dialogs, the printer set up for the queue
// chosen, the job), so that a server that takes the connection and does not answer would hold
// the program. While a print command runs, all that Qt asks goes through the program's relay,
// which finds a server that leaves an exchange unanswered and answers nothing else either silent,
// and one that holds an action longer than its bound too slow, cuts the exchange and refuses
// every later one at once (print/PrintServerRelay.h). The command's start up to its dialog, each
// of the dialog's actions that ask the server, and each of the preview's buttons that open one
// of Qt's dialogs are actions of their own (PrintServerAction), each with its bound. And at the
// command's start, at each of the preview's buttons, and, after the relay found it silent or too
// slow in a print dialog, at that dialog's next action that asks it, the program asks the server
// itself, bounded the same way (print/PrintQueue.h): where it does not answer, or too slowly, at
// the start, Qt is kept from asking it (PrintServerOff), and its dialogs offer Print to File
// alone; where it answers after a stall, the relay relays it again. A server that answers, only
// late, is waited for within the bound.
#pragma once

#include <functional>
#include <memory>

#include "platform/MessageText.h"
#include "print/PrintQueue.h"
#include "print/PrintServerRelay.h"

class QDialog;
class QPrintPreviewDialog;
class QWidget;

class PrintServerGuard {
 public:
  // What a print command says first where the print server cannot be asked, with what the
  // dialog it opens then offers (nothing is printed yet: no failure is said): that it does not
  // answer, too slowly, or refuses the program's question, Qt then kept from asking it
  // (KeptFromQt), before a print dialog (Print Preview, its Print, and File Print where it said
  // once that none can be reached) or the page setup (Print Setup, the preview's Page setup), and
  // so where no private folder for the relay could be made (PrintRelayRefusal); or that, or that
  // none can be reached, before a print dialog, which then lists no queue (File Print).
  enum class Say { WhereKeptOff, WhereNoQueue, PageSetupWhereKeptOff };

  // One print command's hold on the print server, from its start to its end: this thread's
  // print system calls relayed, its first action begun (it ends where a dialog shows), the
  // server asked (KeepASilentServerOff), and, where the relay finds it silent, too slow or gone
  // meanwhile (the dialog's opening, a printer chosen in it, its Properties, the preview's
  // pages, the job), a message once that it does not answer, too slowly, or cannot be reached,
  // unless the command's own message says so; where the print dialog then lists Print to File
  // alone, or has it chosen among the queues, the message says so too (StallSaid). And where the
  // print dialog's Properties page opens while the relay still refuses the server after such a
  // message, the page lacks the printer's description: that is said again with what the page
  // then offers.
  explicit PrintServerGuard(Say say);
  ~PrintServerGuard();
  PrintServerGuard(const PrintServerGuard&) = delete;
  PrintServerGuard& operator=(const PrintServerGuard&) = delete;

  // The server's answer at the start; Answers: Qt's dialogs list its queues.
  PrintServerState State() const { return m_state; }
  bool Answered() const { return m_state == PrintServerState::Answers; }
  // A dialog's action that asks the server begins (a printer chosen, Properties, Print): an
  // action of its own, whose bound counts from now. And where the relay found the server silent
  // or too slow during the command (the guard's message said so) and no question has found it
  // answering since, the server is asked again, within the time limit, so that one that came
  // back is relayed again (and a later stall said again); the relay refuses it until then.
  void BeginAction();
  // The command is about to say what became of its job: that it went to the server, which did
  // not confirm it, that it failed because the server does not answer, too slowly, or cannot be
  // reached (the relay's marks, PrintServerStall and PrintServerGone, give the job its reason
  // then), or that it printed. That is in it, and the guard says nothing more of the server.
  void SaysNoMore() { m_bStallSaid = true; }

 private:
  class ActionEnd;
  // A dialog of the command's shown: where it is the Properties page, and the server, found
  // silent or too slow and said so, is still not relayed, the message again (StallSaid).
  void PropertiesShown(QDialog& page);

  // The members' order carries the route, as their construction runs it: this thread's calls
  // relayed first (the server is then asked past the relay, which takes its answer); the first
  // action begun, and ended where a dialog shows; then the server asked (m_pOff, whose making
  // sets m_state, which therefore comes before it); then the relay watched, which only a
  // relayed thread can. Their ends run the other way round.
  const PrintServerRelayed m_relayed;
  const PrintServerAction m_action;
  const std::unique_ptr<ActionEnd> m_pActionEnd;
  PrintServerState m_state = PrintServerState::Answers;
  const std::unique_ptr<PrintServerOff> m_pOff;
  bool m_bStallSaid = false;
  bool m_bStalled = false;  // the relay found the server silent or too slow, not asked since
  const PrintServerSilenceWatch m_watch;
};

// Where the print server does not answer within its time limit, too slowly, or refuses the
// program's question (KeptFromQt): Qt kept from asking it while the result lives; nullptr where
// it answers or cannot be reached (Qt's calls then fail at once).
// First a message as `say` says. The answer in `pState` where given.
std::unique_ptr<PrintServerOff> KeepASilentServerOff(PrintServerGuard::Say say,
                                                     PrintServerState* pState = nullptr);

// What is said of the print server found `found` (silent, too slow) while `dialog` is open: the
// reason, and where `dialog` is the print dialog, what Print there gives where it gives a file:
// the dialog lists Print to File alone, or has it chosen among the queues (where the server left
// the toolkit's question for its default queue unanswered: a user who presses Print as usual
// would get a file and no paper); where `dialog` is the print dialog's Properties page, made
// without the printer's description, that it offers the papers of Print to File. Nothing where
// the print dialog stands on a queue and the server answers, only too slowly: its Print asks the
// server again and prints, or says why not.
CMessageText StallSaid(PrintServerState found, const QWidget& dialog);

// The preview's Print and Page setup buttons are actions of their own (PrintServerAction) and ask
// the print server first, as File Print and Print Setup do: the preview may have been open long
// since the server was asked. Print goes on to Qt's own; Page setup to `pageSetup`.
void AskServerBeforePreviewDialogs(QPrintPreviewDialog& preview,
                                   const std::function<void()>& pageSetup);
