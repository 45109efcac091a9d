// The user's profile settings: named entries in sections, kept in an INI file under the
// user's configuration folder ($XDG_CONFIG_HOME or ~/.config), organisation
// "Local AppWizard-Generated Applications", application "Quelix2E":
//   ~/.config/Local AppWizard-Generated Applications/Quelix2E.ini
// Section and entry names and string values are single-byte (cp1252) texts; the recent-file
// list holds FilePaths. Plain C++.
//
// Writes go to the file at once; a write that fails returns FALSE and loses nothing else. The
// toolkit writes the file itself (QSettings: a new file renamed over it, its mode kept, a link at
// its name followed), not through CFileReplacement as the program's other files: the new file is
// the writing user's, without the old one's access list, attributes or further names. The
// toolkit reads the file back through a cache of its own, kept by the file's name, size and time
// to the millisecond, which a write not its own could leave showing the old settings.
// Where something other than a regular file stands at the profile's name (a FIFO, a folder),
// it is neither read nor written: reads give their defaults and writes fail.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FilePath.h"
#include "platform/OwnFile.h"
#include "platform/Types.h"

inline constexpr const char* kProfileOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kProfileApplication = "Quelix2E";

// The entry's text, or `def` when the entry does not exist.
CString GetProfileString(const CString& section, const CString& entry,
                         const CString& def = CString());
BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value);
// The entry read as a decimal integer, or `def` when it does not exist or holds no integer.
int GetProfileInt(const CString& section, const CString& entry, int def);
BOOL WriteProfileInt(const CString& section, const CString& entry, int value);

// Full path of the profile file.
std::string GetProfileFilePath();

// The most-recently-used file list: up to `size` paths, the newest first, stored as the entries
// "File1", "File2" ... of the section "Recent File List": as text, or as bytes where a path is
// no text (FilePath::IsText).
class CRecentFileList {
 public:
  explicit CRecentFileList(int size = 4);

  // Reads the list from the profile (missing or empty entries are skipped). FALSE, and an
  // empty list, where the profile exists but cannot be read (its folder closed, no regular
  // file at its name): said with the file's name and the system's reason, once for each
  // reason in the list's life, and kept (platform/OwnFile.h).
  BOOL ReadList();
  // The first line of the message when the profile exists but cannot be read.
  static constexpr const char* kListNotRead = "Failed to read the recent file list.";
  // Writes the list (and removes entries beyond its length). FALSE when the write failed.
  BOOL WriteList() const;
  // The first line of the message when the list cannot be written.
  static constexpr const char* kListNotSaved = "Failed to save the recent file list.";

  // Puts `path` first; an equal path further down moves up, the oldest falls off.
  void Add(const FilePath& path);
  // Removes the entry at `index` (0 = newest); nothing for an index outside the list.
  void Remove(int index);

  // Add and Remove, here and in the profile. The stored list is read again first and changed
  // as this one, so that what another instance stored, or a list that could not be read before
  // (its folder closed, on a share not there yet), is kept. Where the profile still cannot be
  // read, only this list changes and the stored one is left as it is: FALSE, as where the
  // write failed. A write that fails (a read-only home, a file system that refuses the
  // toolkit's rename over the profile) is said once in the list's life, with the profile's
  // name and, where the system gives it, the reason; this list keeps its changes, and the
  // stored list takes this one at the next write that goes through.
  BOOL AddAndWrite(const FilePath& path);
  BOOL RemoveAndWrite(int index);

  int GetSize() const { return m_nSize; }
  int GetCount() const { return static_cast<int>(m_paths.size()); }
  // The path at `index`; throws CInvalidArgException outside [0, GetCount()).
  const FilePath& operator[](int index) const;
  const std::vector<FilePath>& Paths() const { return m_paths; }

 private:
  // The stored list, in `paths`; false where the profile cannot be read.
  bool ReadStored(std::vector<FilePath>& paths);
  // The stored list read again and taken as this one, unless this one holds changes a write
  // could not store; false where the profile cannot be read.
  bool TakeStored();
  // WriteList, saying the first failure.
  bool Written();

  static constexpr std::uint64_t kMaxProfileBytes = std::uint64_t{1} << 24;  // far beyond any

  int m_nSize;
  std::vector<FilePath> m_paths;
  COwnFile m_profile{kListNotRead, kMaxProfileBytes};
  bool m_bUnsaved = false;       // the last write failed: this list holds what it could not store
  bool m_bNotSavedSaid = false;  // a write failed and was said
};
