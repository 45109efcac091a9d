#include "print/PrintQueue.h"

#include <cups/cups.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "print/PrintServerJudge.h"
#include "print/PrintServerProbe.h"
#include "print/PrintServerRelay.h"
#include "print/PrintServerRoute.h"

namespace {

// A connection of its own to the print server, judged by the rule the relay judges its exchanges
// by (PrintServerJudge.h), from its start: taken within the time limit, and its answer waited for
// within it or, where the server still answers a question on a connection of its own then, within
// each further limit, as long as libcups itself would wait for an answer (where libcups' own
// connection waits without end for a server that stopped answering), and no longer than the
// bound of the user's action under way.
class BoundedConnection {
 public:
  BoundedConnection()
      : m_judge({std::chrono::milliseconds(PrintServerAnswerMs()),
                 std::chrono::milliseconds(kPrintSystemWaitMs),
                 std::chrono::milliseconds(PrintServerActionMs())}) {
    // The connection waits as an exchange does until the server takes it. Where it is not taken
    // within the time limit, the question to the server is another connection (libcups makes one
    // anew), which ends the wait where it is taken.
    const Clock::time_point start = Clock::now();
    for (;;) {
      const Clock::time_point now = Clock::now();
      const PrintServerJudge::Verdict verdict = Judged(now, start);
      if (verdict.server != PrintServerState::Answers) {
        m_state = verdict.server;
        return;
      }
      m_wait = verdict.next ? *verdict.next - now : m_judge.Patience(now);
      m_pHttp = httpConnect2(PrintServerHost().c_str(), PrintServerPort(), nullptr, AF_UNSPEC,
                             cupsEncryption(), 1, WaitMs(), nullptr);
      if (m_pHttp != nullptr) break;
      // A connection refused fails at once (nothing serves there), one not taken at the end of
      // the wait (libcups' errno says neither).
      if (Clock::now() < now + m_wait) return;
    }
    m_wait = m_judge.Patience(Clock::now());
    httpSetTimeout(m_pHttp, WaitMs() / 1000.0, &WaitOn, this);
    // Where the relay reaches the server by TCP, it does so at this address.
    if (const http_addr_t* pAddress = httpGetAddress(m_pHttp))
      NotePrintServerReached(&pAddress->addr, static_cast<socklen_t>(httpAddrLength(pAddress)));
  }
  ~BoundedConnection() {
    if (m_pHttp != nullptr) httpClose(m_pHttp);
  }
  BoundedConnection(const BoundedConnection&) = delete;
  BoundedConnection& operator=(const BoundedConnection&) = delete;

  // The server's answer to `request` (which it takes), to be freed by ippDelete; NULL where none
  // came, Found() then saying why.
  ipp_t* Ask(ipp_t* request) {
    if (m_pHttp == nullptr) {
      ippDelete(request);
      return nullptr;
    }
    ipp_t* pAnswer = cupsDoRequest(m_pHttp, request, "/");
    const http_status_t status = httpGetStatus(m_pHttp);
    if (pAnswer != nullptr || (!m_gaveUp && status >= HTTP_STATUS_BAD_REQUEST))
      NotePrintServerHeard(Clock::now());
    if (pAnswer != nullptr) {
      m_state = PrintServerState::Answers;
    } else if (m_gaveUp) {
      m_state = *m_gaveUp;
    } else if (status >= HTTP_STATUS_BAD_REQUEST) {
      m_state = PrintServerState::Refuses;
      m_refusal = status;
    } else {
      m_state = PrintServerState::Unreachable;
    }
    return pAnswer;
  }
  PrintServerState Found() const { return m_state; }
  // Why nothing can be printed through the server, as Found() found it: PrintServerReason's,
  // where it refused the question what it answered.
  CMessageText Reason() const {
    if (m_state != PrintServerState::Refuses) return PrintServerReason(m_state);
    const CMessageText code(std::to_string(static_cast<int>(m_refusal)).c_str());
    return CMessageText("The print server answers \"%1 ").Arg(code) +
           CMessageText::Utf8Reason(httpStatus(m_refusal)) + CMessageText("\".");
  }

 private:
  using Clock = std::chrono::steady_clock;

