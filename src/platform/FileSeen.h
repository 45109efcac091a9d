// What a program saw of a file as it read it whole or put its content in place: the content's
// length and a digest of its bytes, and the file's identity (its device and number) where the
// file system keeps one that lasts. A save that writes into the file compares it with what the
// file holds then (FileReplacement.h), so that it writes only into the file that was opened or
// last saved, as it was then. Plain POSIX.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

// The length of some bytes and their digest (64-bit FNV-1a), fed in order.
struct ContentDigest {
  std::uint64_t nLength = 0;
  std::uint64_t nHash = 0xcbf29ce484222325u;  // FNV-1a's offset basis: nothing fed yet
  // The next `n` bytes at `data`.
  void Add(const void* data, std::size_t n);
  bool operator==(const ContentDigest&) const = default;
};
ContentDigest DigestOf(const void* data, std::size_t n);

struct FileSeen {
  bool bSeen = false;  // else nothing was seen (a file the program never read or wrote whole)
  ContentDigest content;
  bool bIdentity = false;  // dev and ino name the file for as long as it lives
  dev_t dev = 0;
  ino_t ino = 0;
};

// What the program sees of the open file `fd` whose content it read or wrote whole as
// `content`.
FileSeen SeenOf(int fd, const ContentDigest& content);

// Whether the file seen as `now` is still the one seen as `before`: the same content and, where
// both know it, the same identity. A file of which nothing was seen before passes.
bool StillTheFileSeen(const FileSeen& before, const FileSeen& now);

// Whether the file system of the open file `fd` is one through FUSE (a file system of a
// program's: sshfs, FAT through fusefat, a view through bindfs).
bool OnFuse(int fd);
