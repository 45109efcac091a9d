// Work done as another user in a child process. Root reads every file, whatever its mode, so a
// closed folder stops only an ordinary user: where the tests run as root (CI), such work runs as
// a system user other than root (daemon, bin, sys or nobody). The document save tests run saves
// as the members of a team (several users, a shared group) the same way.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// An ordinary user the tests may become: this process's own where it is not root.
struct OrdinaryUser {
  uid_t uid = 0;
  gid_t gid = 0;
};
// The users other than root that the system has of daemon, bin, sys and nobody, in that order:
// those a test run as root may become.
std::vector<OrdinaryUser> SystemUsers();
// Such a user who owns `folder` (made over to them where the tests run as root) and can reach
// it; or nothing, with `why` set, where there is none (no such user, a folder above not open to
// them).
std::optional<OrdinaryUser> OrdinaryUserOf(const std::string& folder, std::string& why);

// Runs `work` in a child process as `user` and returns the text it gave back; nothing where the
// child could not become the user or did not end by itself.
std::optional<std::string> RunAsOrdinaryUser(const OrdinaryUser& user,
                                             const std::function<std::string()>& work);
// The same as the user `uid` with the groups `groups` (its own first), or as this process is
// where `uid` is its own (StartAs).
std::optional<std::string> TextAs(uid_t uid, const std::vector<gid_t>& groups,
                                  const std::function<std::string()>& work);

// Starts `work` in a child process as the user `uid` with the groups `groups` (its own first),
// or as this process is where `uid` is its own: the child's id, or -1. The child exits with 0
// where `work` returned true, 1 where false, 2 where it could not become the user (or with any
// status `work` exits with itself).
pid_t StartAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work);
// Waits for the child `pid` to end: its exit status, -1 where it did not exit (a signal) or
// `pid` is -1.
int ExitOf(pid_t pid);
// Waits for the child `pid` to end, at most `limit` (a child still running then is killed): its
// exit status as ExitOf gives it, -1 where it did not end in time.
int EndOf(pid_t pid, std::chrono::milliseconds limit);
// StartAs, then ExitOf.
int RunAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work);
// Whether `work` returned true there.
bool AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work);

// What a child process writes to the descriptor `out` that `start(out)` gives it (start forks
// the child and returns its id), once it has ended with exit status 0; nothing where it could
// not start, failed or ended otherwise. `out` is closed on exec: a program the child runs
// writes to it as its standard output, so that a daemon it leaves behind (a FUSE mount) keeps
// no copy of it open.
std::optional<std::string> OutputOfChild(const std::function<pid_t(int out)>& start);