  // The judge's verdict at `now` on the wait since `since`, told first what the process heard
  // from the server and the action under way.
  PrintServerJudge::Verdict Judged(Clock::time_point now, Clock::time_point since) {
    m_judge.Heard(PrintServerLastHeard());
    m_judge.Action(PrintServerActionBegun());
    return m_judge.Judge(now, {since});
  }
  static int WaitOn(http_t* pHttp, void* pSelf) {
    return static_cast<BoundedConnection*>(pSelf)->WaitOn(pHttp) ? 1 : 0;
  }
  // libcups waits on the connection m_wait at a time (the judge's Patience) and asks at the end
  // of such a wait in which nothing came whether to wait on: the judge says, until something
  // comes (true) or the server is given up (false).
  bool WaitOn(http_t* pHttp) {
    const Clock::time_point since = Clock::now() - m_wait;  // when bytes last moved on it
    const int fd = httpGetFd(pHttp);
    for (;;) {
      const Clock::time_point now = Clock::now();
      const PrintServerJudge::Verdict verdict = Judged(now, since);
      if (verdict.server != PrintServerState::Answers) {
        m_gaveUp = verdict.server;
        return false;
      }
      const http_addr_t* pAddress = httpGetAddress(pHttp);
      if (verdict.bAsk)
        m_pProbe = std::make_unique<PrintServerProbe>(
            pAddress == nullptr
                ? -1
                : ConnectWithoutWaiting(&pAddress->addr,
                                        static_cast<socklen_t>(httpAddrLength(pAddress))));
      if (!m_judge.Asking()) m_pProbe.reset();
      pollfd fds[] = {{fd, POLLIN, 0},
                      {m_pProbe ? m_pProbe->Fd() : -1,
                       static_cast<short>(m_pProbe ? m_pProbe->Events() : 0), 0}};
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*verdict.next - now);
      if (::poll(fds, 2, static_cast<int>(std::max<std::int64_t>(0, left.count()))) < 0 &&
          errno != EINTR) {
        m_gaveUp = PrintServerState::Silent;
        return false;
      }
      const Clock::time_point at = Clock::now();
      if (fds[0].revents != 0) {
        NotePrintServerHeard(at);
        m_wait = m_judge.Patience(at);
        httpSetTimeout(pHttp, WaitMs() / 1000.0, &WaitOn, this);
        return true;
      }
      if (m_pProbe && m_pProbe->Heard(fds[1].revents)) NotePrintServerHeard(at);
    }
  }
  // m_wait in whole milliseconds, at least one (libcups waits no shorter).
  int WaitMs() const {
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(m_wait);
    return std::max(1, static_cast<int>(ms.count()));
  }

  PrintServerJudge m_judge;
  Clock::duration m_wait{};                    // how long libcups waits on the connection at a time
  std::unique_ptr<PrintServerProbe> m_pProbe;  // the question out, where one is
  http_t* m_pHttp = nullptr;
  PrintServerState m_state = PrintServerState::Unreachable;
  std::optional<PrintServerState> m_gaveUp;    // why WaitOn gave the server up
  http_status_t m_refusal = HTTP_STATUS_NONE;  // the HTTP error it answered with (Refuses)
};

// The queue's name without the instance Qt appends to it ("queue/instance").
std::string QueueOf(const std::string& name) { return name.substr(0, name.find('/')); }

CMessageText QueueName(const std::string& name) {
  return CMessageText::Name(FilePath(QueueOf(name)));
}

// The texts the server gives a queue that refuses jobs, and one that holds them (paused), when
// its administrator gave no reason.
constexpr const char* kNoReasonGiven = "Rejecting Jobs";
constexpr const char* kPausedWithoutReason = "Paused";

// Whether the server's answer `pAnswer` on a queue says that its printer is stopped (paused).
bool IsPaused(ipp_t* pAnswer) {
  ipp_attribute_t* pState = ippFindAttribute(pAnswer, "printer-state", IPP_TAG_ENUM);
  return pState != nullptr && ippGetInteger(pState, 0) == IPP_PSTATE_STOPPED;
}

// `said` with the reason the server's answer `pAnswer` gives the queue's state (after ": "), where
// its administrator gave one (not `none`); else with a full stop.
CMessageText WithQueueReason(const CMessageText& said, ipp_t* pAnswer, const char* none) {
  ipp_attribute_t* pMessage = ippFindAttribute(pAnswer, "printer-state-message", IPP_TAG_TEXT);
  const char* reason = pMessage != nullptr ? ippGetString(pMessage, 0, nullptr) : nullptr;
  if (reason != nullptr && reason[0] != '\0' && std::strcmp(reason, none) != 0)
    return said + CMessageText(": ") + CMessageText::Utf8Reason(reason);
  return said + CMessageText(".");
}

}  // namespace

PrintServerState AskPrintServer(CMessageText* pReason) {
  BoundedConnection server;
  ippDelete(server.Ask(ippNewRequest(IPP_OP_CUPS_GET_DEFAULT)));
  NotePrintServerFound(server.Found());
  if (pReason != nullptr) *pReason = server.Reason();
  return server.Found();
}

