#include "platform/SavePlan.h"

namespace {

constexpr const char* kBackupUnreadableText =
    "The file system does not let the save make its backup of the previous content readable to "
    "the file's owner: the file is left as it was. Save it under another name.";
constexpr const char* kNotAsSeenText =
    "Another program changed or replaced the file since it was opened or last saved: the file is "
    "left as it was. Save it under another name.";
constexpr const char* kCannotShortenText =
    "The file system does not let the save shorten the file, and the new content is shorter than "
    "the old: the file is left as it was. Save it under another name.";

}  // namespace

void SavePlan::File(bool bExists, nlink_t nNames) {
  m_bExists = bExists;
  m_nNames = nNames;
}

void SavePlan::Replacement(bool bKeepsFile, bool bCutRefused) {
  m_bReplacementKeeps = bKeepsFile;
  m_bReplacementCutRefused = bCutRefused;
}

void SavePlan::Content(bool bHoldsSeen) {
  m_bHoldsSeen = bHoldsSeen;
  if (m_bCommitting) m_bComparedCommitting = true;
}

void SavePlan::Backup(bool bOwnerReads, bool bMarkedInHead) {
  m_bOwnerReadsBackup = bOwnerReads;
  m_bMarkedInHead = bMarkedInHead;
}

void SavePlan::Cut(bool bRefused) { m_bCutRefused = bRefused; }

void SavePlan::Lengths(off_t nOld, off_t nNew) {
  m_nOld = nOld;
  m_nNew = nNew;
}

void SavePlan::Folder(bool bClosed) { m_bFolderClosed = bClosed; }

bool SavePlan::ReplacementAtHand() const {
  return m_nNames == 1 && !m_bRenameRefused && m_bReplacementKeeps == true;
}

SaveStep SavePlan::Next() const {
  if (!m_bExists) return SaveStep::FindFile;
  if (!*m_bExists) return SaveStep::NewFile;
  if (m_bSeen && !m_bHoldsSeen) return SaveStep::CompareContent;
  if (m_bSeen && !*m_bHoldsSeen) return SaveStep::Refuse;
  const SaveStep way = Way();
  // Compared again just before the new content takes the file's place; a file written into
  // after its cut was compared as it was backed up, under the save's lock.
  const bool bPlacing = way == SaveStep::Replace || way == SaveStep::WriteOver;
  if (m_bSeen && m_bCommitting && bPlacing && !m_bComparedCommitting)
    return SaveStep::CompareContent;
  return way;
}

SaveStep SavePlan::Way() const {
  if (m_nNames == 1 && !m_bRenameRefused && !m_bReplacementKeeps) return SaveStep::TryReplacement;
  const bool bReplacement = ReplacementAtHand();
  if (bReplacement && !m_bReplacementCutRefused) return SaveStep::Replace;
  // Written into the file, where a replacement cannot keep it or it may hold what the file
  // system does not show.
  if (!m_bOwnerReadsBackup) return SaveStep::MakeBackup;
  if (!*m_bOwnerReadsBackup) return bReplacement ? SaveStep::Replace : SaveStep::Refuse;
  if (!m_bCutRefused) return SaveStep::TryCut;
  if (!*m_bCutRefused && !m_bMarkedInHead) return SaveStep::WriteInto;
  // Written over the old content: a shorter one needs the file cut, through the save's
  // descriptor where the file system lets it, else by its name.
  if (!m_nNew || *m_nNew >= *m_nOld || !*m_bCutRefused) return SaveStep::WriteOver;
  if (!m_bFolderClosed) return SaveStep::CheckFolder;
  if (*m_bFolderClosed) return SaveStep::CutByName;
  return bReplacement ? SaveStep::Replace : SaveStep::Refuse;
}

const char* SavePlan::Refusal() const {
  if (Next() != SaveStep::Refuse) return nullptr;
  if (m_bSeen && m_bHoldsSeen == false) return kNotAsSeenText;
  return m_bOwnerReadsBackup == false ? kBackupUnreadableText : kCannotShortenText;
}
