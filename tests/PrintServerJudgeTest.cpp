// The rule by which the program waits on the print server (print/PrintServerJudge.h), which the
// relay and the program's own question judge the server by: one table of times fed to a judge
// (what was heard and when, the action's start and end, what the program's question found) and
// what the judge says at each moment asked: whether the server answers, is silent or too slow,
// whether to ask it, and when to judge again. The user's limits: 3 s,
// libcups' 60 s, an action's 30 s.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "print/PrintServerJudge.h"

// (The file's names stand in a namespace of its own: test files compile several to a unit.)
namespace print_server_judge_test {
namespace {

using Time = PrintServerJudge::Time;
using std::chrono::milliseconds;

const PrintServerJudge::Limits kLimits{milliseconds(3000), milliseconds(60000),
                                       milliseconds(30000)};
// The moment the table's times count from (a judge has heard nothing before it).
const Time kStart = Time{} + std::chrono::hours(1);
Time At(int ms) { return kStart + milliseconds(ms); }

struct Step {
  enum Kind { Judges, Hears, Begins, Ends, Finds } kind;
  int ms = 0;                     // the time of the event, or the moment judged
  std::vector<int> waiting = {};  // Judges: when bytes last moved on each exchange that waits
  std::string verdict = {};       // Judges: what the judge says (Shown)
  PrintServerState found = PrintServerState::Answers;  // Finds
  std::vector<int> documents = {};  // Judges: the same of each that waits for a document's answer
};
Step J(int ms, std::vector<int> waiting, std::string verdict) {
  return {Step::Judges, ms, std::move(waiting), std::move(verdict)};
}
// A whole document to print, which the server took, whose answer is awaited since `documents`.
Step JD(int ms, std::vector<int> documents, std::string verdict) {
  return {Step::Judges, ms, {}, std::move(verdict), {}, std::move(documents)};
}
Step H(int ms) { return {Step::Hears, ms}; }
Step Begin(int ms) { return {Step::Begins, ms}; }
const Step kEnd{Step::Ends};
Step Finds(PrintServerState state) { return {Step::Finds, 0, {}, {}, state}; }

// A verdict as the table writes it: "silent", "too slow", or "answers", then ", asks" where the
// server is to be asked now and ", next T" where it is to be judged again at T at the latest.
std::string Shown(const PrintServerJudge::Verdict& verdict) {
  if (verdict.server == PrintServerState::Silent) return "silent";
  if (verdict.server == PrintServerState::TooSlow) return "too slow";
  std::string shown = verdict.server == PrintServerState::Answers ? "answers" : "(another state)";
  if (verdict.bAsk) shown += ", asks";
  if (verdict.next) {
    const auto ms = std::chrono::duration_cast<milliseconds>(*verdict.next - kStart);
    shown += ", next " + std::to_string(ms.count());
  }
  return shown;
}

struct Case {
  const char* label;
  std::vector<Step> steps;
};

TEST(PrintServerJudge, JudgesTheServerByWhatItHeardAndWhen) {
  using S = PrintServerState;
  // clang-format off
  const Case cases[] = {
      // The time limit, the question and silence.
      {"an exchange within the time limit",
       {J(1000, {0},        "answers, next 3000")}},
      {"the limit reached: the server asked, its answer awaited a limit",
       {J(3000, {0},        "answers, asks, next 6000")}},
      {"nothing heard after the question: silent, and kept so",
       {J(3000, {0},        "answers, asks, next 6000"),
        J(5999, {0},        "answers, next 6000"),
        J(6000, {0},        "silent"),
        J(9000, {},         "silent")}},
      {"the question answered: asked again a limit after its answer",
       {J(3000, {0},        "answers, asks, next 6000"),
        H(3200),
        J(3200, {0},        "answers, next 6200"),
        J(6200, {0},        "answers, asks, next 9200")}},
      {"the answer awaited moves: the exchange waits since then",
       {J(3000, {0},        "answers, asks, next 6000"),
        H(4000),
        J(4000, {4000},     "answers, next 7000")}},
      {"heard on another connection: the question waits a limit after that",
       {H(2000),
        J(3000, {0},        "answers, next 5000"),
        J(5000, {0},        "answers, asks, next 8000"),
        J(8000, {0},        "silent")}},
      {"heard late, but before the question: no answer to it",
       {J(3000, {0},        "answers, asks, next 6000"),
        H(2900),
        J(6000, {0},        "silent")}},
      {"several exchanges: one question for all, the first due",
       {J(3000, {0, 1000},  "answers, asks, next 6000"),
        J(4000, {0, 1000},  "answers, next 6000")}},
      {"the question out, the exchange gone: silence still judged",
       {J(3000, {0},        "answers, asks, next 6000"),
        J(4000, {},         "answers, next 6000"),
        J(6000, {},         "silent")}},
      {"nothing waits: nothing to judge",
       {J(9000, {},         "answers")}},
      // The print system's own wait for an answer.
      {"unanswered while the server answers others: too slow after 60 s, not silent",
       {H(58000),
        J(59999, {0, 30000}, "answers, next 60000"),
        J(60000, {0, 30000}, "too slow")}},
      {"the 60 s count from when the exchange's bytes last moved",
       {H(70000),
        J(70000, {30000},   "answers, next 73000")}},
      {"an exchange's 60 s before its question is due",
       {H(59000),
        J(59000, {1000},    "answers, next 61000"),
        H(61000),
        J(61000, {1000},    "too slow")}},
      // The bound of a user's action.
      {"an exchange that waits at the action's bound: too slow, and kept so",
       {Begin(0),
        H(26000),
        J(26000, {25000},   "answers, next 29000"),
        J(29000, {25000},   "answers, asks, next 30000"),
        H(29100),
        J(30000, {25000},   "too slow"),
        J(31000, {},        "too slow")}},
      {"the bound counts from the action's start, not the exchange's",
       {Begin(0),
        H(29500),
        J(29500, {29500},   "answers, next 30000"),
        J(30000, {29500},   "too slow")}},
      {"nothing waits at the bound: an exchange begun after it gets one time limit",
       {Begin(0),
        J(30000, {},        "answers"),
        H(31000),
        J(31000, {31000},   "answers, next 34000"),
        J(34000, {31000},   "too slow")}},
      {"... one begun before it none",
       {Begin(0),
        H(29999),
        J(30000, {29999, 31000}, "too slow")}},
      {"nothing heard for two limits where it would be too slow: silent",
       {Begin(0),
        H(1000),
        J(400000, {400000}, "answers, next 403000"),
        J(403000, {400000}, "silent")}},
      {"... at the bound too",
       {Begin(0),
        H(23999),
        J(27000, {27000},   "answers, next 30000"),
        J(30000, {27000},   "silent")}},
      {"silent before the bound",
       {Begin(0),
        J(3000, {0},        "answers, asks, next 6000"),
        J(6000, {0},        "silent")}},
      {"the action ended (the window waits for the user): no bound",
       {Begin(0), kEnd,
        H(39000),
        J(40000, {39000},   "answers, next 42000")}},
      {"the next action counts anew",
       {Begin(0), Begin(20000),
        H(39000),
        J(40000, {39000},   "answers, next 42000"),
        H(49000),
        J(49999, {49000},   "answers, next 50000"),
        J(50000, {49000},   "too slow")}},
      // A whole document taken, its answer awaited.
      {"its time limit ends after the bound: its answer is waited for until then",
       {Begin(0),
        H(29000),
        JD(29000, {29000}, "answers, next 32000"),
        JD(30000, {29000}, "answers, next 32000"),
        JD(31999, {29000}, "answers, next 32000"),
        JD(32000, {29000}, "too slow")}},
      {"its time limit ends before the bound: too slow at the bound",
       {Begin(0),
        H(26000),
        JD(26000, {26000}, "answers, next 29000"),
        JD(29000, {26000}, "answers, asks, next 30000"),
        H(29100),
        JD(30000, {26000}, "too slow")}},
      {"taken after the bound: the time limit, as any exchange begun then",
       {Begin(0),
        H(31000),
        JD(31000, {31000}, "answers, next 34000"),
        JD(34000, {31000}, "too slow")}},
      {"the server stops after it took the document: silent",
       {Begin(0),
        JD(3000, {0},      "answers, asks, next 6000"),
        JD(6000, {0},      "silent")}},
      {"no action: the print system's wait",
       {H(59000),
        JD(59000, {1000},  "answers, next 61000"),
        H(61000),
        JD(61000, {1000},  "too slow")}},
      // What the program's own question found.
      {"found silent by the question: kept until it finds the server answering",
       {Finds(S::Silent),
        J(1000, {0},        "silent"),
        Finds(S::Answers),
        J(1000, {0},        "answers, next 3000")}},
      {"found too slow, then unreachable: the latter clears it",
       {Finds(S::TooSlow),
        J(1000, {0},        "too slow"),
        Finds(S::Unreachable),
        J(1000, {0},        "answers, next 3000")}},
      {"found silent, then refusing the question: the latter clears it",
       {Finds(S::Silent),
        Finds(S::Refuses),
        J(1000, {0},        "answers, next 3000")}},
      {"found silent with a question out: judged anew once it answers",
       {J(3000, {0},        "answers, asks, next 6000"),
        Finds(S::Silent),
        Finds(S::Answers),
        H(7000),
        J(7000, {0},        "answers, next 10000")}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PrintServerJudge judge(kLimits);
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Judges: {
          std::vector<Time> waiting, documents;
          for (const int since : step.waiting) waiting.push_back(At(since));
          for (const int since : step.documents) documents.push_back(At(since));
          EXPECT_EQ(Shown(judge.Judge(At(step.ms), waiting, documents)), step.verdict)
              << "at " << step.ms;
          break;
        }
        case Step::Hears: judge.Heard(At(step.ms)); break;
        case Step::Begins: judge.Action(At(step.ms)); break;
        case Step::Ends: judge.Action(std::nullopt); break;
        case Step::Finds: judge.Found(step.found); break;
      }
    }
  }
}

// How long an exchange begun at a moment waits before the judge has anything to say of it (how
// long the program's own question lets libcups wait at a time): the time limit, or the rest of
// the action's bound where that is shorter.
TEST(PrintServerJudge, LetsAnExchangeWaitTheLimitOrTheRestOfTheBound) {
  const struct {
    const char* label;
    std::optional<int> begun;
    int now;
    int ms;
  } cases[] = {
      {"no action", std::nullopt, 50000, 3000},
      {"the bound far", 0, 1000, 3000},
      {"the bound nearer than the limit", 0, 28500, 1500},
      {"the bound at its end", 0, 30000, 3000},
      {"the bound ended", 0, 40000, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    PrintServerJudge judge(kLimits);
    if (c.begun) judge.Action(At(*c.begun));
    EXPECT_EQ(judge.Patience(At(c.now)), milliseconds(c.ms));
  }
}

}  // namespace
}  // namespace print_server_judge_test