namespace {

// `ms` milliseconds in seconds, to a tenth: "6", "2.5".
std::string Seconds(int ms) {
  const int tenths = (ms + 50) / 100;
  return std::to_string(tenths / 10) + (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
}

}  // namespace

CMessageText PrintServerReason(PrintServerState state) {
  switch (state) {
    case PrintServerState::Answers: return {};
    case PrintServerState::Unreachable: return "The print server cannot be reached.";
    case PrintServerState::Silent:
      // Nothing came from it for two time limits (PrintServerJudge.h): what is known, whether it
      // stopped or answers later.
      return CMessageText("The print server did not answer within %1 s.")
          .Arg(CMessageText(Seconds(2 * PrintServerAnswerMs()).c_str()));
    case PrintServerState::TooSlow: return "The print server answers too slowly.";
    case PrintServerState::Refuses: return "The print server refuses the program's requests.";
  }
  return {};
}

CMessageText PrintServerHindrance(PrintServerState asked, const CMessageText& reason) {
  if (KeptFromQt(asked)) return reason;
  if (const PrintServerState stall = PrintServerStall(); Stalled(stall))
    return PrintServerReason(stall);
  return asked == PrintServerState::Answers ? PrintRelayRefusal() : CMessageText();
}

CMessageText PrintCallsHindrance(PrintServerState asked, const CMessageText& reason) {
  if (CMessageText hindrance = PrintServerHindrance(asked, reason); !hindrance.Empty())
    return hindrance;
  if (asked == PrintServerState::Answers && PrintServerGone() != PrintServerState::Answers)
    return PrintServerReason(PrintServerGone());
  return {};
}

namespace {

// The server as cupsSetServer takes it: a local socket's path, else the host and its port.
std::string ServerOfThisThread() {
  const std::string server = cupsServer();
  return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
}

}  // namespace

PrintServerOff::PrintServerOff() : m_server(ServerOfThisThread()) { cupsSetServer(kNoPrintServer); }

PrintServerOff::~PrintServerOff() { cupsSetServer(m_server.c_str()); }

CMessageText QueueRefusal(const std::string& name, CMessageText* pPaused) {
  if (CMessageText hindrance = PrintServerHindrance(); !hindrance.Empty()) return hindrance;
  const std::string queue = QueueOf(name);
  char uri[HTTP_MAX_URI];
  if (httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                       PrintServerPort(), "/printers/%s", queue.c_str()) != HTTP_URI_STATUS_OK)
    return {};
  ipp_t* pRequest = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(pRequest, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAsked[] = {"printer-is-accepting-jobs", "printer-state",
                                       "printer-state-message"};
  ippAddStrings(pRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAsked)), nullptr, kAsked);
  BoundedConnection server;
  ipp_t* pAnswer = server.Ask(pRequest);
  if (pAnswer == nullptr) {
    // (A stall found here the relay keeps too, as it keeps one it finds itself.)
    NotePrintServerFound(server.Found());
    return server.Reason();
  }
  CMessageText refusal;
  ipp_attribute_t* pAccepting =
      ippFindAttribute(pAnswer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  if (ippGetStatusCode(pAnswer) == IPP_STATUS_ERROR_NOT_FOUND) {
    refusal = NoSuchPrinterText(queue);
  } else if (pAccepting != nullptr && ippGetBoolean(pAccepting, 0) == 0) {
    refusal = WithQueueReason(
        CMessageText("The printer \"%1\" does not accept jobs").Arg(QueueName(name)), pAnswer,
        kNoReasonGiven);
  } else if (pPaused != nullptr && IsPaused(pAnswer)) {
    *pPaused = WithQueueReason(CMessageText("The printer \"%1\" is paused").Arg(QueueName(name)),
                               pAnswer, kPausedWithoutReason) +
               CMessageText("\nThe job waits in its queue until the printer is resumed.");
  }
  ippDelete(pAnswer);
  return refusal;
}

CMessageText NoSuchPrinterText(const std::string& printer) {
  return CMessageText("The printer \"%1\" does not exist.")
      .Arg(CMessageText::Name(FilePath(printer)));
}

CMessageText UnconfirmedJobText(const PrintServerJob& job, const std::string& name) {
  const CMessageText queue =
      CMessageText::Name(FilePath(job.queue.empty() ? QueueOf(name) : job.queue));
  const CMessageText which =
      job.nJob > 0 ? CMessageText("The print job %1").Arg(CMessageText(std::to_string(job.nJob)))
                   : CMessageText("The print job");
  // clang-format off
  return which + CMessageText(" for the printer \"%1\" was handed to the print server, which did "
                              "not confirm it and may print it when it goes on.")
                     .Arg(queue);
  // clang-format on
}

CMessageText JobRefusal(const std::string& name) {
  if (CMessageText hindrance = PrintCallsHindrance(); !hindrance.Empty()) return hindrance;
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  return CMessageText("The printer \"%1\" refused the job: ").Arg(QueueName(name)) +
         CMessageText::Utf8Reason(cupsLastErrorString());
}
