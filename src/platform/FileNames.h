// Where a save finds a file and the names it gives the files beside it: the folder and the name
// the system opens for a path (its own lookup, a link in the last name followed from the link's
// folder, so that a link stays a link), and the temporary file's and the backup's names there,
// cut where the folder's path leaves no room for longer ones; and the name the system keeps for
// an open descriptor.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/FilePath.h"

// The folder (open, O_PATH) and the name the system opens for `target`: the folder by the
// system's lookup, a link in the last name followed from the link's folder; and a path to that
// folder (empty: the current folder), the link's folder and its target's joined as written,
// which the system resolves alike. `folder` (-1 at first) is closed and replaced as the links
// lead on; the number of links followed in the last name in `*pLinks`, and their owners in
// `*pLinkOwners`, where given. 0, the system's error (EISDIR where the path names a folder), or
// kNameChanged where a link in the last name was gone as it was read (another program changed
// the name meanwhile).
constexpr int kNameChanged = -1;
int FindFolderAndName(const FilePath& target, int& folder, FilePath& folderPath, std::string& name,
                      int* pLinks = nullptr, std::vector<uid_t>* pLinkOwners = nullptr);

// The bytes a name beside a file may take in `folderPath` (the path to it no longer than the
// system takes), at least one and at most the 255 a name may take.
std::size_t NameRoom(const FilePath& folderPath);

// A name for a temporary file beside `name`, made of it, a dot and six random letters, of at
// most `nBytes` bytes: the file's name cut for it, random letters alone where not even the dot
// and six letters fit.
std::string SiblingName(const std::string& name, std::size_t nBytes);

// The backup's name beside `name`, of at most `nBytes` bytes: ".backup" before the name's
// extension ("doc.qlx": "doc.backup.qlx", "notes": "notes.backup"), the name cut for it; where
// even that does not fit, the name cut and a "~".
std::string BackupName(const std::string& name, std::size_t nBytes);
// A backup's name of its own where another's file has that name: six random letters after
// ".backup" ("doc.backup.k3JdQ2.qlx"), or after the "~".
std::string UniqueBackupName(const std::string& name, std::size_t nBytes);
// Whether `entry` is a backup's name beside `name` (BackupName or UniqueBackupName).
bool IsBackupNameOf(const std::string& entry, const std::string& name, std::size_t nBytes);

// Gives the file `from` in `folder` the name `to` where no file has it: renameat2 with
// RENAME_NOREPLACE; where the file system lacks that rename, a second name (linkat, which
// replaces nothing either) and the first removed; where it has no links either, the name
// checked at the last moment and given by a plain rename. 0, or the system's error (EEXIST
// where a file has the name).
int NameWithoutReplacing(int folder, const std::string& from, const std::string& to);

// The link the system keeps for this process's open descriptor `fd` (/proc/self/fd/N), a name
// by which the file open there, a pipe's end too, is opened again or given a name.
std::string SelfLink(int fd);
// Whether SelfLink(fd) leads to the file open at `fd`: not where /proc is not mounted (a
// chroot, a sandbox).
bool SelfLinkLeadsTo(int fd);

// Makes a file without a name in `folder` (O_TMPFILE), open for reading and writing, with
// `mode` (the user's mask applies): gone with its last descriptor unless NameUnnamed names it,
// so that a save cut off leaves nothing. Its descriptor, or -1 with errno (EOPNOTSUPP or
// EISDIR where the file system or the system makes no such file; EOPNOTSUPP where it could not
// be named: no /proc).
int CreateUnnamed(int folder, mode_t mode);
// Whether `error` of CreateUnnamed says that no such file can be made there.
bool NoUnnamedFiles(int error);
// Gives the unnamed file `fd` the name `to` in `folder` where no file has it (linkat, which
// replaces nothing): 0, or the system's error (EEXIST where a file has the name).
int NameUnnamed(int fd, int folder, const std::string& to);

// Flushes a folder's entries (a rename or a new name in it) to the disk, where it can.
void SyncFolder(int folder);
