// Work done as an ordinary user, for tests of files a user cannot read: root reads every file,
// whatever its mode, so a closed folder stops only an ordinary user. Where the tests run as
// root (CI), the work runs as a system user other than root (daemon, bin, sys or nobody).
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

// An ordinary user the tests may become: this process's own where it is not root.
struct OrdinaryUser {
  uid_t uid = 0;
  gid_t gid = 0;
};
// Such a user who owns `folder` (made over to them where the tests run as root) and can reach
// it; or nothing, with `why` set, where there is none (no such user, a folder above not open to
// them).
std::optional<OrdinaryUser> OrdinaryUserOf(const std::string& folder, std::string& why);

// Runs `work` in a child process as `user` and returns the text it gave back; nothing where the
// child could not become the user or did not end by itself.
std::optional<std::string> RunAsOrdinaryUser(const OrdinaryUser& user,
                                             const std::function<std::string()>& work);
