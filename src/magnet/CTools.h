// CTools: the user's settings folder and the folder of the running executable.
//
// The local application-data folder is the XDG data folder: $XDG_DATA_HOME when it is set to
// an absolute path, otherwise $HOME/.local/share (the home folder from the password database
// when HOME is unset). The settings folder is that folder + "/Brenvato/VxQuelix/3.3".
// Paths are native (bytes as the file system takes them) and use "/" as the separator; a
// file in a folder is folder + "/" + name. Stateless: construct one on the stack.
#pragma once

#include "platform/Types.h"

class CTools {
 public:
  CTools() = default;
  virtual ~CTools() = default;

  // The local application-data folder without a trailing separator; empty when
  // LocalAppDataFailed is TRUE.
  CString GetLocalAppDataFolder();
  // TRUE when no local application-data folder can be found (no usable XDG_DATA_HOME and no
  // home folder), FALSE otherwise.
  BOOL LocalAppDataFailed();
  // The local application-data folder + "/Brenvato/VxQuelix/3.3", without a trailing separator.
  CString GetSettingsFolder();
  // Creates the settings folder one level at a time ("/Brenvato", "/Brenvato/VxQuelix",
  // "/Brenvato/VxQuelix/3.3"); a missing local application-data folder is created first (on a
  // fresh account ~/.local/share may not exist yet). Levels that exist are left as they are;
  // failures are ignored (they show up when the settings file cannot be opened).
  void CreateSettingsFolder();
  // The folder of the running executable, ending with "/": as /proc names the executable, or
  // where /proc is not mounted, as the name the program was started by leads to it (see the
  // .cpp); empty when it cannot be found.
  CString GetProgramFolder();
};
