// SavePlan: the way a save puts a file's new content in its place, or why it leaves the file as
// it was, decided from what the save learns as it goes. CFileReplacement (FileReplacement.h)
// tells it each fact as it learns it, asks it again, and carries out what it says; plain C++,
// the plan sees facts, never a file.
//
// The decision, step by step (each step that learns a fact is one the plan asks for):
// - Where no file has the name, a new file takes it.
// - A file of one name is replaced where a new file beside it takes its owner, group, mode and
//   attributes (tried first: TryReplacement); Commit renames it over the file.
// - Otherwise (the file has further names, or the new file cannot keep it as it is, or the file
//   system refuses the rename over it at Commit) the new content goes into the file itself: its
//   old content first goes to a backup beside it, which must be one the document's readers
//   read (Backup of AccessList.h says who), else the save refuses before it changes anything;
//   then the file is cut through the save's descriptor and written.
// - Where the file system refuses that cut (an SFTP server that refuses setstat), the new
//   content is written over the old from its start at Commit, once its length is known: where
//   it is shorter than the old, the save refuses and leaves the file as it was.
#pragma once

#include <sys/types.h>

#include <optional>

// What the plan asks the save to do next.
enum class SaveStep {
  FindFile,        // look for the file at the name: File()
  TryReplacement,  // make the new file that is to replace the file: Replacement()
  MakeBackup,      // copy the old content to a backup beside the file: Backup()
  TryCut,          // cut the file through the save's descriptor: Cut()
  // The ways. Written into a file, the save holds its old content in the backup from here on.
  NewFile,    // the new content goes into a new file, which Commit names
  Replace,    // the new content goes into the replacement, which Commit renames over the file
              // (where the file system refuses that rename: RenameRefused())
  WriteInto,  // the new content goes into the file itself, cut
  WriteOver,  // the new content waits in a file of the save's own, and Commit writes it over the
              // old content (Lengths() first)
  Refuse,     // the file is left as it was: Refusal() says why
};

class SavePlan {
 public:
  // The file the name shows: none, or one with `nNames` names (its hard links).
  void File(bool bExists, nlink_t nNames);
  // Whether the new file that was to replace the file took its owner, group, mode and attributes.
  void Replacement(bool bKeepsFile);
  // Whether the backup, as made, lets those read it whom the read rule asks (the document's
  // owner above all).
  void Backup(bool bReadable);
  // Whether the file system refused to cut the file.
  void Cut(bool bRefused);
  // The file system refused the rename of the replacement over the file.
  void RenameRefused() { m_bRenameRefused = true; }
  // The old content's length (the longer of the backup's and the file's now: another program may
  // have written more meanwhile) and the new content's.
  void Lengths(off_t nOld, off_t nNew);

  // What to do next, by what is known so far.
  SaveStep Next() const;
  // Why the save refuses (Next() gives Refuse); else null.
  const char* Refusal() const;

 private:
  std::optional<bool> m_bExists;
  nlink_t m_nNames = 0;
  std::optional<bool> m_bReplacementKeeps;
  std::optional<bool> m_bBackupReadable;
  std::optional<bool> m_bCutRefused;
  bool m_bRenameRefused = false;
  std::optional<off_t> m_nOld, m_nNew;
};
