// A write lock on a whole open file that waits a bounded time for another program's lock, so
// that a save is never held for longer: another save into the file, or a program reading it
// under a read lock, holds it that long at most; and the read lock under which a file is read,
// which waits as long at most for a save into it to end. Both kinds of lock the system keeps
// apart are taken: an open file description's lock (F_OFD_SETLKW, which a program's fcntl()
// locks meet) and flock()'s.
#pragma once

#include <chrono>

// How long a save waits for another program's lock on the file (another save into it, a
// program that reads it under a read lock) before it stops and says that the file is in use,
// and a reading for a save into the file to end.
inline constexpr std::chrono::milliseconds kFileLockWait{3000};

// Locks the open file `fd` (open for writing) for writing, waiting at most `wait` for a lock
// that another program holds (of either kind, the whole wait for both): 0, or -1 with errno
// (ETIMEDOUT where the wait ran out; ENOLCK, EINVAL or EOPNOTSUPP where the file system keeps
// neither kind of lock).
int LockForWriting(int fd, std::chrono::milliseconds wait);
// Locks the open file `fd` for reading as LockForWriting locks it for writing: waits at most
// `wait` for a write lock that another program holds.
int LockForReading(int fd, std::chrono::milliseconds wait);
