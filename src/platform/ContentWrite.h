// How a save's bytes go into a file and how it reads them back (FileReplacement.h puts them in
// place). Each write and flush goes through the tests' hook (FileChangeHook.h). Plain POSIX.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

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

// Copies the whole content of `from`, read as its file system holds it (ReadBack), into `to`
// from their starts, `to` no longer than the content (made or emptied for it, or cut before; a
// file system that refuses a change of the size is asked none), and flushes it to the disk:
// empty on success, else the system's reason. Where `read` is given, it takes the digest of
// what was copied. Neither file's offset moves.
CMessageText CopyContent(int from, int to, ContentDigest* read = nullptr);
// The same with the content `content`, which a read of a file kept (ReadBack), in the same
// writes as from a file.
CMessageText CopyContent(const std::string& content, int to, ContentDigest* read = nullptr);

// Writes the whole content of `content` over the file `file`, whose old content is `nOld` bytes
// long, in an order that leaves the file, wherever the save is cut off, with its old content
// (the part beyond the old length written first, where a full disk stops it before an old byte
// changes; past that the Open of a document names its backup), or with zeros over its first
// bytes, which begin no file of any kind the program reads (a document's format number is never
// 0), until the new content is whole: the part beyond the old length, the zeros, the part
// between, the first bytes; each step flushed to the disk. Where `mark` is given (BackupMark.h),
// the first bytes are the mark, then zeros (zeros alone where the old content is shorter than
// the mark). A new content shorter than the old cuts the file to its length once its first
// bytes are the zeros (the caller's file system lets it). Empty on success, else the system's
// reason.
CMessageText WriteOverInOrder(int content, int file, off_t nOld, const std::string& mark = "");

// Reads the whole file `fd` from its start to its end as its file system holds it now (as
// UncachedReads reads it), into `digest`: 0, or the system's error. Where `kept` is given, it
// takes the bytes read as well, where they are no more than kKeptRead (else none): a copy of
// them that follows (CopyContent) needs no second read of the file.
int ReadBack(int fd, ContentDigest& digest, std::optional<std::string>* kept = nullptr);
// The most bytes a read keeps for a copy: a larger file is read again rather than held in memory.
inline constexpr std::size_t kKeptRead = std::size_t{64} << 20;

// While it lives, reads of the open file `fd` go to its file system, not to what this system
// keeps of it: the file's pages in the page cache are dropped (a share that another machine
// writes; a file system through FUSE that kept fewer bytes than it took), and through FUSE the
// descriptor reads directly (O_DIRECT), since there the kernel ends a read at the size it last
// learnt, which sshfs keeps for many seconds: 4 bytes that another machine appended are read,
// and so is a file that another put at the name. Elsewhere the cache is the file itself.
class UncachedReads {
 public:
  explicit UncachedReads(int fd);
  ~UncachedReads();
  UncachedReads(const UncachedReads&) = delete;
  UncachedReads& operator=(const UncachedReads&) = delete;

 private:
  int m_fd;
  int m_flags = -1;  // the descriptor's flags to give back, where it was made direct
};
