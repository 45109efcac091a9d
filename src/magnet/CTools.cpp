#include "magnet/CTools.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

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
  if (n <= 0) return {};
  const std::string path(buf.data(), static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}
