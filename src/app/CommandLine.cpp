#include "app/CommandLine.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The switch's name in lower case without its dashes; empty for a path.
std::string SwitchName(const std::string& arg) {
  if (arg.size() < 2 || arg[0] != '-') return std::string();
  std::string s = arg.substr(arg[1] == '-' ? 2 : 1);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The path made absolute against the current folder and cleaned of "." and ".." steps and of
// repeated separators, byte for byte (a name that is no UTF-8 keeps its bytes), naming what the
// system opens for it: a ".." step after a link goes back from the folder the link leads to (its
// path in place of the link's), and stays where the link leads nowhere; after any other name it
// drops that name.
std::string Absolute(const std::string& path) {
  std::string absolute = path;
  if (path.empty() || path.front() != '/') {
    std::error_code error;
    const std::string current = std::filesystem::current_path(error).string();
    if (!error) absolute = current + "/" + path;
  }
  std::string clean;  // without the root's "/"; each name follows a "/"
  std::size_t nFrom = 0;
  while (nFrom <= absolute.size()) {
    std::size_t nTo = absolute.find('/', nFrom);
    if (nTo == std::string::npos) nTo = absolute.size();
    const std::string name = absolute.substr(nFrom, nTo - nFrom);
    nFrom = nTo + 1;
    if (name.empty() || name == ".") continue;
    if (name == ".." && !clean.empty() && !clean.ends_with("/..")) {
      struct stat st {};
      if (::lstat(clean.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* real = ::realpath(clean.c_str(), nullptr);
        if (real == nullptr) {
          clean += "/..";
          continue;
        }
        clean = real;
        std::free(real);
      }
      clean.resize(clean.rfind('/'));  // the root's parent is the root
      continue;
    }
    if (name == ".." && clean.empty()) continue;
    clean += "/" + name;
  }
  return clean.empty() ? "/" : clean;
}

}  // namespace

CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args) {
  CCommandLineInfo info;
  std::vector<std::string> params;  // the arguments that are no switch, in order
  bool bPrint = false, bPrintTo = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string name = SwitchName(arg);
    if (arg.empty()) continue;
    if (name.empty()) {
      params.push_back(arg);
    } else if (name == "p") {
      bPrint = true;
    } else if (name == "pt") {
      bPrintTo = true;
    } else if (name == "register" || name == "regserver") {
      info.m_nShellCommand = CCommandLineInfo::AppRegister;
    } else if (name == "unregister" || name == "unregserver") {
      info.m_nShellCommand = CCommandLineInfo::AppUnregister;
    } else if (name == "embedding" || name == "automation") {
      info.m_bShowSplash = false;
    }
  }
  const bool bRegistration = info.m_nShellCommand == CCommandLineInfo::AppRegister ||
                             info.m_nShellCommand == CCommandLineInfo::AppUnregister;
  if (!bRegistration && !params.empty()) {
    info.m_strFileName = FilePath(Absolute(params[0]));
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    if (bPrintTo && params.size() >= 2) {
      info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
      info.m_strPrinterName = params[1];
    } else if (bPrint || bPrintTo) {
      info.m_nShellCommand = CCommandLineInfo::FilePrint;
    }
  }
  if (info.RunsWithoutAWindow()) info.m_bShowSplash = false;
  return info;
}

bool CCommandLineInfo::RunsWithoutAWindow() const {
  switch (m_nShellCommand) {
    case FilePrint:
    case FilePrintTo:
    case AppRegister:
    case AppUnregister: return true;
    case FileNew:
    case FileOpen: return false;
  }
  return false;
}
