#include "platform/SavePlan.h"

namespace {

constexpr const char* kBackupUnreadableText =
    "The file system does not let the save make its backup of the previous content readable to "
    "those who may read the file: the file is left as it was. Save it under another name.";
constexpr const char* kCannotShortenText =
    "The file system does not let the save shorten the file, and the new content is shorter than "
    "the old: the file is left as it was. Save it under another name.";

}  // namespace

void SavePlan::File(bool bExists, nlink_t nNames) {
  m_bExists = bExists;
  m_nNames = nNames;
}

void SavePlan::Replacement(bool bKeepsFile) { m_bReplacementKeeps = bKeepsFile; }

void SavePlan::Backup(bool bReadable) { m_bBackupReadable = bReadable; }

void SavePlan::Cut(bool bRefused) { m_bCutRefused = bRefused; }

void SavePlan::Lengths(off_t nOld, off_t nNew) {
  m_nOld = nOld;
  m_nNew = nNew;
}

SaveStep SavePlan::Next() const {
  if (!m_bExists) return SaveStep::FindFile;
  if (!*m_bExists) return SaveStep::NewFile;
  if (m_nNames == 1 && !m_bRenameRefused) {
    if (!m_bReplacementKeeps) return SaveStep::TryReplacement;
    if (*m_bReplacementKeeps) return SaveStep::Replace;
  }
  // Written into the file.
  if (!m_bBackupReadable) return SaveStep::MakeBackup;
  if (!*m_bBackupReadable) return SaveStep::Refuse;
  if (!m_bCutRefused) return SaveStep::TryCut;
  if (!*m_bCutRefused) return SaveStep::WriteInto;
  if (m_nNew && *m_nNew < *m_nOld) return SaveStep::Refuse;
  return SaveStep::WriteOver;
}

const char* SavePlan::Refusal() const {
  if (Next() != SaveStep::Refuse) return nullptr;
  return m_bBackupReadable == false ? kBackupUnreadableText : kCannotShortenText;
}
