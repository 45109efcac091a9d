#include "magnet/CTools.h"

#include <errno.h>  // program_invocation_name
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kSettingsLevels[] = {"/Brenvato", "/VxQuelix", "/3.3"};

// The home folder: $HOME, else the password database's entry of the user.
std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* result = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir &&
      result->pw_dir[0] == '/')
    return result->pw_dir;
  return {};
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// mkdir -p; existing folders and failures are ignored.
void MakePath(const std::string& path, mode_t mode) {
  for (std::size_t pos = path.find('/', 1);; pos = path.find('/', pos + 1)) {
    const std::string part = pos == std::string::npos ? path : path.substr(0, pos);
    if (!part.empty()) ::mkdir(part.c_str(), mode);
    if (pos == std::string::npos) break;
  }
}

// `path` with every link and "." or ".." resolved, as /proc names the running executable; empty
// where it names no file.
std::string Resolved(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

// The running executable's path where /proc is not mounted (a chroot, a sandbox): the name it
// was started by (argv[0]) found as the system finds a program by it. A name with a slash is a
// path (a relative one from the current folder, which the program keeps); one without is looked
// for in the folders of PATH in order (an empty entry is the current folder; the system's
// default list where PATH is unset): the first executable file of that name.
std::string PathOfStartedName() {
  const std::string name = program_invocation_name;
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) return Resolved(name);
  std::string folders;
  if (const char* path = std::getenv("PATH")) {
    folders = path;
  } else {
    folders.resize(::confstr(_CS_PATH, nullptr, 0));
    if (!folders.empty()) ::confstr(_CS_PATH, folders.data(), folders.size());
    folders.resize(folders.empty() ? 0 : folders.size() - 1);  // less its closing zero
  }
  for (std::size_t from = 0;;) {
    const std::size_t to = std::min(folders.find(':', from), folders.size());
    const std::string folder = folders.substr(from, to - from);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return Resolved(candidate);
    if (to == folders.size()) return {};
    from = to + 1;
  }
}

}  // namespace

CString CTools::GetLocalAppDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values of XDG_DATA_HOME are invalid and ignored.
  if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg);
  const std::string home = HomeFolder();
  if (home.empty()) return {};
  return WithoutTrailingSlash(home) + "/.local/share";
}

BOOL CTools::LocalAppDataFailed() { return GetLocalAppDataFolder().empty() ? TRUE : FALSE; }

CString CTools::GetSettingsFolder() {
  std::string folder = GetLocalAppDataFolder();
  for (const char* level : kSettingsLevels) folder += level;
  return folder;
}

void CTools::CreateSettingsFolder() {
  const std::string base = GetLocalAppDataFolder();
  if (base.empty()) return;
  MakePath(base, 0700);  // the data folder is private to the user when we create it
  std::string folder = base;
  for (const char* level : kSettingsLevels) {
    folder += level;
    ::mkdir(folder.c_str(), 0777);  // the umask applies
  }
}

CString CTools::GetProgramFolder() {
  std::vector<char> buf(4096);
  const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  const std::string path =
      n > 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : PathOfStartedName();
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}
