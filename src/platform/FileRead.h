// Reading a whole file at once, with the reason why where it cannot be read. Plain C++.
//
// Only a regular file is read: a FIFO would wait for a writer for ever, a device like /dev/zero
// never ends, a folder has no content. The file is opened without waiting (O_NONBLOCK) and
// refused before anything is read where it is none. A save into the file by another program is
// waited for (a few seconds at most), so that a file half written is not read.
#pragma once

#include <cstdint>
#include <string>

#include "platform/FilePath.h"
#include "platform/FileSeen.h"
#include "platform/MessageText.h"

struct FileRead {
  enum Result {
    read,      // `bytes` holds the whole file
    missing,   // there is no such file (ENOENT): a settings file may be created
    failed,    // it exists (or its folder cannot be searched) but cannot be read
    tooLarge,  // larger than the bound: nothing (more) was kept
  };
  Result result = failed;
  std::string bytes;
  // Where read: what the program saw of the file (its content).
  FileSeen seen;
  // Where not read: the file's name and the system's reason, as the program's messages give
  // them on a line of their own ("/home/ada/x.qlx: Permission denied").
  CMessageText reason;
};

// Reads the regular file at `path` whole, at most `nMaxBytes` of it (a file that grows while
// it is read is held to the same bound).
FileRead ReadWholeFile(const FilePath& path, std::uint64_t nMaxBytes);

// The reason why a path that names no regular file (a FIFO, a device) is neither read nor saved.
inline constexpr const char* kNotARegularFile = "Not a regular file";

// The file's name and the system's reason for `error`, as FileRead::reason gives them.
CMessageText FileErrorText(const FilePath& path, int error);
