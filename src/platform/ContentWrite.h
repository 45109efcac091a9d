// How a save's bytes go into a file and how it reads them back (FileReplacement.h puts them in
// place). Each write and flush goes through the tests' hook (FileChangeHook.h). Plain POSIX.
#pragma once

#include <sys/types.h>

#include <cstddef>

#include "platform/FileSeen.h"
#include "platform/MessageText.h"

// Writes `n` bytes to the open file descriptor `fd`, straight to the system (no buffer that
// could hide an error until later): empty on success, else the system's reason ("No space
// left on device").
CMessageText WriteAll(int fd, const void* data, std::size_t n);

// The reason of a write or a flush of `fd` that failed with `error` while `needed` bytes were to
// go to the disk: where a file system says a full disk as another failure (sshfs gives an SFTP
// server's failure as EPERM, or as EIO where it had taken the write already), that the disk is
// full where it has less room left than those bytes.
CMessageText WriteFailure(int fd, int error, off_t needed);

// Copies the whole content of `from`, read as its file system holds it (not as this system's
// page cache may still show it: a share that another machine writes), into `to`
// from their starts, `to` no longer than the content (made or emptied for it, or cut before; a
// file system that refuses a change of the size is asked none), and flushes it to the disk:
// empty on success, else the system's reason. Where `read` is given, it takes the digest of
// what was copied. Neither file's offset moves.
CMessageText CopyContent(int from, int to, ContentDigest* read = nullptr);
