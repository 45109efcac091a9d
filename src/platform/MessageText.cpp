#include "platform/MessageText.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <system_error>

#include "platform/Cp1252.h"

namespace {

// `text` in the locale's encoding converted to UTF-8 by iconv, each byte it cannot convert as
// U+FFFD; without a converter for the locale's encoding, taken as UTF-8.
std::string LocaleToUtf8(const std::string& text) {
  const iconv_t cd = ::iconv_open("UTF-8", ::nl_langinfo(CODESET));
  if (cd == reinterpret_cast<iconv_t>(-1)) return FilePath(text).Shown();
  std::string out;
  std::string in = text;
  char* pIn = in.data();
  std::size_t nIn = in.size();
  char buffer[256];
  while (nIn > 0) {
    char* pOut = buffer;
    std::size_t nOut = sizeof buffer;
    const std::size_t n = ::iconv(cd, &pIn, &nIn, &pOut, &nOut);
    out.append(buffer, static_cast<std::size_t>(pOut - buffer));
    if (n == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // U+FFFD for an invalid or cut sequence: one byte of it
      ++pIn;
      --nIn;
    }
  }
  ::iconv_close(cd);
  return out;
}

}  // namespace

CMessageText::CMessageText(const char* text) : CMessageText(CString(text ? text : "")) {}

CMessageText::CMessageText(const CString& text) : m_utf8(Cp1252ToUtf8(text)) {}

CMessageText CMessageText::Name(const FilePath& name) {
  CMessageText t;
  t.m_utf8 = name.Shown();
  return t;
}

CMessageText CMessageText::Reason(const std::string& text) {
  CMessageText t;
  t.m_utf8 = LocaleToUtf8(text);
  return t;
}

CMessageText CMessageText::ReasonOf(int error) {
  return Reason(std::system_category().message(error));
}

CMessageText CMessageText::Utf8Reason(const std::string& text) {
  CMessageText t;
  t.m_utf8 = FilePath(text).Shown();
  return t;
}

CMessageText CMessageText::Arg(const CMessageText& arg) const {
  CMessageText t = *this;
  const std::size_t at = t.m_utf8.find("%1");
  if (at != std::string::npos) t.m_utf8.replace(at, 2, arg.m_utf8);
  return t;
}

CMessageText& CMessageText::operator+=(const CMessageText& more) {
  m_utf8 += more.m_utf8;
  return *this;
}
