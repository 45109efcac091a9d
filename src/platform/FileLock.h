// A write lock on a whole open file that waits a bounded time for another program's lock, so
// that a save is never held for longer: another save into the file, or a program reading it
// under a read lock, holds it that long at most. Both kinds of lock the system keeps apart are
// taken: an open file description's lock (F_OFD_SETLKW, which a program's fcntl() locks meet)
// and flock()'s.
#pragma once

#include <chrono>

// Locks the open file `fd` (open for writing) for writing, waiting at most `wait` for a lock
// that another program holds (of either kind, the whole wait for both): 0, or -1 with errno
// (ETIMEDOUT where the wait ran out; ENOLCK, EINVAL or EOPNOTSUPP where the file system keeps
// neither kind of lock).
int LockForWriting(int fd, std::chrono::milliseconds wait);
