// Whether a file a save holds open is the file its name shows: what a save confirms before it
// writes into a file or copies it (FileReplacement.h). Where the system opens a path itself the
// two are one as it opens them, and the file may be renamed away later. Through a share whose
// server opens the path by itself (SFTP through sshfs), the server follows a link that another
// program puts at the name as it opens it, and the file system numbers files by their names and
// answers a question about the open file with what it last learnt of the name (sshfs asks the
// server about the name along with each open): so the attributes tell only where the name
// showed a link then, and the content, read through what is open and by the name, tells the
// rest. Plain POSIX.
#pragma once

#include <optional>
#include <string>

// Whether the file open as `fd` is a regular file that the name `name` in the folder `folder`
// shows, with the same type, owner, group, permission bits, size and number, each asked of the
// file system anew (not from this system's cache): the check right after an open.
bool ShowsAsTheFileAtName(int fd, int folder, const std::string& name);

// ShowsAsTheFileAtName, and where the file system keeps no lasting identity (FileSeen.h), also
// the whole content read through `fd` (open for reading; else false there) as long as the name
// shows and the same as the content read by the name, the name asked again after that reading:
// the check before a save writes into the file or copies it. Where `kept` is given, it takes
// what was read through `fd` as ReadBack keeps it (ContentWrite.h), for a copy: none where
// nothing was read.
bool IsTheFileAtName(int fd, int folder, const std::string& name,
                     std::optional<std::string>* kept = nullptr);
