// The access control list's codec: the bytes of the attribute "system.posix_acl_access" and the
// entries they hold, the entries of a mode, and the list a save gives the backup of a file's old
// content.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AccessList.h"

static void PrintTo(const AclEntry& e, std::ostream* os) {
  *os << "{" << e.tag << ", " << e.perm << ", " << e.id << "}";
}

namespace {

constexpr std::uint32_t kNo = kAclNoId;

// The bytes the system stores, written out: a version of 4 bytes, then per entry its tag and
// permissions of 2 bytes and its id of 4, little-endian.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (const int b : bytes) s += static_cast<char>(b);
  return s;
}

TEST(AccessListTest, TheAttributesBytesAndTheirEntries) {
  struct Case {
    const char* label;
    std::string bytes;
    std::optional<Acl> entries;  // none: no list
  };
  // clang-format off
  const Case cases[] = {
      {"the entries of mode 0640",
       Bytes({2, 0, 0, 0,                                  //
              1, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,          //
              4, 0, 4, 0, 0xff, 0xff, 0xff, 0xff,          //
              0x20, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}),
       Acl{{kAclUserObj, 6, kNo}, {kAclGroupObj, 4, kNo}, {kAclOther, 0, kNo}}},
      {"a named user (1000) and group (70000), and the mask",
       Bytes({2, 0, 0, 0,                                  //
              1, 0, 7, 0, 0xff, 0xff, 0xff, 0xff,          //
              2, 0, 4, 0, 0xe8, 0x03, 0, 0,                //
              4, 0, 5, 0, 0xff, 0xff, 0xff, 0xff,          //
              8, 0, 6, 0, 0x70, 0x11, 0x01, 0,             //
              0x10, 0, 6, 0, 0xff, 0xff, 0xff, 0xff,       //
              0x20, 0, 1, 0, 0xff, 0xff, 0xff, 0xff}),
       Acl{{kAclUserObj, 7, kNo},
           {kAclUser, 4, 1000},
           {kAclGroupObj, 5, kNo},
           {kAclGroup, 6, 70000},
           {kAclMask, 6, kNo},
           {kAclOther, 1, kNo}}},
      {"the version alone", Bytes({2, 0, 0, 0}), Acl{}},
      {"another version", Bytes({1, 0, 0, 0, 1, 0, 6, 0, 0xff, 0xff, 0xff, 0xff}), std::nullopt},
      {"an entry cut short", Bytes({2, 0, 0, 0, 1, 0, 6, 0, 0xff, 0xff, 0xff}), std::nullopt},
      {"less than a version", Bytes({2, 0, 0}), std::nullopt},
      {"nothing", "", std::nullopt},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(DecodeAcl(c.bytes), c.entries);
    if (c.entries) {
      EXPECT_EQ(EncodeAcl(*c.entries), c.bytes);
    }
  }
}

TEST(AccessListTest, TheEntriesOfAMode) {
  EXPECT_EQ(AclOfMode(0754),
            (Acl{{kAclUserObj, 7, kNo}, {kAclGroupObj, 5, kNo}, {kAclOther, 4, kNo}}));
  EXPECT_EQ(AclOfMode(0),
            (Acl{{kAclUserObj, 0, kNo}, {kAclGroupObj, 0, kNo}, {kAclOther, 0, kNo}}));
  EXPECT_EQ(ModeOfAcl(AclOfMode(0754)), 0754u);
  // Named entries and the mask say nothing of the mode's bits: the group's are its own entry's.
  EXPECT_EQ(ModeOfAcl({{kAclUserObj, 6, kNo},
                       {kAclUser, 7, 1000},
                       {kAclGroupObj, 4, kNo},
                       {kAclMask, 7, kNo},
                       {kAclOther, 0, kNo}}),
            0640u);
}

