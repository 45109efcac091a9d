// A save through a share whose server opens a path itself (sshfs to an SFTP server that refuses
// setstat, SftpShare.h) writes only into the document it opened, whatever link a colleague puts
// at its name. As root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/DocumentSaveSupport.h"
#include "support/ShareSave.h"

namespace {

const std::string kNotAsSeenText =
    "Failed to save document.\nAnother program changed or replaced the file since it was opened "
    "or last saved: the file is left as it was. Save it under another name.";
const std::string kChangedWhileOpenedText =
    "Failed to save document.\nThe file was changed by another program while it was opened.";

// The messages of a team member who opens the document `path` in the program and saves it with
// File Save `nSaves` times, a word changed each time, in a child process that sees the user
// database's groups of `groupFile`, each save's calls going
// as `hook` has them go, while `meanwhile` runs in a thread of its own from the Open on until it
// is told to stop: "saved" for each save that went through without a word, else its message, one
// a line.
std::string SavesOfOpened(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                          const std::vector<gid_t>& groups, const std::string& groupFile,
                          int nSaves, const FileChangeHook& hook,
                          const std::function<void(const std::atomic<bool>& bStop)>& meanwhile) {
  // clang-format off
  return TextWithGroupsAs(uid, groups, groupFile,
                [&] {
                  if (!doc.OnOpenDocument(FilePath(path))) return std::string("not opened");
                  doc.SetPathName(FilePath(path), FALSE);
                  SetFileChangeHookForTesting(hook);
                  std::atomic<bool> bStop{false};
                  std::thread other;
                  if (meanwhile) other = std::thread([&] { meanwhile(bStop); });
                  std::string said;
                  for (int n = 0; n < nSaves; ++n) {
                    doc.m_pMagnet->m_strDescription = "save " + std::to_string(n);
                    ui.ClearMessages();
                    const bool bSaved = doc.DoFileSave() != FALSE;
                    said += bSaved && ui.MessageTexts().empty()
                                ? std::string("saved")
                                : ::testing::PrintToString(ui.MessageTexts());
                    said += "\n";
                  }
                  bStop = true;
                  if (other.joinable()) other.join();
                  return said;
                })
      .value_or("(the saves did not end)");
  // clang-format on
}

// On the share, whose server follows a link at a name as it opens the path, a colleague's link
// to a file of the saver's (his thesis, 0600) that takes the document's name as the save opens
// it, the saver's machine still showing the document there, and gives the name back at once:
// the save, which would write into the document (the member cannot give a new file its owner),
// finds that the file it opened does not hold what the program opened, says so and writes
// nothing. Where the colleague swaps the link and the document at the name in a loop while the
// member saves thirty times, each save goes through or says why not, and the thesis is never
// written.
TEST_F(ShareSaveTest, ALinkSwappedInAtTheNameNeverMakesASaveWriteIntoAnotherFile) {
  SCOPED_TRACE(t.names);
  const std::vector<unsigned char> old = OldBytes();
  const std::string share = folder.File("team"), at = folder.File("share");
  ASSERT_EQ(MountTeamFolder(share, at, t.member), "");
  for (const bool bLoop : {false, true}) {
    SCOPED_TRACE(bLoop ? "swapped in a loop" : "swapped in as the save opens the file");
    const std::string name = bLoop ? "loop" : "once", team = share + "/" + name;
    ASSERT_EQ(MakeTeamFolder(team), "");
    const std::string document = team + "/doc.qlx", thesis = team + "/thesis.txt";
    const std::string link = team + "/link", aside = team + "/aside";
    PutTeamDocument(document, std::string(old.begin(), old.end()));
    WriteText(thesis, "the user's thesis");
    ASSERT_EQ(::chown(thesis.c_str(), t.member, t.memberGroup), 0);
    ASSERT_EQ(::chmod(thesis.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(thesis.c_str(), link.c_str()), 0);
    const auto swapIn = [&] {
      return ::rename(document.c_str(), aside.c_str()) == 0 &&
             ::rename(link.c_str(), document.c_str()) == 0;
    };
    const auto swapBack = [&] {
      return ::rename(document.c_str(), link.c_str()) == 0 &&
             ::rename(aside.c_str(), document.c_str()) == 0;
    };
    const std::string path = at + "/" + name + "/doc.qlx";
    if (!bLoop) {
      int nStep = 0;  // 1: swapped in at the open, 2: given back at the next call
      const std::string said =
          SavesOfOpened(doc, ui, path, t.member, MembersGroups(), s_groups, 1,
                        [&](const char* what) {
                          if ((nStep == 0 && std::strcmp(what, "open") == 0 && swapIn()) ||
                              (nStep == 1 && swapBack()))
                            ++nStep;
                          return FileChange::make;
                        },
                        {});
      EXPECT_TRUE(said == ::testing::PrintToString(std::vector<CString>{kNotAsSeenText}) + "\n" ||
                  said == ::testing::PrintToString(std::vector<CString>{kChangedWhileOpenedText}) +
                              "\n")
          << said << s_share->Log();
      EXPECT_EQ(ReadBytes(document), old);
    } else {
      // The colleague's swaps, as a thread of the saver's process (which may rename in the team's
      // folder as the colleague does).
      const std::string said = SavesOfOpened(doc, ui, path, t.member, MembersGroups(), s_groups, 30,
                                             {}, [&](const std::atomic<bool>& bStop) {
                                               while (!bStop && swapIn() && swapBack()) {
                                               }
                                             });
      // Each save went through or said why not: thirty lines.
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 30) << said;
    }
    EXPECT_EQ(ReadText(thesis), "the user's thesis");
  }
}

}  // namespace
