// What a program saw of a file as it read it whole or put its content in place: the content's
// length and a digest of its bytes. A File Save compares it with what the file at the name holds
// then (SavePlan.h, FileReplacement.h), read to its end from the file itself, so that it puts
// its content in place only over the version that was opened or last saved. A file that holds
// those bytes is that version, whatever its number (another program may put the same bytes back
// by a copy and a rename, and overlayfs gives a file a number of its own as it copies it up).
// Plain POSIX.
#pragma once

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
};

// What the program sees of a file whose content it read or wrote whole as `content`.
FileSeen SeenOf(const ContentDigest& content);

// Whether the file system of the open file `fd` numbers its files for as long as they live (its
// device and number name the file): not one through FUSE, which may number a file by its name
// (sshfs) or anew each time it is looked up, nor an SMB share where the server gives no numbers.
bool KeepsLastingNumbers(int fd);

// Whether the file system of the open file `fd` is one through FUSE (a file system of a
// program's: sshfs, FAT through fusefat, a view through bindfs).
bool OnFuse(int fd);
