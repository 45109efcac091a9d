/*
 * Shows a path's bytes as text and splits or joins paths at '/', by string work alone.
 */
#include "platform/FilePath.h"

#include <QByteArray>
#include <QString>

std::string FilePath::Shown() const {
  // The toolkit's decoding, as the window title and the pages' drawing take a path.
  const QByteArray text =
      QString::fromUtf8(m_bytes.data(), static_cast<qsizetype>(m_bytes.size())).toUtf8();
  return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

FilePath FilePath::OfText(const QString& text) { return FilePath(text.toStdString()); }

// Shown() turns a byte that is no UTF-8 into U+FFFD, so such a path differs from its text.
bool FilePath::IsText() const { return Shown() == m_bytes; }

FilePath FilePath::Folder() const {
  const std::size_t slash = m_bytes.find_last_of('/');
  if (slash == std::string::npos) return FilePath();
  // For "/x.qlx" the cut at 0 would leave an empty path, which means no folder.
  return FilePath(slash == 0 ? std::string("/") : m_bytes.substr(0, slash));
}

FilePath FilePath::Name() const {
  const std::size_t slash = m_bytes.find_last_of('/');
  return slash == std::string::npos ? *this : FilePath(m_bytes.substr(slash + 1));
}

FilePath FilePath::Joined(const FilePath& name) const {
  // Folder() of "x.qlx" is empty: a '/' added here would lead to the root.
  if (m_bytes.empty()) return name;
  return FilePath(m_bytes.back() == '/' ? m_bytes + name.m_bytes : m_bytes + "/" + name.m_bytes);
}
