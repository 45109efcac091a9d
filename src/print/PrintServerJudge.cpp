#include "print/PrintServerJudge.h"

#include <algorithm>
#include <utility>

void PrintServerJudge::Heard(Time t) { m_heard = std::max(m_heard, t); }

void PrintServerJudge::Found(PrintServerState state) {
  m_found = Stalled(state) ? state : PrintServerState::Answers;
  if (m_found != PrintServerState::Answers) m_asked.reset();
}

PrintServerJudge::Verdict PrintServerJudge::Judge(Time now, const std::vector<Time>& waiting,
                                                  const std::vector<Time>& documents) {
  // Each exchange that waits: since when, and when it makes the server too slow.
  std::vector<std::pair<Time, Time>> exchanges;
  for (const Time since : waiting) exchanges.emplace_back(since, TooSlowAt(since, false));
  for (const Time since : documents) exchanges.emplace_back(since, TooSlowAt(since, true));
  Verdict verdict;
  // Anything heard since the question answers it.
  if (m_asked && m_heard >= *m_asked) m_asked.reset();
  if (m_found == PrintServerState::Answers && m_asked && now - *m_asked >= m_limits.answer)
    m_found = PrintServerState::Silent;
  // Too slow where it was heard within the two time limits before; else silent, as nothing came
  // from it for that long (so where the program's own question, begun after the bound, follows
  // the toolkit's waits on a server that is not relayed).
  if (m_found == PrintServerState::Answers)
    for (const auto& [since, tooSlow] : exchanges)
      if (now >= tooSlow)
        m_found = now - m_heard >= 2 * m_limits.answer ? PrintServerState::Silent
                                                       : PrintServerState::TooSlow;
  if (m_found != PrintServerState::Answers) {
    m_asked.reset();
    verdict.server = m_found;
    return verdict;
  }
  std::optional<Time> due, end;
  for (const auto& [since, tooSlow] : exchanges) {
    const Time at = std::max(since, m_heard) + m_limits.answer;
    due = due ? std::min(*due, at) : at;
    end = end ? std::min(*end, tooSlow) : tooSlow;
  }
  if (!m_asked && due && *due <= now) {
    m_asked = now;
    verdict.bAsk = true;
  }
  // The next moment the verdict may change without an event: the question's time limit ends,
  // or an exchange is due to be asked about, or makes the server too slow.
  std::optional<Time> next = m_asked ? std::optional<Time>(*m_asked + m_limits.answer) : due;
  if (end) next = next ? std::min(*next, *end) : end;
  verdict.next = next;
  return verdict;
}

PrintServerJudge::Clock::duration PrintServerJudge::Patience(Time now) const {
  if (!m_begun || now >= *m_begun + m_limits.action) return m_limits.answer;
  return std::min(m_limits.answer, *m_begun + m_limits.action - now);
}

PrintServerJudge::Time PrintServerJudge::TooSlowAt(Time since, bool bDocument) const {
  const Time late = since + m_limits.exchange;
  if (!m_begun) return late;
  const Time end = *m_begun + m_limits.action;
  // As an exchange begun after the bound: the time limit.
  const Time limit = since + m_limits.answer;
  if (since >= end) return std::min(late, limit);
  return std::min(late, bDocument ? std::max(end, limit) : end);
}
