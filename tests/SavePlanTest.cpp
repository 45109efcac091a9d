// The way a save puts a file's new content in place (platform/SavePlan.h), as one table: the
// facts the save has learnt of the file so far, and what the plan says to do next. Rows follow a
// save as it learns more; a later row of the same case adds what the step before found.
#include <gtest/gtest.h>

#include <string>

#include "platform/SavePlan.h"

// (The file's names stand in a namespace of its own: test files compile several to a unit.)
namespace save_plan_test {
namespace {

enum Known { kUnknown, kNo, kYes };

// What the save has learnt (the plan is told each fact known).
struct Facts {
  int names = -1;               // the file's names: 0 none; -1 not looked for yet
  Known keeps = kUnknown;       // the replacement took the file's owner, group, mode, attributes
  bool renameRefused = false;   // the file system refused the replacement's rename over the file
  Known readable = kUnknown;    // the backup is one those the read rule asks read
  Known cutRefused = kUnknown;  // the file system refused to cut the file
  off_t oldLength = -1, newLength = -1;  // at Commit, where written over; -1: not known yet
};

SavePlan Told(const Facts& f) {
  SavePlan plan;
  if (f.names >= 0) plan.File(f.names > 0, static_cast<nlink_t>(f.names));
  if (f.keeps != kUnknown) plan.Replacement(f.keeps == kYes);
  if (f.renameRefused) plan.RenameRefused();
  if (f.readable != kUnknown) plan.Backup(f.readable == kYes);
  if (f.cutRefused != kUnknown) plan.Cut(f.cutRefused == kYes);
  if (f.oldLength >= 0) plan.Lengths(f.oldLength, f.newLength);
  return plan;
}

// What the plan says, as the table writes it; a refusal with its reason.
std::string Shown(const SavePlan& plan) {
  switch (plan.Next()) {
    case SaveStep::FindFile: return "find the file";
    case SaveStep::TryReplacement: return "try a replacement";
    case SaveStep::MakeBackup: return "make the backup";
    case SaveStep::TryCut: return "try the cut";
    case SaveStep::NewFile: return "new file";
    case SaveStep::Replace: return "replace";
    case SaveStep::WriteInto: return "write into";
    case SaveStep::WriteOver: return "write over";
    case SaveStep::Refuse: return std::string("refuse: ") + plan.Refusal();
  }
  return "(no step)";
}

const std::string kUnreadable =
    "refuse: The file system does not let the save make its backup of the previous content "
    "readable to those who may read the file: the file is left as it was. Save it under another "
    "name.";
const std::string kCannotShorten =
    "refuse: The file system does not let the save shorten the file, and the new content is "
    "shorter than the old: the file is left as it was. Save it under another name.";

TEST(SavePlan, TheWayFollowsWhatTheSaveLearnsOfTheFile) {
  struct Row {
    const char* label;
    Facts facts;
    std::string step;
  };
  // clang-format off
  const Row rows[] = {
      {"nothing known yet", {}, "find the file"},
      {"no file at the name", {.names = 0}, "new file"},

      // A file of one name: replaced where a new file can take it as it is.
      {"one name", {.names = 1}, "try a replacement"},
      {"one name, the replacement keeps the file (a local disk, a plain SFTP server, FAT)",
       {.names = 1, .keeps = kYes}, "replace"},
      {"the rename over it refused at Commit (SFTP without POSIX renames): written into",
       {.names = 1, .keeps = kYes, .renameRefused = true}, "make the backup"},
      {"... its backup made, the file cut",
       {.names = 1, .keeps = kYes, .renameRefused = true, .readable = kYes, .cutRefused = kNo},
       "write into"},

      // Written into the file: its owner, group or mode cannot be given to a new file (another
      // user's document saved by a team member), or it has further names.
      {"the replacement cannot keep the file", {.names = 1, .keeps = kNo}, "make the backup"},
      {"two names", {.names = 2}, "make the backup"},
      {"a backup its readers cannot read", {.names = 2, .readable = kNo}, kUnreadable},
      {"the backup made", {.names = 2, .readable = kYes}, "try the cut"},
      {"the file cut", {.names = 2, .readable = kYes, .cutRefused = kNo}, "write into"},

      // The file system refuses to cut the file (an SFTP server that refuses setstat): the new
      // content goes over the old at Commit, where it is at least as long.
      {"the cut refused", {.names = 1, .keeps = kNo, .readable = kYes, .cutRefused = kYes},
       "write over"},
      {"... a longer content at Commit",
       {.names = 1, .keeps = kNo, .readable = kYes, .cutRefused = kYes, .oldLength = 100,
        .newLength = 101},
       "write over"},
      {"... as long",
       {.names = 1, .keeps = kNo, .readable = kYes, .cutRefused = kYes, .oldLength = 100,
        .newLength = 100},
       "write over"},
      {"... shorter",
       {.names = 1, .keeps = kNo, .readable = kYes, .cutRefused = kYes, .oldLength = 100,
        .newLength = 99},
       kCannotShorten},
      {"the rename refused and the cut too, a shorter content",
       {.names = 1, .keeps = kYes, .renameRefused = true, .readable = kYes, .cutRefused = kYes,
        .oldLength = 100, .newLength = 0},
       kCannotShorten},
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
