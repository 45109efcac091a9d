// CFileReplacement: a file's new content written beside it and put in its place only when
// whole. The content goes into a uniquely named temporary file in the file's folder (the folder
// of a link's target), which Commit() renames over the file; otherwise it is removed. So a failed
// write (a full disk) never damages an existing file, and a link stays a link. Save and Print to
// File write their files so.
#pragma once

#include <string>

#include "platform/FilePath.h"

class CFileReplacement {
 public:
  // Refuses `target` with SaveFailure (platform/Exceptions.h): a folder or no regular file; with
  // the cause accessDenied one without write permission in its mode or for this user, or in a
  // folder that cannot be written; with the system's reason when the temporary file cannot be
  // made (a missing folder).
  explicit CFileReplacement(const FilePath& target);
  // Removes the temporary file unless it was put in place.
  ~CFileReplacement();
  CFileReplacement(const CFileReplacement&) = delete;
  CFileReplacement& operator=(const CFileReplacement&) = delete;

  // The temporary file, open for writing, and its path.
  int Handle() const { return m_fd; }
  const std::string& TemporaryPath() const { return m_temporary; }

  // Flushes the temporary file to the disk, gives it the mode of the file it replaces (a new
  // file keeps the mode it was made with) and renames it over the target; SaveFailure with the
  // system's reason when a step fails, the target then untouched.
  void Commit();

 private:
  [[noreturn]] void Fail(int error);

  std::string m_final;      // the file replaced: the target, or the file a link leads to
  std::string m_temporary;  // beside it
  int m_fd = -1;
  bool m_bExisting = false;
  unsigned m_nMode = 0;  // the replaced file's permission bits
  bool m_bCommitted = false;
};
