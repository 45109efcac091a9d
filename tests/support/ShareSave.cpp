/*
 * Holds a save at a chosen call while the test acts: the hook sends a byte down one pipe and
 * blocks on a second until a helper thread has run the move and answered.
 */
#include "support/ShareSave.h"

#include <cstring>
#include <thread>

std::string SaveHeldAt(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                       const std::vector<gid_t>& groups, const std::string& groupFile,
                       const char* call, const std::function<void()>& move) {
  return SaveHeldWhere(
      doc, ui, path, uid, groups, groupFile,
      [&](const char* what) { return std::strcmp(what, call) == 0; }, move);
}

std::string SaveHeldWhere(CQuelix2EDoc& doc, ScriptedUi& ui, const std::string& path, uid_t uid,
                          const std::vector<gid_t>& groups, const std::string& groupFile,
                          const std::function<bool(const char*)>& holdAt,
                          const std::function<void()>& move) {
  return HeldWhere(
      [&](const FileChangeHook& hook) {
        return SaveAs(doc, ui, path, uid, groups, hook, groupFile);
      },
      holdAt, move);
}

std::string HeldWhere(const std::function<std::string(const FileChangeHook&)>& save,
                      const std::function<bool(const char*)>& holdAt,
                      const std::function<void()>& move) {
  int held[2], go[2];
  if (::pipe(held) != 0) return "(no pipe)";
  if (::pipe(go) != 0) return "(no pipe)";
  // Pipes also reach a hook running in a forked child, where this thread does not exist and
  // captured variables are copies.
  std::thread mover([&] {
    char c = 0;
    if (::read(held[0], &c, 1) == 1) move();
    (void)!::write(go[1], "g", 1);
  });
  bool bHeld = false;
  const std::string said = save([&](const char* what) {
    // Only the first match holds: the thread answers once, so a second wait would never end.
    if (!bHeld && holdAt(what)) {
      bHeld = true;
      char c = 'h';
      (void)!::write(held[1], &c, 1);
      (void)!::read(go[0], &c, 1);
    }
    // The held call gets the same answer as the others, so holding only delays it.
    return FileChange::make;
  });
  ::close(held[1]);  // the mover goes on where the save never held
  mover.join();
  for (const int fd : {held[0], go[0], go[1]}) ::close(fd);
  return said;
}
