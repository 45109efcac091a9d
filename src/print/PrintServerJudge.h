// PrintServerJudge: the one rule by which the program waits on the print server, asks it whether
// it still answers, and takes it for silent or too slow, giving every exchange with it up, fed
// times as HttpExchange is fed bytes: plain C++, it sees times, never a socket or a clock. The
// relay judges every exchange it passes on by it (PrintServerRelay.cpp), the program's own
// question its own (PrintQueue.cpp), each with a judge of its own.
//
// The rule:
// - Heard is anything that comes from the server on any connection of the process: an answer or
//   a part of one, a connection's end, the answer to the question below. Each judge is told what
//   its owner hears and what the process heard (PrintServerLastHeard, PrintServerRoute.h).
// - An exchange waits where the server owes it something (HttpExchange.h: the connection, bytes,
//   an answer); it waits since bytes last moved on it, either way.
// - Where an exchange has waited the time limit (`answer`) since then, and nothing was heard
//   within it either, the server is asked a short question on a connection of its own
//   (PrintServerProbe.h): once for all such exchanges, and again at each further limit while they
//   wait and it answers.
// - Where nothing is heard within the time limit after the question, the server is silent: every
//   exchange is given up and none is begun, until the program's own question finds it answering
//   again (Found).
// - Where an exchange waits as long as the print system itself waits for an answer (`exchange`,
//   libcups' 60 s) while the server answers others, the server is too slow: every exchange is
//   given up (as libcups would give that one up), and this is kept as silence is.
// - A user's print action waits on the server `action` in all, counted from its start: where an
//   exchange waits at its end, the server is too slow. An exchange begun after that end (the
//   program's own work took the action's time, not the server) is too slow where it waits the
//   time limit; and so one that waits for the answer to a whole document to print, which the
//   server has taken, where that time limit ends after the bound: its answer confirms the job.
// - Too slow is said of a server heard within the two time limits before: where nothing came
//   from it for that long, it is silent (as where nothing answers the question above).
#pragma once

#include <chrono>
#include <optional>
#include <vector>

// What the program knows of its print server.
enum class PrintServerState {
  Answers,      // it answered a request
  Unreachable,  // nothing takes the connection (no server runs): Qt's calls fail at once too
  Silent,       // nothing came from it within the time limit, nor after a question of its
                // own (PrintServerProbe.h): Qt's calls would hang
  TooSlow,      // it answers, but a user's action waited on it longer than its bound, or an
                // exchange as long as the print system waits for an answer
  Refuses,      // it answered the program's question with an HTTP error ("400 Bad Request":
                // the name it was asked by is none of its own), as it would Qt's
};

// Whether the server is silent or too slow: the relay refuses every connection to it, and the
// judge keeps it so, until the program's own question finds it answering again.
constexpr bool Stalled(PrintServerState state) {
  return state == PrintServerState::Silent || state == PrintServerState::TooSlow;
}

class PrintServerJudge {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;

  struct Limits {
    Clock::duration answer;    // the time limit (PrintServerAnswerMs)
    Clock::duration exchange;  // the print system's own wait for an answer (kPrintSystemWaitMs)
    Clock::duration action;    // a user's action's bound (PrintServerActionMs)
  };
  explicit PrintServerJudge(const Limits& limits) : m_limits(limits) {}
  void SetLimits(const Limits& limits) { m_limits = limits; }

  // Anything came from the server at `t` (an earlier time than one heard before changes nothing).
  void Heard(Time t);
  // The user's action under way began at `begun`; none runs where it is empty (the window waits
  // for the user: no bound counts).
  void Action(std::optional<Time> begun) { m_begun = begun; }
  // What the program's own question found: a stall (Stalled) is kept as the judge's own
  // finding; anything else clears it (where none can be reached, or the server refuses, every
  // connection fails at once anyway).
  void Found(PrintServerState state);
  // Answers, or what the server was found, and is kept as, until Found clears it.
  PrintServerState State() const { return m_found; }
  // Whether a question to the server is out, not answered yet.
  bool Asking() const { return m_asked.has_value(); }

  struct Verdict {
    PrintServerState server = PrintServerState::Answers;  // Silent, TooSlow: every exchange is
                                                          // given up, no connection taken
    bool bAsk = false;         // ask the server now (the judge takes it as asked now)
    std::optional<Time> next;  // when to judge again at the latest; none: at the next event
  };
  // The verdict at `now` on the exchanges that wait, since the times in `waiting`, and on those
  // that wait for the answer to a whole document, since the times in `documents`.
  Verdict Judge(Time now, const std::vector<Time>& waiting,
                const std::vector<Time>& documents = {});
  // How long an exchange begun at `now` waits before the judge has anything to say of it: the
  // time limit, or less where the action's bound ends sooner.
  Clock::duration Patience(Time now) const;

 private:
  // When an exchange that waits since `since` makes the server too slow; one that waits for
  // the answer to a whole document where `bDocument`.
  Time TooSlowAt(Time since, bool bDocument) const;

  Limits m_limits;
  Time m_heard;                 // when anything last came from the server
  std::optional<Time> m_asked;  // when the question out was asked
  std::optional<Time> m_begun;  // when the action under way began
  PrintServerState m_found = PrintServerState::Answers;
};
