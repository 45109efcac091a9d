// A file's extended attributes and its access control list (one of them) as a save gives them
// to the file that takes its place, or to the backup of its old content, and the mark by which a
// file written into names its backup. Plain POSIX; each call that changes a file goes through
// the tests' hook (FileChangeHook.h).
#pragma once

#include <sys/stat.h>

#include <string>

// Whether `error` is one with which a file system refuses a mode or an attribute (the size
// among them) on a file the save made itself or holds open for writing, whatever its
// permissions: it lacks the call (ENOSYS, ENOTSUP), or refuses it (EPERM: a mode on FAT through
// FUSE; EACCES: an SFTP server that refuses setstat, a view with read-only attributes), or the
// system cannot give a file the id (EINVAL: another user's or group's, an owner or an access
// list naming it, in a user namespace that maps the user alone, as a sandbox). The save then
// goes on as without the mode or attribute, or leaves the file's size as it is.
bool RefusedOnOwnFile(int error);

// Gives the open file `to` the extended attributes of the open file `from`, exactly (those
// `from` lacks removed, as a list inherited from a folder's default), but for the backup's mark:
// whether every one could be given.
bool CopyAttributes(int from, int to);

// Whether the open file `fd` has an attribute that may decide who reaches it besides its owner,
// group and mode: an access control list or a security label (a system.* or security.* one); true
// where its attributes cannot be read.
bool HasAccessAttributes(int fd);

// Makes `backup`, open, the backup of the file `st` (open as `file`), as readable as the file
// and no more, and readable by the file's owner: the file's owner and group where the system
// allows it, else its group where it can, and an access control list built from the file's
// (BackupAcl of AccessList.h); where the file system keeps or takes no list (RefusedOnOwnFile),
// the mode alone (the file's owner then reads it only where its group or everyone may), and
// where it takes no mode either, the backup's own where it grants no more. The file's other
// attributes where they can be given. 0, the system's error where a step fails, or -1 where
// the backup, by the owner, group and mode it has then, does not let the file's owner read it
// (OwnerReadsBackup of AccessList.h, his groups as the user database lists them; a change of
// owner, group and mode all refused, as an SFTP server that refuses setstat does).
int GiveBackupAccess(int backup, int file, const struct stat& st);
// The mode that a backup owned as `backup` of the file `st` (open as `file`) takes where the file
// system keeps no access control list (the mode of BackupAcl), given it as it is made where it
// takes no later change.
mode_t BackupMode(int file, const struct stat& st, const struct stat& backup);

// Marks the open file `file`, written into, as having its old content in the backup `name`
// beside it, the file `backup` (its status once whole and named): an attribute of the file,
// which only one who may write it can set, naming the backup's file number and the time of its
// last change, which nobody sets but the system (a file another user makes at that name later,
// also on the same number, has a time of its own), so that a file of a backup's name planted by
// another is not taken for it. Whether it took the mark: not where the file system keeps no
// such attribute (sshfs, FAT through FUSE).
bool MarkBackup(int file, const std::string& name, const struct stat& backup);
// Removes that mark (the old content no longer needed).
void UnmarkBackup(int file);
// Whether the open file `file` (open for reading) is marked so for the backup `name`, the file
// `backup`.
bool IsMarkedBackup(int file, const std::string& name, const struct stat& backup);

// Whether the user `uid` may write the file `st`, open for reading as `file` (-1: its mode alone
// counts), by its mode and access control list (MayWrite of AccessList.h), the user in the
// groups the user database gives him.
bool MayHaveWritten(int file, const struct stat& st, uid_t uid);
