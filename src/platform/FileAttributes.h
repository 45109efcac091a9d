// A file's extended attributes and its access control list (one of them) as a save gives them
// to the file that takes its place, or to the backup of its old content. Plain POSIX; each call
// that changes a file goes through the tests' hook (FileChangeHook.h).
#pragma once

#include <sys/stat.h>

// Gives the open file `to` the extended attributes of the open file `from`, exactly (those
// `from` lacks removed, as a list inherited from a folder's default): whether every one could
// be given.
bool CopyAttributes(int from, int to);

// Makes `backup`, open, the backup of the file `st` (open as `file`), as readable as the file
// and no more, and readable by the file's owner: the file's owner and group where the system
// allows it, else its group where it can, and an access control list built from the file's
// (its owner reads and writes it, the file's owner reads it, everyone else gets at most what
// the file grants them to read and write); where the file system keeps no list, the mode alone
// (the file's owner then reads it only where its group or everyone may), and where it takes no
// mode either, the backup's own where it grants no more. The file's other attributes where
// they can be given. 0, or the system's error where a step fails.
int GiveBackupAccess(int backup, int file, const struct stat& st);

// Whether a file owned by `uid` and `gid` comes from one who may write the file `st` (open as
// `file`, or -1 where it is not open: its mode alone): root, its owner, or one its mode or list
// lets write (a named user, its group, a named group, everyone), as a save into it may.
bool MayWrite(int file, const struct stat& st, uid_t uid, gid_t gid);
