// How often a write through sshfs reads the file it replaces and the content it wrote: each read
// of a share goes over the network, so a read that a check could share with another costs a
// save as much as its writing. Counted in the bytes the saving thread reads by its read calls
// (those of its own copies in memory included), for a write that saw the file's content (File
// Save) and one that did not (Save As over a file, the exports, Print to File, the program's own
// files), on each way a save takes there. The list of reads and what each checks is
// FileReplacement.h's. As root.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"
#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"

namespace document_save_reads_test {

// The file's old content and the new, the new the longer (a write over the old content needs no
// cut then), by more than a quarter of the old: from the bytes read, the number of reads of each.
constexpr std::uint64_t kOld = std::uint64_t{1} << 18;
constexpr std::uint64_t kMore = (std::uint64_t{1} << 16) + 7;
constexpr std::uint64_t kNew = kOld + kMore;

// The bytes this thread has read by its read calls so far. A process that took another user's
// ids reads its own counts only once it is made dumpable again (its /proc files are root's).
std::uint64_t BytesReadByThisThread() {
  ::prctl(PR_SET_DUMPABLE, 1);
  std::ifstream io("/proc/thread-self/io");
  std::string key;
  std::uint64_t n = 0;
  while (io >> key >> n)
    if (key == "rchar:") return n;
  return 0;
}

// `n` bytes of lines that begin with `mark`.
std::string Lines(const std::string& mark, std::uint64_t n) {
  std::string text;
  for (int nLine = 0; text.size() < n; ++nLine)
    text += mark + " line " + std::to_string(nLine) + "\n";
  text.resize(n);
  return text;
}

// What a write read, as "old N, new M" (the times it read the old content and the new), from the
// bytes `nRead` it read: the reads of the old and the new content are kOld and kNew bytes each,
// and where there are at most three of the new, with less than kMore bytes of any other file
// (the user database...), this is the only way to make up `nRead`.
std::string ReadsOf(std::uint64_t nRead) {
  const std::uint64_t nNew = (nRead % kOld) / kMore;
  return "old " + std::to_string(nRead / kOld - nNew) + ", new " + std::to_string(nNew);
}

// The table on the share of `Server`: the owner's write of her team document, and a member's,
// each a File Save and another write.
template <class Server>
class SaveReadsTest : public Server {
 protected:
  struct Case {
    bool bMember;        // a member writes the owner's document, else she herself
    bool bSeen;          // a File Save, which saw the old content; else another write
    const char* pReads;  // what it read
  };
  void EachWriteReadsAsListed(const std::vector<Case>& cases);
};

template <class Server>
void SaveReadsTest<Server>::EachWriteReadsAsListed(const std::vector<Case>& cases) {
  const Team& t = this->t;
  SCOPED_TRACE(t.names);
  const std::string team = this->folder.File("team");
  const std::string atOwner = this->folder.File("owner"), atMember = this->folder.File("member");
  ASSERT_EQ(this->MakeTeamFolder(team), "");
  ASSERT_EQ(this->MountAs(team, atOwner, t.owner), "");
  ASSERT_EQ(this->MountAs(team, atMember, t.member), "");
  const std::string old = Lines("old", kOld), neu = Lines("new", kNew);
  int nCase = 0;
  for (const Case& c : cases) {
    const std::string label = std::string(c.bMember ? "a member's " : "the owner's ") +
                              (c.bSeen ? "File Save" : "other write");
    SCOPED_TRACE(label);
    // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
    const std::string name = std::to_string(++nCase);
    ASSERT_EQ(this->MakeTeamFolder(team + "/" + name), "");
    this->PutTeamDocument(team + "/" + name + "/doc.qlx", old);
    const std::string path = (c.bMember ? atMember : atOwner) + "/" + name + "/doc.qlx";
    const std::vector<gid_t> groups =
        c.bMember ? this->MembersGroups() : std::vector<gid_t>{t.ownerGroup, t.team};
    const std::string said =
        TextWithGroupsAs(c.bMember ? t.member : t.owner, groups, this->s_groups, [&] {
          const FileSeen seen = c.bSeen ? SeenOf(DigestOf(old.data(), kOld)) : FileSeen();
          const std::uint64_t nBefore = BytesReadByThisThread();
          try {
            ReplaceFileContent(FilePath(path), neu.data(), kNew, seen);
          } catch (const CFileException& e) {
            return e.m_reason.Utf8();
          }
          return ReadsOf(BytesReadByThisThread() - nBefore);
        }).value_or("(the write did not end)");
    EXPECT_EQ(said, c.pReads);
    EXPECT_EQ(ReadText(team + "/" + name + "/doc.qlx"), neu);
  }
}

using SaveReadsOnAPlainShareTest = SaveReadsTest<PlainShareSaveTest>;
using SaveReadsOnAShareRefusingSetstatTest = SaveReadsTest<ShareSaveTest>;

// The owner's write replaces her document (a new file takes its place): the file read back
// before it does, and a File Save reads the document before it begins and again just before the
// new file takes its place. A member's goes over the document at Commit as on a server that
// refuses to cut it (below): the new file cannot take the owner's, and sshfs keeps no attribute
// by which the document could name its backup, so that it names it in its first bytes, never
// emptied.
TEST_F(SaveReadsOnAPlainShareTest, EachWriteReadsTheFilesAsListed) {
  EachWriteReadsAsListed({
      {false, true, "old 2, new 1"},
      {false, false, "old 0, new 1"},
      {true, true, "old 5, new 2"},
      {true, false, "old 3, new 2"},
  });
}

// Where the server refuses to cut a file, each write goes over the document at Commit, the new
// content waiting in memory meanwhile (read from there as it goes over the old, and back by the
// name after): the document read before as a member's write into it above, and at Commit through
// the descriptor for its length, which a File Save also compares, after the name, with what it
// saw.
TEST_F(SaveReadsOnAShareRefusingSetstatTest, EachWriteReadsTheFilesAsListed) {
  EachWriteReadsAsListed({
      {false, true, "old 5, new 2"},
      {false, false, "old 3, new 2"},
      {true, true, "old 5, new 2"},
      {true, false, "old 3, new 2"},
  });
}

}  // namespace document_save_reads_test
