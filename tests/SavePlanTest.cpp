// The way a save puts a file's new content in place (platform/SavePlan.h), as one table: the
// facts the save has learnt of the file so far, and what the plan says to do next. Rows follow a
// save as it learns more; a later row of the same case ("...") adds what the step before found.
#include <gtest/gtest.h>

#include <string>

#include "platform/SavePlan.h"

// (The file's names stand in a namespace of its own: test files compile several to a unit.)
namespace save_plan_test {
namespace {

enum Known { kUnknown, kNo, kYes };

// What the save has learnt (the plan is told each fact known).
struct Facts {
  bool seen = false;            // the program saw the file's content before (File Save)
  int names = -1;               // the file's names: 0 none; -1 not looked for yet
  Known holds = kUnknown;       // the file at the name holds the content seen, before any change
  Known keeps = kUnknown;       // the replacement took the file's owner, group, mode, attributes
  bool ownCutRefused = false;   // the file system refused to cut the replacement, empty
  bool renameRefused = false;   // the file system refused the replacement's rename over the file
  Known ownerReads = kUnknown;  // the file's owner reads the backup
  bool markedInHead = false;    // ... which the file names in its first bytes (no attribute)
  Known cutRefused = kUnknown;  // the file system refused to cut the file
  bool committing = false;      // the new content whole: Commit puts it in place next
  Known holdsCommitting = kUnknown;      // the file at the name holds it still, then
  off_t oldLength = -1, newLength = -1;  // at Commit, where written over; -1: not known yet
  Known folderClosed = kUnknown;         // no one but root and the user may change the folder's way
};

SavePlan Told(const Facts& f) {
  SavePlan plan;
  if (f.seen) plan.Seen();
  if (f.names >= 0) plan.File(f.names > 0, static_cast<nlink_t>(f.names));
  if (f.holds != kUnknown) plan.Content(f.holds == kYes);
  if (f.keeps != kUnknown) plan.Replacement(f.keeps == kYes, f.ownCutRefused);
  if (f.renameRefused) plan.RenameRefused();
  if (f.ownerReads != kUnknown) plan.Backup(f.ownerReads == kYes, f.markedInHead);
  if (f.cutRefused != kUnknown) plan.Cut(f.cutRefused == kYes);
  if (f.committing) plan.Committing();
  if (f.holdsCommitting != kUnknown) plan.Content(f.holdsCommitting == kYes);
  if (f.oldLength >= 0) plan.Lengths(f.oldLength, f.newLength);
  if (f.folderClosed != kUnknown) plan.Folder(f.folderClosed == kYes);
  return plan;
}

// What the plan says, as the table writes it; a refusal with its reason.
std::string Shown(const SavePlan& plan) {
  switch (plan.Next()) {
    case SaveStep::FindFile: return "find the file";
    case SaveStep::TryReplacement: return "try a replacement";
    case SaveStep::MakeBackup: return "make the backup";
    case SaveStep::TryCut: return "try the cut";
    case SaveStep::CheckFolder: return "check the folder";
    case SaveStep::CompareContent: return "compare the content";
    case SaveStep::NewFile: return "new file";
    case SaveStep::Replace: return "replace";
    case SaveStep::WriteInto: return "write into";
    case SaveStep::WriteOver: return "write over";
    case SaveStep::CutByName: return "cut by its name, write over";
    case SaveStep::Refuse: return std::string("refuse: ") + plan.Refusal();
  }
  return "(no step)";
}

const std::string kUnreadable =
    "refuse: The file system does not let the save make its backup of the previous content "
    "readable to the file's owner: the file is left as it was. Save it under another name.";
const std::string kNotAsSeen =
    "refuse: Another program changed or replaced the file since it was opened or last saved: the "
    "file is left as it was. Save it under another name.";
const std::string kCannotShorten =
    "refuse: The file system does not let the save shorten the file, and the new content is "
    "shorter than the old: the file is left as it was. Save it under another name.";

TEST(SavePlan, TheWayFollowsWhatTheSaveLearnsOfTheFile) {
  struct Row {
    const char* label;
    Facts facts;
    std::string step;
  };
  // Facts that the rows of a case share: a file of one name on an SFTP share that refuses
  // setstat (it refuses to cut any file), whose replacement keeps it as it shows or cannot, the
  // owner reading the backup; at Commit, a content longer or shorter than the old.
  const Facts share{
      .names = 1, .keeps = kYes, .ownCutRefused = true, .ownerReads = kYes, .cutRefused = kYes};
  Facts noReplacement = share;
  noReplacement.keeps = kNo;
  noReplacement.ownCutRefused = false;
  const auto longer = [](Facts f) {
    f.oldLength = 100, f.newLength = 101;
    return f;
  };
  const auto sameLength = [](Facts f) {
    f.oldLength = 100, f.newLength = 100;
    return f;
  };
  // A file the program saw (File Save), of one name and of two, as far as its first comparison;
  // and the share's case so (its cut refused), at Commit.
  const Facts seenOne{.seen = true, .names = 1, .holds = kYes};
  const Facts seenTwo{.seen = true, .names = 2, .holds = kYes};
  const auto committing = [](Facts f, Known holds) {
    f.committing = true, f.holdsCommitting = holds;
    return f;
  };
  Facts seenShare = share;
  seenShare.seen = true, seenShare.holds = kYes;
  const auto shorter = [](Facts f, Known folderClosed) {
    f.oldLength = 100, f.newLength = 99, f.folderClosed = folderClosed;
    return f;
  };
  // clang-format off
  const Row rows[] = {
      {"nothing known yet", {}, "find the file"},
      {"no file at the name", {.names = 0}, "new file"},

      // A file of one name: replaced where a new file can take it as it is.
      {"one name", {.names = 1}, "try a replacement"},
      {"a replacement that keeps the file where the file system cuts it (a local disk, a plain "
       "SFTP server, FAT, a view)",
       {.names = 1, .keeps = kYes}, "replace"},
      {"the rename over it refused at Commit (SFTP without POSIX renames): written into",
       {.names = 1, .keeps = kYes, .renameRefused = true}, "make the backup"},
      {"... its backup made, the file cut",
       {.names = 1, .keeps = kYes, .renameRefused = true, .ownerReads = kYes, .cutRefused = kNo},
       "write into"},

      // Written into the file: its owner, group or mode cannot be given to a new file (a team
      // member's save of a colleague's document), or it has further names.
      {"the replacement cannot keep the file", {.names = 1, .keeps = kNo}, "make the backup"},
      {"two names", {.names = 2}, "make the backup"},
      {"the backup made", {.names = 2, .ownerReads = kYes}, "try the cut"},
      {"the file cut", {.names = 2, .ownerReads = kYes, .cutRefused = kNo}, "write into"},
      {"a backup the owner cannot read (a guest owner outside the team, the member's backup of "
       "the team's group; a member's backup of his own group)",
       {.names = 1, .keeps = kNo, .ownerReads = kNo}, kUnreadable},
      {"a backup the owner cannot read, a replacement at hand",
       {.names = 1, .keeps = kYes, .ownCutRefused = true, .ownerReads = kNo}, "replace"},

      // On an SFTP share that refuses setstat, the owner's own document whose mode, owner and
      // group a replacement keeps (0644 under the mask 022): the share refuses to cut even the
      // replacement, and the file may hold what sshfs does not show (an access list,
      // attributes, second names). Written into, the replacement kept aside.
      {"the owner's 0644 document on the share",
       {.names = 1, .keeps = kYes, .ownCutRefused = true}, "make the backup"},
      {"... her backup made", {.names = 1, .keeps = kYes, .ownCutRefused = true,
                               .ownerReads = kYes}, "try the cut"},
      {"... the cut refused", share, "write over"},
      {"... a longer content at Commit", longer(share), "write over"},
      {"... a content of the same length at Commit", sameLength(share), "write over"},
      {"... a shorter one: is the folder closed to others?", shorter(share, kUnknown),
       "check the folder"},
      {"... in her own folder", shorter(share, kYes), "cut by its name, write over"},
      {"... in a team's folder that others may change: the replacement", shorter(share, kNo),
       "replace"},

      // The owner's document that no replacement keeps on the share: her 0640 team document in
      // her own folder without the set-group-ID bit (a new file takes her group), and under the
      // mask 077 her 0644 document (a new file takes 0600), also with two names, behind a link,
      // with an access list or attributes. She reads her own backup.
      {"her document that no replacement keeps, a longer content", longer(noReplacement),
       "write over"},
      {"... a shorter one in her own folder", shorter(noReplacement, kYes),
       "cut by its name, write over"},
      {"... a shorter one in a folder others may change (her 0664 team document under the mask "
       "022; a member's save of a colleague's): its name could be another file meanwhile",
       shorter(noReplacement, kNo), kCannotShorten},

      // Where the file system keeps no attribute by which the file names its backup (a team
      // member's save of a colleague's document through sshfs, FAT), the file names it in its
      // first bytes: it is never emptied but written over at Commit, cut through the save's
      // descriptor for a shorter content where the file system lets it.
      {"the backup named in the file's first bytes: may the file be cut?",
       {.names = 1, .keeps = kNo, .ownerReads = kYes, .markedInHead = true}, "try the cut"},
      {"... it may", {.names = 1, .keeps = kNo, .ownerReads = kYes, .markedInHead = true,
                      .cutRefused = kNo}, "write over"},
      {"... a shorter content at Commit",
       shorter({.names = 1, .keeps = kNo, .ownerReads = kYes, .markedInHead = true,
                .cutRefused = kNo}, kUnknown),
       "write over"},
      {"... the cut refused, a shorter content in a folder others may change",
       shorter({.names = 1, .keeps = kNo, .ownerReads = kYes, .markedInHead = true,
                .cutRefused = kYes}, kNo),
       kCannotShorten},

      // The rename of the replacement refused at Commit, and the cut too.
      {"the rename refused and the cut, a shorter content in a closed folder",
       shorter({.names = 1, .keeps = kYes, .renameRefused = true, .ownerReads = kYes,
                .cutRefused = kYes}, kYes),
       "cut by its name, write over"},
      {"... in a folder others may change",
       shorter({.names = 1, .keeps = kYes, .renameRefused = true, .ownerReads = kYes,
                .cutRefused = kYes}, kNo),
       kCannotShorten},

      // A file the program saw (a document's File Save): the file at the name is compared with
      // what it saw, read to its end, before anything changes, and again at Commit just before
      // the new content takes its place (renamed over it, or written over it); a file written
      // into after its cut was compared as it was backed up. Where it does not hold what the
      // program saw (a colleague saved it meanwhile), the save refuses.
      {"a file the program saw: compared first", {.seen = true, .names = 1}, "compare the content"},
      {"... it holds what the program saw (also a copy of those bytes renamed there)", seenOne,
       "try a replacement"},
      {"... a colleague saved it since", {.seen = true, .names = 1, .holds = kNo}, kNotAsSeen},
      {"... replaced, at Commit: compared again",
       committing({.seen = true, .names = 1, .holds = kYes, .keeps = kYes}, kUnknown),
       "compare the content"},
      {"... still as the program saw it",
       committing({.seen = true, .names = 1, .holds = kYes, .keeps = kYes}, kYes), "replace"},
      {"... another saved it meanwhile",
       committing({.seen = true, .names = 1, .holds = kYes, .keeps = kYes}, kNo), kNotAsSeen},
      {"two names, seen: compared first", {.seen = true, .names = 2}, "compare the content"},
      {"... holding what the program saw", seenTwo, "make the backup"},
      {"... whose backup holds another's content (compared as it was copied)",
       {.seen = true, .names = 2, .holds = kNo, .ownerReads = kYes}, kNotAsSeen},
      {"... backed up and cut, at Commit: not compared again",
       committing({.seen = true, .names = 2, .holds = kYes, .ownerReads = kYes,
                   .cutRefused = kNo}, kUnknown),
       "write into"},
      {"on the share, seen, at Commit: compared before it is written over",
       committing(seenShare, kUnknown), "compare the content"},
      {"... still as the program saw it", committing(seenShare, kYes), "write over"},
      {"... a colleague's save through another mount meanwhile", committing(seenShare, kNo),
       kNotAsSeen},
      {"... a shorter content in her own folder, compared",
       shorter(committing(seenShare, kYes), kYes), "cut by its name, write over"},
      {"no file at the name any more, seen: a new file", {.seen = true, .names = 0}, "new file"},

      // Save As over a file the user chose to replace (nothing seen of it): its content is never
      // compared, at Commit neither, and each way puts the new content in place.
      {"Save As over a file, at Commit: replaced",
       committing({.names = 1, .keeps = kYes}, kUnknown), "replace"},
      {"... written into (two names)",
       committing({.names = 2, .ownerReads = kYes, .cutRefused = kNo}, kUnknown), "write into"},
      {"... the rename refused at Commit: written into",
       committing({.names = 1, .keeps = kYes, .renameRefused = true, .ownerReads = kYes,
                   .cutRefused = kNo}, kUnknown),
       "write into"},
      {"... on the share, written over", committing(longer(share), kUnknown), "write over"},
      {"... a shorter content in her own folder", committing(shorter(share, kYes), kUnknown),
       "cut by its name, write over"},
      {"... in a folder others may change: the replacement",
       committing(shorter(share, kNo), kUnknown), "replace"},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.label);
    const SavePlan plan = Told(row.facts);
    EXPECT_EQ(Shown(plan), row.step);
    EXPECT_EQ(plan.Refusal() != nullptr, plan.Next() == SaveStep::Refuse);
  }
}

}  // namespace
}  // namespace save_plan_test
