#include "document/FilePathText.h"

#include <vector>

#include "platform/CDC.h"

std::string ElidedUtf8(const std::string& s, std::size_t nKeep) {
  std::vector<std::size_t> starts;  // where each character starts
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t nChars = starts.size();
  if (2 * nKeep + 3 >= nChars) return s;
  starts.push_back(s.size());
  return s.substr(0, starts[nKeep]) + "..." + s.substr(starts[nChars - nKeep]);
}

std::string ElidedUtf8ToFit(const std::string& s,
                            const std::function<bool(const std::string&)>& fits) {
  // Keeping fewer characters never takes more room: the most that fit, by halving.
  std::size_t nLo = 0, nHi = s.size() / 2;
  while (nLo < nHi) {
    const std::size_t nMid = (nLo + nHi + 1) / 2;
    if (fits(ElidedUtf8(s, nMid)))
      nLo = nMid;
    else
      nHi = nMid - 1;
  }
  return ElidedUtf8(s, nLo);
}

std::string FilePathToFit(const std::string& utf8,
                          const std::function<bool(const std::string&)>& fits) {
  if (fits(utf8)) return utf8;
  const std::size_t nName = utf8.rfind('/');
  if (nName == std::string::npos) return ElidedUtf8ToFit(utf8, fits);
  // The folders after the first are dropped one by one from the front, up to the one that
  // holds the file.
  const std::size_t nFirstEnd = utf8.find('/', utf8.starts_with('/') ? 1 : 0);
  if (nFirstEnd < nName) {
    const std::string head = utf8.substr(0, nFirstEnd + 1) + "...";
    for (std::size_t nCut = utf8.find('/', nFirstEnd + 1); nCut <= nName;
         nCut = utf8.find('/', nCut + 1)) {
      const std::string shown = head + utf8.substr(nCut);
      if (fits(shown)) return shown;
    }
  }
  const std::string name = "..." + utf8.substr(nName);
  return fits(name) ? name : ElidedUtf8ToFit(utf8, fits);
}

std::string FilePathInRoom(const CDC& dc, const std::string& utf8, int nRoom) {
  return FilePathToFit(utf8,
                       [&](const std::string& s) { return dc.GetTextExtentUtf8(s).cx <= nRoom; });
}
