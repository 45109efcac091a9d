// The way to a folder, and whether no one but root and the user may change it: the rule by which
// the print's private folders (print/PrintFolder.h) and a save that shortens a file by its name
// (FileReplacement.h) count a folder. Whoever may rename a folder on the way to another, or the
// other's entries, may put a folder or a file of his own at that name meanwhile.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// Whether users other than its owner may write the folder `s` describes: make, remove and
// rename entries in it. An access list's entries for others show in the group bits (its mask).
bool OthersWrite(const struct stat& s);

// Who besides this user may change a way to a folder: root, and the owner of the root folder,
// who may rename any folder on any way. In a user namespace that maps no root (a sandbox), that
// owner is the one the system shows for every user it does not map, root and others alike:
// there a sticky folder of his that others may write counts only as /tmp, since another user's
// would show alike.
class FolderWay {
 public:
  FolderWay();

  // Whether `uid` is one of them: root, this user, the root folder's owner.
  bool Keeps(uid_t uid) const;
  // Whether the absolute `path` leads to a folder by a way that only they may change: each
  // folder on it theirs and, where others may write it, sticky (no one else may rename another's
  // entry there); each link on it theirs, and the way it leads to checked the same. `last` gets
  // the folder's status.
  bool To(const std::string& path, struct stat& last) const;

 private:
  // Whether only they may rename the entries of the folder `s` describes, at `path`, but their
  // owners: theirs, and, where others may write it, sticky.
  bool Closed(const struct stat& s, const std::string& path) const;

  uid_t m_top;  // the owner of the root folder
};
