#include "platform/Profile.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVariant>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/Cp1252.h"
#include "platform/Exceptions.h"
#include "platform/FileRead.h"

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

BOOL CRecentFileList::ReadList(CMessageText* pReason) {
  m_paths.clear();
  // The toolkit takes a profile it cannot reach (its folder closed) for one not yet written,
  // and one that is no regular file for an empty one, or waits at a FIFO: the file is tried
  // first.
  constexpr std::uint64_t kMaxBytes = std::uint64_t{1} << 24;  // far beyond any profile
  const FilePath file(GetProfileFilePath());
  const FileRead tried = ReadWholeFile(file, kMaxBytes);
  if (tried.result != FileRead::read && tried.result != FileRead::missing) {
    if (pReason != nullptr) *pReason = tried.reason;
    return FALSE;
  }
  const QSettings settings = OpenProfile();
  if (settings.status() != QSettings::NoError) {
    if (pReason != nullptr) *pReason = CMessageText::Name(file) + ": Unexpected file format";
    return FALSE;
  }
  for (int i = 0; i < m_nSize; ++i) {
    // A path whose bytes are no UTF-8 is stored as bytes, every other as text (as the list of
    // earlier versions holds them all).
    const QVariant value = settings.value(RecentKey(i));
    const QByteArray path = value.typeId() == QMetaType::QByteArray ? value.toByteArray()
                                                                     : value.toString().toUtf8();
    if (path.isEmpty()) continue;
    FilePath p(std::string(path.constData(), static_cast<std::size_t>(path.size())));
    if (std::find(m_paths.begin(), m_paths.end(), p) == m_paths.end())
      m_paths.push_back(std::move(p));
  }
  return TRUE;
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
  CRecentFileList stored(m_nSize);
  const bool bRead = stored.ReadList() != FALSE;
  if (bRead) m_paths = stored.m_paths;
  Add(path);
  return bRead && WriteList();
}

BOOL CRecentFileList::RemoveAndWrite(int index) {
  if (index < 0 || index >= GetCount()) return FALSE;
  const FilePath path = m_paths[static_cast<std::size_t>(index)];
  CRecentFileList stored(m_nSize);
  const bool bRead = stored.ReadList() != FALSE;
  if (bRead) m_paths = stored.m_paths;
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  return bRead && WriteList();
}

const FilePath& CRecentFileList::operator[](int index) const {
  if (index < 0 || index >= GetCount()) throw CInvalidArgException();
  return m_paths[static_cast<std::size_t>(index)];
}
