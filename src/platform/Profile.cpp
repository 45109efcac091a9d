#include "platform/Profile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/Cp1252.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"
#include "platform/MessageBox.h"

namespace {

// The profile's path as the toolkit names the user's INI file, found without opening it.
QString ProfilePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QLatin1Char('/') + QString::fromLatin1(kProfileOrganisation) + QLatin1Char('/') +
         QString::fromLatin1(kProfileApplication) + QStringLiteral(".ini");
}

// Whether the toolkit may open the profile. It reads whatever stands at the name as it opens
// it, and at a FIFO waits for a writer for ever: it is left only a regular file, or none (or
// one it cannot reach, which it neither reads nor writes). Anything else holds no settings.
bool ProfileOpenable() {
  struct stat st {};
  return ::stat(ProfilePath().toUtf8().constData(), &st) != 0 || S_ISREG(st.st_mode);
}

QSettings OpenProfile() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope,
                   QString::fromLatin1(kProfileOrganisation),
                   QString::fromLatin1(kProfileApplication));
}

QString Key(const CString& section, const CString& entry) {
  return Cp1252ToQString(section) + QLatin1Char('/') + Cp1252ToQString(entry);
}

BOOL Store(const QString& key, const QVariant& value) {
  if (!ProfileOpenable()) return FALSE;
  QSettings settings = OpenProfile();
  settings.setValue(key, value);
  settings.sync();
  return settings.status() == QSettings::NoError ? TRUE : FALSE;
}

// Why the toolkit could not write the profile, as far as the system tells: the profile's name
// and the reason where the file cannot be opened for writing (or, where there is none, its
// folder cannot be written: a read-only home), else the name alone (the toolkit keeps the
// reason of a later step, such as a rename over the file that the file system refuses).
CMessageText ProfileWriteRefusal() {
  const FilePath file(GetProfileFilePath());
  const int fd = ::open(file.CStr(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  int error = fd >= 0 ? 0 : errno;
  if (fd >= 0) ::close(fd);
  if (error == ENOENT) {
    const QByteArray folder = QFileInfo(ProfilePath()).path().toUtf8();
    error = ::access(folder.constData(), W_OK) == 0 ? 0 : errno;
  }
  return error != 0 ? FileErrorText(file, error) : CMessageText::Name(file);
}

constexpr const char* kRecentSection = "Recent File List";

QString RecentKey(int i) {
  return QString::fromLatin1(kRecentSection) + QStringLiteral("/File") + QString::number(i + 1);
}

}  // namespace

CString GetProfileString(const CString& section, const CString& entry, const CString& def) {
  if (!ProfileOpenable()) return def;
  const QSettings settings = OpenProfile();
  const QVariant v = settings.value(Key(section, entry));
  return v.isValid() ? QStringToCp1252(v.toString()) : def;
}

BOOL WriteProfileString(const CString& section, const CString& entry, const CString& value) {
  return Store(Key(section, entry), Cp1252ToQString(value));
}

int GetProfileInt(const CString& section, const CString& entry, int def) {
  if (!ProfileOpenable()) return def;
  const QSettings settings = OpenProfile();
  const QVariant v = settings.value(Key(section, entry));
  if (!v.isValid()) return def;
  bool ok = false;
  const int n = v.toString().trimmed().toInt(&ok);
  return ok ? n : def;
}

BOOL WriteProfileInt(const CString& section, const CString& entry, int value) {
  return Store(Key(section, entry), QString::number(value));
}

std::string GetProfileFilePath() {
  const QByteArray path = ProfilePath().toUtf8();
  return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

CRecentFileList::CRecentFileList(int size) : m_nSize(std::max(size, 0)) {}

BOOL CRecentFileList::ReadList() {
  m_paths.clear();
  std::vector<FilePath> stored;
  if (!ReadStored(stored)) return FALSE;
  m_paths = std::move(stored);
  return TRUE;
}

bool CRecentFileList::ReadStored(std::vector<FilePath>& paths) {
  // The toolkit takes a profile it cannot reach (its folder closed) for one not yet written,
  // and one that is no regular file for an empty one, or waits at a FIFO: the file is tried
  // first.
  const FilePath file(GetProfileFilePath());
  if (COwnFile::Kept(m_profile.Read(file).result)) return false;
  const QSettings settings = OpenProfile();
  // (An access error here is the toolkit's, which keeps what it could not write for the next
  // use of the profile in the process and tries again: the file was read.)
  if (settings.status() == QSettings::FormatError) {
    m_profile.SayNotRead(CMessageText::Name(file) + ": Unexpected file format");
    return false;
  }
  paths.clear();
  for (int i = 0; i < m_nSize; ++i) {
    // A path whose bytes are no UTF-8 is stored as bytes, every other as text (as the list of
    // earlier versions holds them all).
    const QVariant value = settings.value(RecentKey(i));
    const QByteArray path =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    if (path.isEmpty()) continue;
    FilePath p(std::string(path.constData(), static_cast<std::size_t>(path.size())));
    if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(std::move(p));
  }
  return true;
}

BOOL CRecentFileList::WriteList() const {
  if (!ProfileOpenable()) return FALSE;
  QSettings settings = OpenProfile();
  for (int i = 0; i < m_nSize; ++i) {
    if (i < GetCount()) {
      const FilePath& path = m_paths[static_cast<std::size_t>(i)];
      if (path.IsText())
        settings.setValue(RecentKey(i), QString::fromStdString(path.Bytes()));
      else
        // No text holds it: its bytes.
        settings.setValue(RecentKey(i), QByteArray::fromStdString(path.Bytes()));
    } else {
      settings.remove(RecentKey(i));
    }
  }
  settings.sync();
  return settings.status() == QSettings::NoError ? TRUE : FALSE;
}

void CRecentFileList::Add(const FilePath& path) {
  if (path.Empty() || m_nSize == 0) return;
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  m_paths.insert(m_paths.begin(), path);
  if (GetCount() > m_nSize) m_paths.resize(static_cast<std::size_t>(m_nSize));
}

void CRecentFileList::Remove(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_paths.erase(m_paths.begin() + index);
}

BOOL CRecentFileList::AddAndWrite(const FilePath& path) {
  const bool bRead = TakeStored();
  Add(path);
  return bRead && Written();
}

BOOL CRecentFileList::RemoveAndWrite(int index) {
  if (index < 0 || index >= GetCount()) return FALSE;
  const FilePath path = m_paths[static_cast<std::size_t>(index)];
  const bool bRead = TakeStored();
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  return bRead && Written();
}

bool CRecentFileList::TakeStored() {
  std::vector<FilePath> stored;
  if (!ReadStored(stored)) return false;
  if (!m_bUnsaved) m_paths = std::move(stored);
  return true;
}

bool CRecentFileList::Written() {
  m_bUnsaved = !WriteList();
  if (m_bUnsaved && !m_bNotSavedSaid) {
    m_bNotSavedSaid = true;
    AfxMessageBox(FailureText(kListNotSaved, ProfileWriteRefusal()), MB_OK | MB_ICONEXCLAMATION);
  }
  return !m_bUnsaved;
}

const FilePath& CRecentFileList::operator[](int index) const {
  if (index < 0 || index >= GetCount()) throw CInvalidArgException();
  return m_paths[static_cast<std::size_t>(index)];
}
