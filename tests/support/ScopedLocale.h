// A locale for the whole C library (LC_ALL) while the object lives, as a user's session sets it:
// the system's reasons (strerror) then come in its language and encoding. LANGUAGE, which would
// choose the reasons' language before the locale, is unset meanwhile. Both are restored after.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : m_previous(std::setlocale(LC_ALL, nullptr)) {
    if (const char* language = std::getenv("LANGUAGE")) m_language = language;
    ::unsetenv("LANGUAGE");
    m_bSet = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() {
    std::setlocale(LC_ALL, m_previous.c_str());
    if (m_language) ::setenv("LANGUAGE", m_language->c_str(), 1);
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // Whether the system has the locale (de_DE.UTF-8 is made with localedef where it lacks it).
  bool IsSet() const { return m_bSet; }

 private:
  std::string m_previous;
  std::optional<std::string> m_language;
  bool m_bSet = false;
};
