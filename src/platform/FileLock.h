// A write lock on a whole open file that waits a bounded time for another program's lock, so
// that a save is never held for longer: another save into the file, or a program reading it
// under a read lock, holds it that long at most; the read lock under which a file is read, which
// waits as long at most for a save into it to end; and the shared lock under which a file is
// replaced, which waits only for a save written into it. The write and read locks take both
// kinds of lock the system keeps apart: an open file description's lock (F_OFD_SETLKW, which a
// program's fcntl() locks meet) and flock()'s.
//
// A wait is ended by the signal SIGRTMIN, sent by a timer to the waiting thread alone: its
// handler, which does nothing, is installed at the first wait and stays, so that waits in any
// number of threads at once each end by their own timer.
#pragma once

#include <chrono>
#include <string>

#include "platform/FileSeen.h"

// How long a save waits for another program's lock on the file (another save into it, a
// program that reads it under a read lock) before it stops and says that the file is in use,
// and a reading for a save into the file to end: kFileLockWait, or what the tests set.
inline constexpr std::chrono::milliseconds kFileLockWait{3000};
std::chrono::milliseconds FileLockWait();
// Sets FileLockWait() (the tests' shorter waits); returns the previous.
std::chrono::milliseconds SetFileLockWaitForTesting(std::chrono::milliseconds wait);

// Whether `error` is one of a file system that keeps no such locks (ENOLCK, EINVAL,
// EOPNOTSUPP): a file there is saved and read without them.
bool NoSuchLocks(int error);

// Locks the open file `fd` (open for writing) for writing, waiting at most `wait` for a lock
// that another program holds (of either kind, the whole wait for both): 0, or -1 with errno
// (ETIMEDOUT where the wait ran out; NoSuchLocks where the file system keeps neither kind).
int LockForWriting(int fd, std::chrono::milliseconds wait);
// Locks the open file `fd` for reading as LockForWriting locks it for writing: waits at most
// `wait` for a write lock that another program holds.
int LockForReading(int fd, std::chrono::milliseconds wait);
// The lock a File Save holds from before it opens the file at a name, whose content the program
// saw, to its end (FileReplacement.h), so that of two saves of one file at once the second opens
// and compares the first's content. It is the program's own, which no
// other program takes: a name in the system's abstract socket namespace, made of the file's name
// and the content seen. A lock on the folder or on the file would be met by any program's lock
// there (a backup job's, a script's, a tool's that keeps its folder from being cleaned up). The
// system gives the name up as the process ends, however it ends; and two mounts of one share on
// this machine meet it alike, for they show the file by one name and content (a lock on the
// folder is one mount's). Saves of a file of the same name and content elsewhere meet it too:
// they wait as long as such a save takes. A save that waits for it is connected to
// the holder's socket, which wakes it as the holder ends: /proc/net/unix lists it under the
// lock's name, as a socket that does not listen.
class PlacingLock {
 public:
  PlacingLock() = default;
  ~PlacingLock() { Release(); }
  PlacingLock(const PlacingLock&) = delete;
  PlacingLock& operator=(const PlacingLock&) = delete;

  // Takes the lock of the file named `name` seen holding `seen`, waiting at most `wait` for a
  // save that holds it: 0, or -1 with errno (ETIMEDOUT where the wait ran out; the system's
  // error where it makes no such socket, then none is held).
  int Take(const std::string& name, const ContentDigest& seen, std::chrono::milliseconds wait);
  // Gives the lock up, where it is held.
  void Release();

 private:
  int m_fd = -1;  // the socket bound to the lock's name, listening, while held
};
// The name of the PlacingLock of the file named `name` seen holding `seen` in the abstract
// namespace (as /proc/net/unix lists it, after its "@"): the file's name and the content seen,
// each as a digest (a name may be longer than the namespace takes).
std::string PlacingLockName(const std::string& name, const ContentDigest& seen);

// Takes a shared record lock on the open file `fd` (open for reading): an open file
// description's read lock, which meets a write lock (a save written into the file holds one,
// which needs the file open for writing) and no reader's lock; flock()'s locks, which any reader
// may take, even exclusively, are not met. Waits as LockForWriting: 0, or -1 with errno.
int LockAgainstWriters(int fd, std::chrono::milliseconds wait);
