// Work done where /proc is not mounted, as in a chroot or a sandbox without it: in a child
// process in a mount namespace of its own whose /proc is an empty folder. As root; as an
// ordinary user in a user namespace of his own (this user mapped to himself) where the system
// gives an ordinary user one. And work done under a private /tmp of another user's.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A private /tmp of another user's, as his session may have one (a tmpfs of his, mode 1777), to
// cover /tmp with in a mount namespace of a child process's own: no place there counts for the
// print's private folders (print/PrintFolder.h) but the runtime folder. The entries the real
// /tmp has when it is made stay where they were, each bound to its name there, so that the
// tests' folders, sockets and programs in it are still reached. Made in the parent; covered in the
// child, by system calls alone, so that the child of a process with threads may cover it before it
// runs another program (QProcess's child modifier).
class OtherUsersTmp {
 public:
  // His tmpfs, and the entries of /tmp as they are now.
  explicit OtherUsersTmp(uid_t owner);
  // One of a system user's (SystemUsers), where the tests run as root, who alone may give /tmp
  // to another user; nothing, with `whyNot` set, where they do not or there is none.
  static std::optional<OtherUsersTmp> OfASystemUser(std::string& whyNot);
  // Enters a mount namespace of its own, where nothing mounted reaches the parent's, and covers
  // /tmp there: whether it did. As root.
  bool Cover() const;

 private:
  struct Entry {
    std::string from, to;  // the entry of the real /tmp, and its name under his
    bool bFolder;
  };
  std::string m_options;  // his tmpfs's
  std::vector<Entry> m_entries;
};

// Runs `work` there and returns the text it gave back. Nothing where the child failed; nothing,
// with `whyNot` set, where no such namespace can be had (a test skips then, with that reason).
// With `pTmp`, /tmp is covered so there too (as root alone: `whyNot` says so otherwise).
std::optional<std::string> TextWithoutProc(const std::function<std::string()>& work,
                                           std::string& whyNot,
                                           const OtherUsersTmp* pTmp = nullptr);

// Enters a user namespace of this process's own, which maps this user (an ordinary one) to
// himself alone, and a mount namespace of its own: root and every other user show there as one,
// the overflow user (nobody). In a process of one thread (the system makes a user namespace for
// no other). Empty, or why not.
std::string EnterOwnUserNamespace();
