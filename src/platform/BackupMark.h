// The mark by which a file written over names the backup of its old content in its own first
// bytes, where its file system keeps no extended attribute for the mark (MarkBackup of
// FileAttributes.h: sshfs, FAT through FUSE): four zero bytes, which begin no file of any kind the
// program reads (a document's format number is never 0), a tag, and the old content's length and
// SHA-256 digest. Only one who may write the file can put it there, as with the attribute; a
// file beside it that holds those bytes holds the old content, whoever made it, so that the
// document's Open may name it where it cannot tell who may write the file (a share's server keeps
// an access list that sshfs does not show). The head of a file written over is the mark, then
// zeros, until the new content is whole (WriteOverInOrder of ContentWrite.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A content's length and SHA-256 digest, fed in order.
class ContentHash {
 public:
  ContentHash();
  ~ContentHash();
  ContentHash(const ContentHash&) = delete;
  ContentHash& operator=(const ContentHash&) = delete;

  // The next `n` bytes at `data`.
  void Add(const void* data, std::size_t n);
  std::uint64_t Length() const { return m_nLength; }
  // The digest of the bytes fed so far (32 bytes).
  std::string Digest() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::uint64_t m_nLength = 0;
};

// A content as the mark names it.
struct MarkedContent {
  std::uint64_t nLength = 0;
  std::string digest;  // SHA-256, 32 bytes
  bool operator==(const MarkedContent&) const = default;
};

// The bytes of the mark of `content`: kHeadMarkBytes of them.
inline constexpr std::size_t kHeadMarkBytes = 58;
std::string HeadMarkOf(const MarkedContent& content);

// The content that the open file `fd` names in its first bytes, where they are a mark.
std::optional<MarkedContent> MarkedIn(int fd);

// The first `nBytes` bytes of the open file `fd` (fewer where it ends before) as the mark would
// name them; nullopt where it cannot be read.
std::optional<MarkedContent> ContentOf(int fd, std::uint64_t nBytes);
// The bytes `bytes` so.
MarkedContent ContentOf(const std::string& bytes);
