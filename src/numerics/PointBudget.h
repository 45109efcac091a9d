// The work budget of one field point.
//
// A field point's value is a sum of integrals, some of them nested (an integral whose integrand
// is itself an integral). Each integral refines on its own until it converges, and each level of
// refinement is bounded; but the levels multiply, so a pathological point (a point almost on a
// charged wall, a NaN size, a point very far away) could still run for minutes. The budget bounds
// the whole work of one point instead: every integrator charges its kernel evaluations to the
// point being computed on its thread and stops refining when the point's budget is spent or when
// the computation's cancel flag is set.
//
// Use: the compute loop puts a PointScope around the field function of one point (one component)
// on the thread that computes it. The integrators call ChargePointWork after each chunk of at most
// kPointWorkChunk evaluations; when it answers false they stop refining at once and keep their
// last finite estimate (not converged). The loops over poles and other counts poll
// PointCancelled. Without a PointScope on the thread every charge is granted, and each integral is
// bounded only by its own doublings.
#pragma once

#include <atomic>

// Kernel evaluations one field point may spend on all its integrals together. The adaptive rules
// need a few thousand for a point of a path and some 1e5 a few micrometres from a wall at the
// finest accuracy the dialogs accept; a point that reaches the bound (one on the edge of a
// charged face, where the field is singular) ends in well under a second (the kernels cost 50 to
// 150 ns) and is marked not converged.
inline constexpr long kMaxPointEvaluations = 2'000'000;

// Integrators charge their evaluations (and so poll the cancel flag) at least this often.
inline constexpr long kPointWorkChunk = 256;

// RAII: the field point being computed on this thread. Every integral of the point draws on one
// budget of kernel evaluations; a cancel request (the flag set, by any thread) stops the point
// early. Scopes nest: an inner scope replaces the outer one until it ends.
class PointScope {
 public:
  explicit PointScope(const std::atomic<bool>* pCancel = nullptr,
                      long nMaxEvaluations = kMaxPointEvaluations);
  ~PointScope();
  PointScope(const PointScope&) = delete;
  PointScope& operator=(const PointScope&) = delete;

  bool Exhausted() const { return m_bExhausted; }  // some integral stopped at the bound
  // The value did not reach the requested accuracy: the work ran out or a shortfall was reported.
  bool ShortOfAccuracy() const { return m_bExhausted || m_bShort; }
  bool Cancelled() const { return m_bCancelled; }      // the cancel flag was seen set
  long Evaluations() const { return m_nEvaluations; }  // evaluations charged so far

 private:
  friend bool ChargePointWork(long nEvaluations);
  friend void ReportShortOfAccuracy();
  friend bool PointCancelled();

  // Whether the cancel flag is set now or was seen set before (then it stays seen).
  bool LookForCancel();

  const std::atomic<bool>* m_pCancel;
  long m_nMaxEvaluations;
  long m_nEvaluations = 0;
  bool m_bExhausted = false;
  bool m_bCancelled = false;
  bool m_bShort = false;
  PointScope* m_pOuter;
};

// Integrators call this after each chunk of kernel evaluations. false: stop refining now (keep
// the last finite estimate, mark not converged); once false it stays false for the rest of the
// point. Without a PointScope on this thread it always returns true.
bool ChargePointWork(long nEvaluations);

// The share of the requested accuracy that a rule taking a value elsewhere than at the point
// may cost it (the guard's move off a wall or a sheet and the value brought back, a face band's
// rule): a value that rule may move by more counts as short of its accuracy. The rest of the
// accuracy holds the evaluations' own errors.
inline constexpr double kRuleShare = 0.5;

// The entry point for every field function, series and integral whose result will not reach the
// accuracy it was asked for: a series that stopped at its cap of terms before its tail fell below
// the tolerance, an iteration or an integral that ended at a bound of its own. Call it on the
// thread that computes the value (where the compute skeleton's PointScope lives); the value then
// counts as one that missed the requested accuracy, and after the computation the user is told
// how many did. Cheap (a thread-local flag) and thread-safe; without a PointScope on this thread
// (a field function called outside a computation) it does nothing.
void ReportShortOfAccuracy();

// Whether the value being computed on this thread has fallen short of its accuracy so far (the
// work ran out or ReportShortOfAccuracy was called); false without a PointScope.
bool PointShortOfAccuracy();

// Whether the computation of the value on this thread has been cancelled (the flag of its
// PointScope is set; from then on ChargePointWork answers false as well). The loops whose turns
// each integrate or sum something that grows with a count the user enters (the poles of a
// ring, the segments of a Halbach ring, the copies of an image lattice, the first panels of an
// integral) ask it once a turn and leave the loop when it answers true: the value is thrown
// away then, so however far the loop got does not matter, and a point stops within a turn
// however many poles it sums. Cheap (a thread-local pointer and a relaxed load); false without
// a PointScope or a cancel flag.
bool PointCancelled();
