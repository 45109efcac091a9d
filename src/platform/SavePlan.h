// SavePlan: the way a save puts a file's new content in place, or why it leaves the file as
// it was, decided from what the save learns as it goes. CFileReplacement (FileReplacement.h)
// tells it each fact as it learns it, asks it again, and carries out what it says; plain C++,
// the plan sees facts, never a file.
//
// The decision, step by step (each step that learns a fact is one the plan asks for):
// - Where no file has the name, a new file takes it.
// - Where the program saw the file's content before (it read it whole or saved it: File Save of
//   a document), the file at the name must still hold that content, read to its end from the
//   file itself: before the save changes anything, and again just before it puts the new
//   content in place (a rename over the file, or a write over it): where it does not (another
//   user or program saved it meanwhile), the save changes nothing and says so. A file that holds
//   the content seen is the file seen, whatever its number (another program may put the same
//   bytes back by a copy and a rename). A save written into the file, cut, compares once, as it
//   backs the file up.
// - A file of one name is replaced where a new file beside it takes its owner, group, mode and
//   attributes (tried first); Commit renames it over the file.
// - Where the file system refuses to cut that new file, empty as it is (an SFTP server that
//   refuses setstat), it may hold on the file what it does not show: an access list, attributes,
//   further names. Such a file is written into where the save can, as below, and the
//   replacement is kept for a content that cannot be written so.
// - Otherwise (the file has further names, or the new file cannot keep it as it is, or the file
//   system refuses the rename over it at Commit) the new content goes into the file itself: its
//   old content first goes to a backup beside it, which the file's owner must be able to read
//   (OwnerReadsBackup of AccessList.h), since Open sends him there after a save cut off; where
//   he cannot and no replacement is at hand, the save refuses before it changes anything. Then
//   the file is cut through the save's descriptor and written.
// - Where the file system refuses that cut, the new content is written over the old from its
//   start at Commit, once its length is known: a content as long as the old or longer goes over
//   it. A shorter one needs the file cut: by opening its name, which is safe only where no one
//   but root and the user may change its folder or a folder above it (FolderWay.h: no one else
//   can put another file at the name meanwhile); elsewhere the replacement at hand takes the
//   file's place, and without one the save refuses and leaves the file as it was.
// - Where the file system keeps no attribute by which the file names its backup (sshfs), the file
//   is never emptied: it names its backup in its first bytes as it is written over at Commit
//   (BackupMark.h), so that an Open finds the backup in every state it passes through. Where the
//   file system lets the save cut the file (learnt on the backup), a shorter content cuts it
//   through the save's descriptor once those bytes are written.
#pragma once

#include <sys/types.h>

#include <optional>

// What the plan asks the save to do next.
enum class SaveStep {
  // Steps that learn a fact, which the save then tells the plan.
  FindFile,        // look for the file at the name: File()
  TryReplacement,  // make the new file that is to replace the file: Replacement()
  MakeBackup,      // copy the old content to a backup beside the file: Backup()
  TryCut,          // cut the file through the save's descriptor (where it names its backup
                   // in its first bytes, only whether the file system lets it): Cut()
  CheckFolder,     // whether others may change the file's folder or a folder above it: Folder()
  CompareContent,  // whether the file at the name holds the content seen, read to its end from
                   // the file itself: Content()
  // The ways. Written into a file, the save holds its old content in the backup from here on.
  NewFile,    // the new content goes into a new file, which Commit names
  Replace,    // the new content goes into the replacement, which Commit renames over the file
              // (where the file system refuses that rename: RenameRefused())
  WriteInto,  // the new content goes into the file itself, cut
  WriteOver,  // the new content waits in a file of the save's own (the replacement where one is
              // at hand), and Commit writes it over the old content (Lengths() first), cut
              // through the save's descriptor where shorter and the file system lets it
  CutByName,  // written over at Commit, the file first cut by opening its name
  Refuse,     // the file is left as it was: Refusal() says why
};

class SavePlan {
 public:
  // The program saw the file's content before: it read it whole or saved it (FileSeen.h).
  void Seen() { m_bSeen = true; }
  // The file the name shows: none, or one with `nNames` names (its hard links).
  void File(bool bExists, nlink_t nNames);
  // Whether the new file that was to replace the file took its owner, group, mode and
  // attributes, and whether the file system refused to cut that new file.
  void Replacement(bool bKeepsFile, bool bCutRefused);
  // Whether the file at the name holds the content seen (the latest comparison counts).
  void Content(bool bHoldsSeen);
  // The new content is whole: Commit puts it in place next.
  void Committing() { m_bCommitting = true; }
  // Whether the file's owner reads the backup as it was made, and whether the file names it in
  // its first bytes (its file system keeps no attribute for that).
  void Backup(bool bOwnerReads, bool bMarkedInHead = false);
  // Whether the file system refused to cut the file.
  void Cut(bool bRefused);
  // The file system refused the rename of the replacement over the file.
  void RenameRefused() { m_bRenameRefused = true; }
  // The old content's length (the longer of the backup's and the file's now: another program may
  // have written more meanwhile) and the new content's.
  void Lengths(off_t nOld, off_t nNew);
  // Whether no one but root and the user may change the file's folder or a folder above it, nor
  // rename the file there.
  void Folder(bool bClosed);

  // What to do next, by what is known so far.
  SaveStep Next() const;
  // Why the save refuses (Next() gives Refuse); else null.
  const char* Refusal() const;

 private:
  // Whether a replacement that keeps the file is at hand (made, and its rename not refused).
  bool ReplacementAtHand() const;
  // The way, or the step that learns what it needs, as if the content seen did not count.
  SaveStep Way() const;

  bool m_bSeen = false;
  std::optional<bool> m_bHoldsSeen;
  bool m_bCommitting = false;
  bool m_bComparedCommitting = false;
  std::optional<bool> m_bExists;
  nlink_t m_nNames = 0;
  std::optional<bool> m_bReplacementKeeps;
  bool m_bReplacementCutRefused = false;
  std::optional<bool> m_bOwnerReadsBackup;
  bool m_bMarkedInHead = false;
  std::optional<bool> m_bCutRefused;
  bool m_bRenameRefused = false;
  std::optional<off_t> m_nOld, m_nNew;
  std::optional<bool> m_bFolderClosed;
};