// The backup's list: its owner reads and writes it, the file's owner reads it, everyone else gets
// what the file grants them to read and write (named entries as the file's mask leaves them).
TEST(AccessListTest, TheBackupsListAdmitsWhomTheFileAdmitsAndItsOwner) {
  struct Owners {
    uid_t fileUid;
    gid_t fileGid;
    uid_t backupUid;
    gid_t backupGid;
  };
  struct Case {
    const char* label;
    Acl file;
    Owners owners;
    Acl backup;
  };
  const Case cases[] = {
      {"root's save of a user's file (0640), the backup given to the file's owner",
       AclOfMode(0640),
       {1000, 1000, 1000, 1000},
       {{kAclUserObj, 6, kNo}, {kAclGroupObj, 4, kNo}, {kAclOther, 0, kNo}}},
      {"a team member's save of a colleague's team file (0660): the owner reads",
       AclOfMode(0660),
       {1000, 100, 1001, 100},
       {{kAclUserObj, 6, kNo},
        {kAclUser, 4, 1000},
        {kAclGroupObj, 6, kNo},
        {kAclMask, 6, kNo},
        {kAclOther, 0, kNo}}},
      {"a member's backup that could not take the team's group: the team by name",
       AclOfMode(0660),
       {1000, 100, 1001, 1001},
       {{kAclUserObj, 6, kNo},
        {kAclUser, 4, 1000},
        {kAclGroupObj, 0, kNo},
        {kAclGroup, 6, 100},
        {kAclMask, 6, kNo},
        {kAclOther, 0, kNo}}},
      {"a user denied what everyone reads (0644, u:54321:---)",
       {{kAclUserObj, 6, kNo},
        {kAclUser, 0, 54321},
        {kAclGroupObj, 4, kNo},
        {kAclMask, 4, kNo},
        {kAclOther, 4, kNo}},
       {1000, 1000, 1000, 1000},
       {{kAclUserObj, 6, kNo},
        {kAclUser, 0, 54321},
        {kAclGroupObj, 4, kNo},
        {kAclMask, 4, kNo},
        {kAclOther, 4, kNo}}},
      {"a mask that takes a named user's write",
       {{kAclUserObj, 6, kNo},
        {kAclUser, 6, 1002},
        {kAclGroupObj, 4, kNo},
        {kAclMask, 4, kNo},
        {kAclOther, 0, kNo}},
       {1000, 1000, 1000, 1000},
       {{kAclUserObj, 6, kNo},
        {kAclUser, 4, 1002},
        {kAclGroupObj, 4, kNo},
        {kAclMask, 4, kNo},
        {kAclOther, 0, kNo}}},
      {"a named group that writes",
       {{kAclUserObj, 6, kNo},
        {kAclGroupObj, 4, kNo},
        {kAclGroup, 6, 200},
        {kAclMask, 6, kNo},
        {kAclOther, 0, kNo}},
       {1000, 1000, 1000, 1000},
       {{kAclUserObj, 6, kNo},
        {kAclGroupObj, 4, kNo},
        {kAclGroup, 6, 200},
        {kAclMask, 6, kNo},
        {kAclOther, 0, kNo}}},
      {"no execute permission (0755)",
       AclOfMode(0755),
       {1000, 1000, 1000, 1000},
       {{kAclUserObj, 6, kNo}, {kAclGroupObj, 4, kNo}, {kAclOther, 4, kNo}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Owners& o = c.owners;
    EXPECT_EQ(BackupAcl(c.file, o.fileUid, o.fileGid, o.backupUid, o.backupGid), c.backup);
  }
}

// Who may write a file, as the system decides it: the owner and root always; a user the list
// names by that entry alone, a member of the file's group or of a named group by those entries
// (one that writes suffices), everyone else by the others' entry; the mask over named entries
// and the file's group. The file is owned by 1000 and the group 100.
TEST(AccessListTest, WhoMayWriteAFile) {
  const Acl shared{{kAclUserObj, 6, kNo}, {kAclUser, 4, 1002}, {kAclGroupObj, 4, kNo},
                   {kAclGroup, 6, 200},   {kAclMask, 6, kNo},  {kAclOther, 6, kNo}};
  struct Case {
    const char* label;
    Acl file;
    uid_t uid;
    std::vector<gid_t> groups;
    bool bMay;
  };
  // clang-format off
  const Case cases[] = {
      {"root", AclOfMode(0444), 0, {0}, true},
      {"the owner of a read-only file", AclOfMode(0444), 1000, {1000}, true},
      {"a member of the file's group that writes", AclOfMode(0660), 1001, {1001, 100}, true},
      {"a member of the file's group that reads", AclOfMode(0646), 1001, {1001, 100}, false},
      {"another user where others write", AclOfMode(0646), 1003, {1003}, true},
      {"another user where others read", AclOfMode(0664), 1003, {1003}, false},
      {"a named user who reads, in a group that writes", shared, 1002, {1002, 200}, false},
      {"a member of a named group that writes", shared, 1001, {1001, 200}, true},
      {"in the file's group that reads and a named group that writes", shared, 1001,
       {100, 200}, true},
      {"in the file's group that reads, where others write", shared, 1001, {100}, false},
      {"another user where others write, a list", shared, 1003, {1003}, true},
      {"a named group that writes, the mask reading",
       {{kAclUserObj, 6, kNo},
        {kAclGroupObj, 4, kNo},
        {kAclGroup, 6, 200},
        {kAclMask, 4, kNo},
        {kAclOther, 0, kNo}},
       1001,
       {200},
       false},
      {"a named user who writes, the mask reading",
       {{kAclUserObj, 6, kNo},
        {kAclUser, 6, 1001},
        {kAclGroupObj, 4, kNo},
        {kAclMask, 4, kNo},
        {kAclOther, 0, kNo}},
       1001,
       {1001},
       false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(MayWrite(c.file, 1000, 100, c.uid, c.groups), c.bMay);
  }
}

// The mode of a backup where the file system keeps no list: its list's owner, group and others'
// entries, the group reading where everyone does.
TEST(AccessListTest, TheBackupsModeWithoutAList) {
  EXPECT_EQ(BackupModeWithoutList(AclOfMode(0640)), 0640u);
  EXPECT_EQ(BackupModeWithoutList(AclOfMode(0604)), 0644u);
  EXPECT_EQ(BackupModeWithoutList(AclOfMode(0600)), 0600u);
}

// Whether the document's owner reads a backup by its owner, group and mode alone. The document's
// owner is 1000 (her own group 1000, a member of the team 100), a team member 1001 (his own group
// 1001, in the team), a guest owner outside the team 1002 (his own group 1002).
TEST(AccessListTest, WhetherTheOwnerReadsABackupByItsMode) {
  const std::vector<gid_t> owners{1000, 100}, guests{1002};
  struct Case {
    const char* label;
    OwnerGroupMode backup;
    uid_t owner;
    std::optional<std::vector<gid_t>> ownerGroups;  // none: the user database does not know him
    bool bGroupUnknown;
    bool bReads;
  };
  // clang-format off
  const Case cases[] = {
      {"her own backup, private (her 0640 team document in her own folder; her 0644 one under the "
       "mask 077)",
       {1000, 1000, 0600}, 1000, owners, false, true},
      {"her own backup that denies her reading",
       {1000, 1000, 0200}, 1000, owners, false, false},
      {"a member's backup of the team's group (a set-group-ID team folder)",
       {1001, 100, 0640}, 1000, owners, false, true},
      {"the same under the member's mask 077",
       {1001, 100, 0600}, 1000, owners, false, false},
      {"a member's backup of his own group, the document everyone reads",
       {1001, 1001, 0644}, 1000, owners, false, true},
      {"the same, its group's read masked",
       {1001, 1001, 0604}, 1000, owners, false, false},
      {"a guest owner outside the team: a member's backup of the team's group",
       {1001, 100, 0640}, 1002, guests, false, false},
      {"the guest, where everyone reads the backup",
       {1001, 100, 0664}, 1002, guests, false, true},
      {"an owner the user database does not know: in his file's group",
       {1001, 100, 0640}, 5000, std::nullopt, false, true},
      {"the same, a backup of another group",
       {1001, 1001, 0640}, 5000, std::nullopt, false, false},
      {"a backup's group this process cannot tell (a sandbox)",
       {1001, 65534, 0660}, 1000, owners, true, false},
      {"root's document",
       {1001, 1001, 0600}, 0, std::vector<gid_t>{0}, false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(OwnerReadsBackup(c.backup, c.owner, 100, c.ownerGroups, c.bGroupUnknown), c.bReads);
  }
}

}  // namespace
