#include "platform/FileReplacement.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/Exceptions.h"

namespace {

// The file a path leads to through its links (the path itself when it is none), absolute and
// byte for byte (a name that is no UTF-8 keeps its bytes), even where the last link leads
// nowhere yet: the write then makes that file, as writing through the link would.
std::string FollowLinks(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path file = fs::absolute(path, error);
  if (error) return path;
  file = file.lexically_normal();
  for (int nDepth = 0; nDepth < 128 && fs::is_symlink(file, error); ++nDepth) {
    const fs::path target = fs::read_symlink(file, error);
    if (error) return path;
    file = (file.parent_path() / target).lexically_normal();  // an absolute target replaces it
  }
  return fs::is_symlink(file, error) ? path : file.string();
}

// A name for the temporary file beside `final`: its name (cut to leave room for the suffix
// within the 255 bytes a name may take, never inside a character), a dot and six random letters.
std::string TemporaryName(const std::string& final) {
  const std::size_t nSlash = final.rfind('/');
  std::string name = final.substr(nSlash + 1);
  if (name.size() > 248) {
    std::size_t n = 248;
    while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
    name.resize(n);
  }
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string suffix = ".";
  for (int i = 0; i < 6; ++i) suffix += kLetters[QRandomGenerator::global()->bounded(62)];
  return final.substr(0, nSlash + 1) + name + suffix;
}

}  // namespace

CFileReplacement::CFileReplacement(const FilePath& target) : m_final(FollowLinks(target.Bytes())) {
  // An existing file that gives no write permission stays as it is, whoever runs the program.
  struct stat st {};
  if (::stat(m_final.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) throw SaveFailure(SystemErrorText(EISDIR));
    if (!S_ISREG(st.st_mode)) throw SaveFailure("Not a regular file");
    if ((st.st_mode & 0222) == 0) throw SaveFailure(SystemErrorText(EACCES), CFileException::accessDenied);
    if (::access(m_final.c_str(), W_OK) != 0)
      throw SaveFailure(SystemErrorText(errno), CFileException::accessDenied);
    m_bExisting = true;
    m_nMode = st.st_mode & 07777;
  }
  // A folder that cannot be written (or a read-only file system) refuses for want of permission.
  std::error_code error;
  const std::string folder = std::filesystem::absolute(m_final, error).parent_path().string();
  if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    throw SaveFailure(SystemErrorText(errno), CFileException::accessDenied);
  // Made exclusively, with the mode a new file gets (the user's mask applies).
  for (int nTry = 0; nTry < 100 && m_fd < 0; ++nTry) {
    m_temporary = TemporaryName(m_final);
    m_fd = ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  if (m_fd < 0) {
    const int error = errno;
    m_temporary.clear();
    throw SaveFailure(SystemErrorText(error));
  }
}

CFileReplacement::~CFileReplacement() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_bCommitted && !m_temporary.empty()) ::unlink(m_temporary.c_str());
}

void CFileReplacement::Fail(int error) {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  ::unlink(m_temporary.c_str());
  m_temporary.clear();
  throw SaveFailure(SystemErrorText(error));
}

void CFileReplacement::Commit() {
  if (::fsync(m_fd) != 0) Fail(errno);
  if (m_bExisting && ::fchmod(m_fd, static_cast<mode_t>(m_nMode)) != 0) Fail(errno);
  const int fd = m_fd;
  m_fd = -1;
  if (::close(fd) != 0) Fail(errno);
  if (::rename(m_temporary.c_str(), m_final.c_str()) != 0) Fail(errno);
  m_bCommitted = true;
}
