// An access control list as the system stores it in the extended attribute
// "system.posix_acl_access", and the list a save gives the backup of a file's old content.
// Plain C++: no call to the system.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The entries' tags, as the system numbers them.
enum AclTag : std::uint16_t {
  kAclUserObj = 1,
  kAclUser = 2,
  kAclGroupObj = 4,
  kAclGroup = 8,
  kAclMask = 16,
  kAclOther = 32
};
inline constexpr std::uint32_t kAclNoId = 0xFFFFFFFF;
// One entry: its tag, its permissions (read 4, write 2, execute 1) and the id of a named user
// or group (kAclNoId for the others).
struct AclEntry {
  std::uint16_t tag;
  std::uint16_t perm;
  std::uint32_t id;
  bool operator==(const AclEntry&) const = default;
};
using Acl = std::vector<AclEntry>;

// The list the attribute's bytes hold: a version (2), then entries of a tag, permissions and an
// id in 2, 2 and 4 bytes, little-endian; nullopt where the bytes are no such list.
std::optional<Acl> DecodeAcl(const std::string& bytes);
// The attribute's bytes of a list.
std::string EncodeAcl(const Acl& acl);

// The three entries a mode says (owner, group, others).
Acl AclOfMode(mode_t mode);
// The mode a list's owner, group and others' entries say.
mode_t ModeOfAcl(const Acl& acl);

// The list of a backup owned by `backupUid` and `backupGid` of a file owned by `fileUid` and
// `fileGid` whose list is `file`: its owner reads and writes it, the file's owner reads it, and
// everyone else gets what the file grants them to read and write (named users and groups as the
// file's mask leaves them), so that nobody reads it whom the file does not admit. A mask where
// the list names a user or group; no execute permission.
Acl BackupAcl(const Acl& file, uid_t fileUid, gid_t fileGid, uid_t backupUid, gid_t backupGid);

// The mode a backup whose list is `backup` (BackupAcl) takes where the file system keeps no list:
// the list's owner, group and others' entries, its group reading where everyone does (the members
// of its group read by the group's bits alone, and the file lets them read it all the same).
mode_t BackupModeWithoutList(const Acl& backup);

// A file's owner, group and permission bits.
struct OwnerGroupMode {
  uid_t uid;
  gid_t gid;
  mode_t mode;
};

// Whether the file's owner `owner` reads a backup owned as `backup`, by its owner, group and mode
// alone (where the file system keeps no list): root reads every file; an owner reads it by the
// owner's bits where it is his, by the group's where he is in its group, else by the others',
// and by those only where its group reads too (a user database other than the one this process
// sees, a share's server's, may put him in its group). His groups are `ownerGroups` as the user
// database lists them; where it does not know him (nullopt: a user of another machine, on a
// share), he is taken to be in his file's group `fileGid`, as an owner mostly is. A backup's
// group that this process cannot tell (`bGroupUnknown`: one a user namespace does not map) is
// taken for one he is not known to be in.
bool OwnerReadsBackup(const OwnerGroupMode& backup, uid_t owner, gid_t fileGid,
                      const std::optional<std::vector<gid_t>>& ownerGroups, bool bGroupUnknown);

// Whether the user `uid`, a member of the groups `groups`, may write a file owned by `fileUid`
// and `fileGid` whose list is `file`, as the system decides it: root and the file's owner always
// (the owner may give himself the permission), a user named in the list by that entry, one in
// the file's group or a group the list names by those entries (any of them that writes), anyone
// else by the others' entry; named entries and the file's group as the mask leaves them.
bool MayWrite(const Acl& file, uid_t fileUid, gid_t fileGid, uid_t uid,
              const std::vector<gid_t>& groups);
