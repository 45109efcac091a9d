#include "platform/FileLock.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The signal that ends the wait: a real-time signal, which the toolkit does not use, sent to
// the waiting thread alone by a timer; its handler does nothing but interrupt the wait.
void Interrupt(int) {}

timespec TimeOf(std::chrono::nanoseconds t) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((t - seconds).count())};
}

// While it lives, the signal `signo` interrupts this thread's system calls: its handler set
// without SA_RESTART and the signal unblocked here; a timer sends it to this thread once
// `wait` has passed and again every `again` after that (should the first come just before the
// call that waits). The previous handler and mask come back at its end, a signal still pending
// taken first.
class WaitInterrupter {
 public:
  WaitInterrupter(int signo, std::chrono::nanoseconds wait, std::chrono::nanoseconds again)
      : m_signo(signo) {
    struct sigaction action {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(m_signo, &action, &m_previous);
    sigemptyset(&m_set);
    sigaddset(&m_set, m_signo);
    ::pthread_sigmask(SIG_UNBLOCK, &m_set, &m_mask);
    sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = m_signo;
#ifdef sigev_notify_thread_id
    event.sigev_notify_thread_id = ::gettid();
#else
    event._sigev_un._tid = ::gettid();  // the C library names no field for it
#endif
    m_bTimer = ::timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
    const itimerspec when{TimeOf(again), TimeOf(wait)};
    if (m_bTimer && ::timer_settime(m_timer, 0, &when, nullptr) != 0) {
      ::timer_delete(m_timer);
      m_bTimer = false;
    }
  }
  ~WaitInterrupter() {
    if (m_bTimer) ::timer_delete(m_timer);
    ::pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    const timespec now{};
    while (::sigtimedwait(&m_set, nullptr, &now) > 0) {
    }
    ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
    ::sigaction(m_signo, &m_previous, nullptr);
  }
  WaitInterrupter(const WaitInterrupter&) = delete;
  WaitInterrupter& operator=(const WaitInterrupter&) = delete;
  // Whether the timer runs (else nothing interrupts a wait).
  bool Running() const { return m_bTimer; }

 private:
  int m_signo;
  struct sigaction m_previous {};
  sigset_t m_set{};
  sigset_t m_mask{};
  timer_t m_timer{};
  bool m_bTimer = false;
};

}  // namespace

int LockForWriting(int fd, std::chrono::milliseconds wait) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return 0;
  if (errno != EAGAIN && errno != EACCES) return -1;
  // Held by another: the system's wait, which lists this request as waiting for that lock,
  // ended by the timer. (errno is taken before the interrupter's end, which sets it anew.)
  const auto deadline = std::chrono::steady_clock::now() + wait;
  int error = 0;
  {
    const WaitInterrupter interrupter(SIGRTMIN, wait, std::chrono::milliseconds(20));
    while (error == 0) {
      if (!interrupter.Running()) {
        error = EAGAIN;
      } else if (::fcntl(fd, F_OFD_SETLKW, &lock) == 0) {
        break;
      } else if (errno != EINTR) {
        error = errno;
      } else if (std::chrono::steady_clock::now() >= deadline) {
        error = ETIMEDOUT;
      }
    }
  }
  errno = error;
  return error == 0 ? 0 : -1;
}
