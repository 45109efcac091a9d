// Work done where /proc is not mounted, as in a chroot or a sandbox without it: in a child
// process in a mount namespace of its own whose /proc is an empty folder. As root; as an
// ordinary user in a user namespace of his own (this user mapped to himself) where the system
// gives an ordinary user one.
#pragma once

#include <functional>
#include <optional>
#include <string>

// Runs `work` there and returns the text it gave back. Nothing where the child failed; nothing,
// with `whyNot` set, where no such namespace can be had (a test skips then, with that reason).
std::optional<std::string> TextWithoutProc(const std::function<std::string()>& work,
                                           std::string& whyNot);

// Enters a user namespace of this process's own, which maps this user (an ordinary one) to
// himself alone, and a mount namespace of its own: root and every other user show there as one,
// the overflow user (nobody). In a process of one thread (the system makes a user namespace for
// no other). Empty, or why not.
std::string EnterOwnUserNamespace();
