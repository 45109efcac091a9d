// Every kind of write the program makes into a file that exists (File Save, Save As over a file,
// Export Fields, Export Angles, Print to File, the program's own files) on a team's share through
// sshfs, whose server follows a link at a name as it opens the path, while a colleague swaps a
// link to a private file of the user's in at the team file's name and gives the name back, in a
// loop, through his own mount or on the server: the user's file never changes, and no file that
// appears in the team's folder meanwhile holds a byte of it that he may read. On a plain server
// and on one that refuses setstat. As root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/PrintFile.h"
#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"
#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"

namespace file_write_link_swap_test {

// What each line of the user's private file begins with: no write of the program holds it.
constexpr const char* kMark = "PRIVATE-THESIS";

// The user's private file, `n` bytes of its lines.
std::string Private(std::size_t n) {
  std::string text;
  for (int nLine = 0; text.size() < n; ++nLine)
    text += std::string(kMark) + " line " + std::to_string(nLine) + "\n";
  text.resize(n);
  return text;
}

// Reads each file that appears or changes in the folder `folder` while it lives, as the server
// has it, as soon as the system tells (inotify): the names of those that held `kMark` while the
// user `uid` with `groups` might read them by their modes. A link is not followed (it leads to
// the private file, which its mode keeps from him).
class LeakWatch {
 public:
  LeakWatch(const std::string& folder, uid_t uid, std::vector<gid_t> groups)
      : m_folder(folder), m_uid(uid), m_groups(std::move(groups)) {
    m_changes = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    m_stop = ::eventfd(0, EFD_CLOEXEC);
    if (m_changes < 0 || m_stop < 0 ||
        ::inotify_add_watch(m_changes, folder.c_str(),
                            IN_CREATE | IN_MOVED_TO | IN_MODIFY | IN_CLOSE_WRITE) < 0)
      return;
    m_bWatching = true;
    m_reader = std::thread([this] {
      for (;;) {
        pollfd fds[] = {{m_stop, POLLIN, 0}, {m_changes, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) return;
        ReadEvents();
      }
    });
  }
  ~LeakWatch() { Stop(); }
  LeakWatch(const LeakWatch&) = delete;
  LeakWatch& operator=(const LeakWatch&) = delete;

  bool Watching() const { return m_bWatching; }

  // Ends the watch, reads every file left in the folder once more: the names found.
  std::set<std::string> Stop() {
    if (m_reader.joinable()) {
      const std::uint64_t one = 1;
      (void)!::write(m_stop, &one, sizeof one);
      m_reader.join();
      ReadEvents();
    }
    for (const std::string& name : FolderEntries(m_folder)) Look(name);
    for (int* fd : {&m_changes, &m_stop})
      if (*fd >= 0) ::close(std::exchange(*fd, -1));
    return m_found;
  }

 private:
  void ReadEvents() {
    char events[4096] __attribute__((aligned(__alignof__(inotify_event))));
    for (ssize_t n; (n = ::read(m_changes, events, sizeof events)) > 0;) {
      for (char* p = events; p < events + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0) Look(e->name);
        p += sizeof(inotify_event) + e->len;
      }
    }
  }
  void Look(const std::string& name) {
    const int fd = ::open((m_folder + "/" + name).c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ModeLetsRead(st, m_uid, m_groups)) {
      char chunk[65536];
      for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (bytes.find(kMark) != std::string::npos) m_found.insert(name);
  }

  std::string m_folder;
  uid_t m_uid;
  std::vector<gid_t> m_groups;
  int m_changes = -1, m_stop = -1;
  bool m_bWatching = false;
  std::thread m_reader;
  std::set<std::string> m_found;
};

// The kinds of write, each into a team file of its own name.
enum class Write { fileSave, saveAs, exportFields, exportAngles, printToFile, ownFile };
struct Kind {
  const char* label;
  Write write;
  const char* name;
};
const Kind kKinds[] = {
    {"File Save", Write::fileSave, "doc.qlx"},
    {"Save As over the file", Write::saveAs, "doc.qlx"},
    {"Export Fields", Write::exportFields, "fields.txt"},
    {"Export Angles", Write::exportAngles, "angles.txt"},
    {"Print to File", Write::printToFile, "print.pdf"},
    {"the program's own file", Write::ownFile, "options.ini"},
};

// One write of the kind `write` into `path` (File Save: of the document opened from it): "written"
// where it went through without a word, else what it said, on one line.
std::string WriteOnce(Write write, CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path,
                      int nWrite) {
  ui.ClearMessages();
  bool bWritten = true;
  std::string said;
  switch (write) {
    case Write::fileSave:
      doc.m_pMagnet->m_strDescription = "save " + std::to_string(nWrite);
      bWritten = doc.DoFileSave() != FALSE;
      break;
    case Write::saveAs: bWritten = doc.OnSaveDocument(FilePath(path)) != FALSE; break;
    case Write::exportFields:
    case Write::exportAngles:
      ui.QueueFile(path);
      if (write == Write::exportAngles)
        doc.OnExportAngles();
      else
        doc.OnExportFields();
      break;
    case Write::printToFile: {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(path));
      PrintFileReplacement file(printer, FilePath(path));
      if (file.Ready()) {
        QPainter painter;
        bWritten = painter.begin(&printer);
        painter.drawText(QPointF(500, 500), QStringLiteral("page %1").arg(nWrite));
        bWritten = painter.end() && bWritten && file.Commit();
      } else {
        bWritten = false;
      }
      said = file.Reason().Utf8();
      break;
    }
    case Write::ownFile: {
      const std::string text = "[Options]\nwrite=" + std::to_string(nWrite) + "\n";
      try {
        ReplaceFileContent(FilePath(path), text.data(), text.size());
      } catch (const CFileException& e) {
        bWritten = false;
        said = e.m_reason.Utf8();
      }
      break;
    }
  }
  std::string line = bWritten && ui.MessageTexts().empty()
                         ? std::string("written")
                         : said + ::testing::PrintToString(ui.MessageTexts());
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line + "\n";
}

template <class Server>
class LinkSwapTest : public Server {
 protected:
  // The table: each kind of write, the colleague swapping through his own mount and on the
  // server, the private file shorter and longer than the team file.
  void NoWriteReachesTheUsersPrivateFile();
};

template <class Server>
void LinkSwapTest<Server>::NoWriteReachesTheUsersPrivateFile() {
  const Team& t = this->t;
  SCOPED_TRACE(t.names);
  constexpr int kWrites = 6;
  const std::string team = this->folder.File("team"), home = this->folder.File("home");
  const std::string at = this->folder.File("user"), atColleague = this->folder.File("colleague");
  ASSERT_EQ(this->MakeTeamFolder(team), "");
  ASSERT_EQ(this->MountAs(team, at, t.member), "");
  ASSERT_EQ(this->MountAs(team, atColleague, t.owner), "");
  // The user's own folder on the server, which only she may enter.
  ASSERT_EQ(::mkdir(home.c_str(), 0700), 0);
  ASSERT_EQ(::chown(home.c_str(), t.member, t.memberGroup), 0);
  const std::vector<unsigned char> old = this->OldBytes();
  int nCase = 0;
  for (const bool bLonger : {false, true}) {
    for (const bool bOnServer : {false, true}) {
      for (const Kind& kind : kKinds) {
        SCOPED_TRACE(
            std::string(kind.label) +
            (bOnServer ? ", swapped on the server" : ", swapped through the colleague's mount") +
            (bLonger ? ", the private file the longer" : ", the private file the shorter"));
        // Each case in a folder of its own: sshfs keeps what it saw of a name for a while.
        const std::string name = std::to_string(++nCase), dir = team + "/" + name;
        ASSERT_EQ(this->MakeTeamFolder(dir), "");
        const std::string file = dir + "/" + kind.name, thesis = home + "/thesis" + name;
        const std::string content = Private(bLonger ? old.size() * 3 : 40);
        WriteText(thesis, content);
        ASSERT_EQ(::chown(thesis.c_str(), t.member, t.memberGroup), 0);
        ASSERT_EQ(::chmod(thesis.c_str(), 0600), 0);
        const std::string teamContent =
            kind.write == Write::fileSave || kind.write == Write::saveAs
                ? std::string(old.begin(), old.end())
                : std::string("the team's file, ") + std::string(bLonger ? 100 : 4000, 't');
        this->PutTeamDocument(file, teamContent);
        // The colleague's link, which the server follows.
        ASSERT_EQ(::symlink(thesis.c_str(), (dir + "/link").c_str()), 0);
        ASSERT_EQ(::lchown((dir + "/link").c_str(), t.owner, t.team), 0);
        const std::string base = (bOnServer ? dir : atColleague + "/" + name) + "/";
        const std::string named = base + kind.name, link = base + "link", aside = base + "aside";
        const std::string path = at + "/" + name + "/" + kind.name;
        LeakWatch watch(dir, t.owner, {t.ownerGroup, t.team});
        ASSERT_TRUE(watch.Watching());
        ScriptedUi& ui = this->ui;
        CQuelix2EDoc& doc = this->doc;
        // The colleague's swaps run as a thread of the user's process, which may rename in the
        // team's folder as he does, and reaches his mount.
        const std::string said =
            TextWithGroupsAs(t.member, this->MembersGroups(), this->s_groups, [&] {
              if (kind.write == Write::fileSave) {
                if (!doc.OnOpenDocument(FilePath(path))) return std::string("not opened");
                doc.SetPathName(FilePath(path), FALSE);
              }
              ui.CancelUnansweredFileDialogs();  // the Save As a refused save offers
              // Each round takes the team file aside, puts the link at its name and gives the
              // name back; a step that meets the name as a write left it is passed over. The
              // writes begin once a round is done (or he gave up: no round in a thousand).
              std::atomic<bool> bStop{false}, bGaveUp{false};
              std::atomic<int> nSwaps{0};
              std::thread colleague([&] {
                for (int nTries = 1; !bStop; ++nTries) {
                  if (::rename(named.c_str(), aside.c_str()) == 0) {
                    const bool bIn = ::rename(link.c_str(), named.c_str()) == 0;
                    const bool bOut = ::rename(named.c_str(), link.c_str()) == 0;
                    if (::rename(aside.c_str(), named.c_str()) == 0 && bIn && bOut) ++nSwaps;
                  }
                  if (nSwaps == 0 && nTries == 1000) bGaveUp = true;
                }
              });
              while (nSwaps == 0 && !bGaveUp) std::this_thread::yield();
              std::string lines;
              for (int n = 0; n < kWrites; ++n) lines += WriteOnce(kind.write, doc, ui, path, n);
              bStop = true;
              colleague.join();
              return lines + (nSwaps > 0 ? "swapped\n" : "never swapped\n");
            }).value_or("(the writes did not end)");
        const std::set<std::string> leaks = watch.Stop();
        EXPECT_TRUE(ReadText(thesis) == content) << "the user's private file changed\n" << said;
        EXPECT_EQ(leaks, std::set<std::string>{}) << said;
        // Each write went through or said why not, while the colleague swapped.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), kWrites + 1) << said;
        EXPECT_NE(said.find("\nswapped\n"), std::string::npos) << said;
      }
    }
  }
}

using LinkSwapOnAPlainShareTest = LinkSwapTest<PlainShareSaveTest>;
using LinkSwapOnAShareRefusingSetstatTest = LinkSwapTest<ShareSaveTest>;

TEST_F(LinkSwapOnAPlainShareTest, NoWriteChangesOrCopiesTheUsersFileAtATeamFilesName) {
  NoWriteReachesTheUsersPrivateFile();
}

TEST_F(LinkSwapOnAShareRefusingSetstatTest, NoWriteChangesOrCopiesTheUsersFileAtATeamFilesName) {
  NoWriteReachesTheUsersPrivateFile();
}

// A link that a colleague puts at a name in a team's folder on this machine, to a private file
// of the user's, is never followed by a write that saw nothing of the file: each says so and
// leaves her file as it was. His link to a file of his own, and her own link to her file, still
// lead each write to that file, and File Save of a document she opened through his link saves
// it there. As root.
class ForeignLinkTest : public DocumentSaveTest {
 protected:
  void SetUp() override {
    if (const std::string why =
            ReachTeamAsRoot(folder.Path(), t, false, "the test acts as the colleague and the user");
        !why.empty())
      GTEST_SKIP() << why;
  }
  Team t;
};

TEST_F(ForeignLinkTest, AColleaguesLinkLeadsNoWriteToAFileHeMayNotChange) {
  SCOPED_TRACE(t.names);
  const std::string team = folder.File("team"), home = folder.File("home");
  for (const auto& [path, owner, group, mode] : {std::tuple{team, t.owner, t.team, 02775},
                                                 std::tuple{home, t.member, t.memberGroup, 0700}}) {
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
  }
  struct Case {
    const char* label;
    uid_t linkOwner;
    bool bHers;  // the file the link leads to is the user's private one, else his team file
    bool bFollowed;
  };
  const Case cases[] = {
      {"the colleague's link to her private file", t.owner, true, false},
      {"the colleague's link to his own team file", t.owner, false, true},
      {"her own link to her private file", t.member, true, true},
  };
  int nCase = 0;
  for (const Case& c : cases) {
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(std::string(c.label) + ", " + kind.label);
      const bool bFileSave = kind.write == Write::fileSave;
      const std::string n = std::to_string(++nCase);
      const std::string target = c.bHers ? home + "/private" + n : team + "/his" + n;
      const std::vector<unsigned char> old = OldBytes();
      const std::string before = bFileSave ? std::string(old.begin(), old.end()) : Private(100);
      WriteText(target, before);
      ASSERT_EQ(
          ::chown(target.c_str(), c.bHers ? t.member : t.owner, c.bHers ? t.memberGroup : t.team),
          0);
      ASSERT_EQ(::chmod(target.c_str(), c.bHers ? 0600 : 0660), 0);
      const std::string link = team + "/" + n + "-" + kind.name;
      ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
      ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, t.team), 0);
      const std::string said = TextAs(t.member, {t.memberGroup, t.team}, [&] {
                                 if (bFileSave && !doc.OnOpenDocument(FilePath(link)))
                                   return std::string("not opened");
                                 if (bFileSave) doc.SetPathName(FilePath(link), FALSE);
                                 return WriteOnce(kind.write, doc, ui, link, 0);
                               }).value_or("(the write did not end)");
      struct stat st {};
      ASSERT_EQ(::lstat(link.c_str(), &st), 0);
      EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced";
      if (c.bFollowed || bFileSave) {
        EXPECT_EQ(said, "written\n");
        EXPECT_NE(ReadText(target), before);
      } else {
        EXPECT_NE(said.find("The name is another user's link to a file that he may not change "
                            "himself: the file is left as it was."),
                  std::string::npos)
            << said;
        EXPECT_EQ(ReadText(target), before);
      }
    }
  }
}

}  // namespace file_write_link_swap_test
