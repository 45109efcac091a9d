#include "document/FilePathText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/CDC.h"

namespace {

bool StartsCharacter(char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }

// The first nKeep and the last nKeep characters of s with "..." between them (s itself where
// it is no longer), found from its ends.
std::string Elided(const std::string& s, std::size_t nKeep) {
  std::size_t nFront = 0, nChars = 0;  // where the first nKeep end; the characters up to i
  for (std::size_t i = 0; i < s.size() && nChars <= 2 * nKeep + 3; ++i)
    if (StartsCharacter(s[i]) && nChars++ == nKeep) nFront = i;
  if (nChars <= 2 * nKeep + 3) return s;
  std::size_t nBack = s.size();  // where the last nKeep start
  for (std::size_t n = 0; n < nKeep;)
    if (StartsCharacter(s[--nBack])) ++n;
  return s.substr(0, nFront) + "..." + s.substr(nBack);
}

// The measures of one shortening: `fits` asked of the texts it tries, each wider than any of
// its beginnings (a text with characters less never takes more room). A text at least twice as
// long as one that did not fit is asked first of its beginning of as many characters (then
// twice as many, up to half the text; before any did not fit, of 64): as that does not fit
// either, a long path is measured only as far as the room reaches. A text that fits is
// measured whole, and its beginnings as long together at most.
class Measures {
 public:
  explicit Measures(const std::function<bool(const std::string&)>& fits) : m_fits(fits) {}

  bool Fit(const std::string& s) {
    std::size_t nNext = m_nFewestWide == SIZE_MAX ? 64 : m_nFewestWide;
    std::size_t nChars = 0, nNextEnd = 0;  // the characters before i; where nNext of them end
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (!StartsCharacter(s[i])) continue;
      if (nChars == nNext) nNextEnd = i;
      if (nChars == 2 * nNext) {
        if (!Ask(s.substr(0, nNextEnd), nNext)) return false;
        nNext = nChars;
        nNextEnd = i;
      }
      ++nChars;
    }
    return Ask(s, nChars);
  }
  // The most characters of a text that fitted (0 before any did).
  std::size_t MostThatFitted() const { return m_nMostFitted; }

 private:
  bool Ask(const std::string& s, std::size_t nChars) {
    const bool bFits = m_fits(s);
    if (bFits)
      m_nMostFitted = std::max(m_nMostFitted, nChars);
    else
      m_nFewestWide = std::min(m_nFewestWide, nChars);
    return bFits;
  }

  const std::function<bool(const std::string&)>& m_fits;
  std::size_t m_nMostFitted = 0, m_nFewestWide = SIZE_MAX;
};

// How many of the candidates 0, 1, 2 ... fit, where each is wider than the one before, so that
// once one does not fit no later one does (nor one past the last): tried at nFirst (where
// what fitted before puts the room's end), then at twice as many until one does not fit, then
// by halving between the last two tried. So the candidates it measures are a few times as wide
// as the widest that fits, however many there are.
std::size_t CountThatFit(std::size_t nFirst, const std::function<bool(std::size_t)>& fits) {
  std::size_t nLo = 0, nHi = nFirst;  // candidates below nLo fit, those from nHi on do not
  while (fits(nHi)) {
    nLo = nHi + 1;
    nHi = 2 * nHi + 1;
  }
  while (nLo < nHi) {
    const std::size_t i = nLo + (nHi - nLo) / 2;
    if (fits(i))
      nLo = i + 1;
    else
      nHi = i;
  }
  return nLo;
}

// ElidedUtf8ToFit by `measures`.
std::string BothEndsToFit(const std::string& s, Measures& measures) {
  // Keeping fewer characters never takes more room: the most that fit, tried first at what
  // fitted before.
  const std::size_t nFirst = measures.MostThatFitted() / 2;
  const std::size_t nFit = CountThatFit(nFirst, [&](std::size_t nKeep) {
    return nKeep <= s.size() / 2 && measures.Fit(Elided(s, nKeep));
  });
  return Elided(s, nFit > 0 ? nFit - 1 : 0);
}

}  // namespace

std::string ElidedUtf8(const std::string& s, std::size_t nKeep) { return Elided(s, nKeep); }

std::string ElidedUtf8ToFit(const std::string& s,
                            const std::function<bool(const std::string&)>& fits) {
  Measures measures(fits);
  return BothEndsToFit(s, measures);
}

std::string FilePathToFit(const std::string& utf8,
                          const std::function<bool(const std::string&)>& fits) {
  Measures measures(fits);
  if (measures.Fit(utf8)) return utf8;
  const std::size_t nName = utf8.rfind('/');
  if (nName == std::string::npos) return BothEndsToFit(utf8, measures);
  // The folders after the first are dropped one by one from the front, up to the one that
  // holds the file: the first of these that fits is the one with the most folders left, as
  // each is narrower than the one before. Searched from the file's end: the cuts where the
  // kept end starts, the name's separator first and then a folder more each, are found as
  // far as the search goes.
  const std::size_t nFirstEnd = utf8.find('/', utf8.starts_with('/') ? 1 : 0);
  if (nFirstEnd < nName) {
    const std::string head = utf8.substr(0, nFirstEnd + 1) + "...";
    std::vector<std::size_t> cuts = {nName};
    bool bEveryCut = false;
    const auto cutFound = [&](std::size_t i) {
      while (cuts.size() <= i && !bEveryCut) {
        const std::size_t nCut = utf8.rfind('/', cuts.back() - 1);
        if (nCut > nFirstEnd)
          cuts.push_back(nCut);
        else
          bEveryCut = true;
      }
      return i < cuts.size();
    };
    const auto shown = [&](std::size_t i) { return head + utf8.substr(cuts[i]); };
    const auto characters = [&](std::size_t nFrom, std::size_t nTo) {
      return static_cast<std::size_t>(
          std::count_if(utf8.begin() + static_cast<std::ptrdiff_t>(nFrom),
                        utf8.begin() + static_cast<std::ptrdiff_t>(nTo), StartsCharacter));
    };
    // The first try keeps as many characters as fitted of the whole path's beginning.
    std::size_t nFirst = 0;
    std::size_t nChars = characters(0, nFirstEnd + 1) + 3 + characters(nName, utf8.size());
    while (cutFound(nFirst + 1)) {
      nChars += characters(cuts[nFirst + 1], cuts[nFirst]);
      if (nChars > measures.MostThatFitted()) break;
      ++nFirst;
    }
    const std::size_t nFit =
        CountThatFit(nFirst, [&](std::size_t i) { return cutFound(i) && measures.Fit(shown(i)); });
    if (nFit > 0) return shown(nFit - 1);
  }
  const std::string name = "..." + utf8.substr(nName);
  return measures.Fit(name) ? name : BothEndsToFit(utf8, measures);
}

std::string FilePathInRoom(const CDC& dc, const std::string& utf8, int nRoom) {
  return FilePathToFit(utf8,
                       [&](const std::string& s) { return dc.GetTextExtentUtf8(s).cx <= nRoom; });
}
