#include "support/DocumentTestSupport.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwchar>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "document/ActiveDocument.h"
#include "magnet/PointLayout.h"

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  // In the clean form the program gives a path it is handed ("/tmp//x/" as "/tmp/x"), so
  // that a test may compare the paths it made with those the program shows.
  std::string templ = (fs::temp_directory_path().lexically_normal() / "quelix-doc-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  m_path = templ;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::remove_all(m_path, ec);
}

std::vector<std::string> TempFolder::Entries() const { return FolderEntries(m_path); }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ScopedDataHome::ScopedDataHome() {
  if (const char* p = std::getenv("XDG_DATA_HOME")) {
    m_previous = p;
    m_hadPrevious = true;
  }
  setenv("XDG_DATA_HOME", m_folder.Path().c_str(), 1);
}

ScopedDataHome::~ScopedDataHome() {
  if (m_hadPrevious)
    setenv("XDG_DATA_HOME", m_previous.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

std::string SystemReasonShown(int error) {
  const std::string text = std::strerror(error);
  std::wstring read;
  std::mbstate_t state{};
  for (std::size_t at = 0; at < text.size();) {
    wchar_t c = 0;
    const std::size_t n = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
    if (n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      read += L'\uFFFD';
      state = {};
      ++at;
      continue;
    }
    read += c;
    at += n == 0 ? 1 : n;
  }
  return QString::fromStdWString(read).toStdString();
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  // A fixture that was not written would let a test go on with the file's old content.
  if (out.fail()) ADD_FAILURE() << "could not write " << path << ": " << std::strerror(errno);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out.fail()) ADD_FAILURE() << "could not write " << path << ": " << std::strerror(errno);
}

std::string PathOfLength(const std::string& base, std::size_t nBytes, const std::string& name) {
  std::string path = base;
  std::size_t nLeft = nBytes - base.size() - 1 - name.size();  // for "/folder" steps
  while (nLeft > 0) {
    std::size_t n = std::min<std::size_t>(nLeft, 201);
    if (nLeft - n == 1) n -= 1;  // never a step of one byte, a "/" alone
    path += "/" + std::string(n - 1, 'd');
    nLeft -= n;
    fs::create_directories(path);
  }
  return path + "/" + name;
}

namespace {
ActiveDocumentResolver g_previousResolver;
std::function<CMagnet*(int)> g_previousFactory;
}  // namespace

ScopedTestMagnets::ScopedTestMagnets(CQuelix2EDoc* pActive) {
  g_previousFactory = CQuelix2EDoc::SetMagnetFactory([](int nType) -> CMagnet* {
    auto* p = new TestMagnet(nType);
    // The magnet follows whichever document is active (the one being loaded, too).
    p->m_fnTakePathSettings = [](CMagnet& m) {
      if (CQuelix2EDoc* d = GetActiveDocument()) {
        m.m_nPathType = d->m_nPathType;
        m.m_nResultCsys = d->m_nResultCsys;
        m.m_dTiltAlpha = d->m_dTiltAlpha;
        m.m_dTiltBeta = d->m_dTiltBeta;
        m.m_dTiltGamma = d->m_dTiltGamma;
      }
    };
    return p;
  });
  g_previousResolver = SetActiveDocumentResolver([pActive] { return pActive; });
}

ScopedTestMagnets::~ScopedTestMagnets() {
  CQuelix2EDoc::SetMagnetFactory(std::move(g_previousFactory));
  SetActiveDocumentResolver(std::move(g_previousResolver));
}

TestMagnet& PutComputedMagnet(CQuelix2EDoc& doc, int nType, std::int32_t nPoles,
                              std::uint32_t nPoints) {
  auto* p = static_cast<TestMagnet*>(CQuelix2EDoc::CreateMagnet(nType));
  if (!p) p = new TestMagnet(nType);
  delete doc.m_pMagnet;
  doc.m_pMagnet = p;
  doc.m_nMagnetType = nType;
  p->m_nPoles = nPoles;
  p->m_nPoints = nPoints;
  p->m_nPathType = doc.m_nPathType;
  p->m_nResultCsys = doc.m_nResultCsys;
  p->m_dTiltAlpha = doc.m_dTiltAlpha;
  p->m_dTiltBeta = doc.m_dTiltBeta;
  p->m_dTiltGamma = doc.m_dTiltGamma;
  p->m_fnTakePathSettings = nullptr;
  p->ResetResults();
  if (doc.m_nPathType != 0)
    p->ComputeCircular();
  else
    p->ComputeLinear();
  doc.m_nPathPoints = static_cast<std::uint32_t>(
      FieldValueCount(LayoutOfType(nType), doc.m_nPathType, nPoints, nPoles));
  return *p;
}

// The document part of `format` by the table of accepted formats (written independently
// of the reader).
void WriteDocPart(CArchive& ar, std::uint32_t format, const DocValues& v) {
  if (format <= 5) {  // the oldest files: the magnet type only
    ar.WriteU32(format);
    return;
  }
  ar.WriteU32(format);
  ar.WriteU32(v.nType);
  if (format >= 25) {
    ar.WriteU32(v.nPathType);
    ar.WriteU32(v.nResultCsys);
  }
  if (format >= 32)
    for (double t : v.tilt) ar.WriteF64(t);
  for (const std::string& n : v.names) ar.WriteString(n);
  for (int i = 0; i < (format == 24 ? 14 : 15); ++i) ar.WriteI32(v.flags[i]);
  ar.WriteF64(v.dAccuracy);
  if (format == 24) {
    for (double d : {v.dPathStart, v.dPathEnd, v.dAngleStart, v.dAngleEnd, v.dZoom}) ar.WriteF64(d);
    return;
  }
  ar.WriteU32(v.nDivR);
  ar.WriteU32(v.nDivPhi);
  ar.WriteF64(v.dPathStart);
  ar.WriteF64(v.dPathEnd);
  ar.WriteU32(v.nWaveLower);
  ar.WriteU32(v.nWaveUpper);
  ar.WriteF64(v.dAngleStart);
  ar.WriteF64(v.dAngleEnd);
  ar.WriteF64(v.dZoom);
  if (format >= 26)
    for (std::int32_t o : {v.nGrid, v.nAxes, v.nCharacters, v.nThickness}) ar.WriteI32(o);
  if (format >= 30) ar.WriteF32(v.fZoom3D);
}

// The TestMagnet record: Br, measuring radius, straight length, p, N, description, then the
// arrays 0..3 with F + 1 values each.
void WriteMagnetRecord(CArchive& ar, int nType, int nPathType, std::int32_t p, std::uint32_t n) {
  ar.WriteF64(0.8);
  ar.WriteF64(12.0);
  ar.WriteF64(40.0);
  ar.WriteI32(p);
  ar.WriteU32(n);
  ar.WriteString("hand-made");
  const long size = static_cast<long>(ResultArraySize(LayoutOfType(nType), nPathType, n, p));
  for (int a = 0; a < 4; ++a) {
    CDoubleArray values;
    values.SetSize(size);
    for (long i = 0; i < size; ++i)
      values[i] = a == 0 ? (nPathType ? 360.0 * i / (size - 1) : 40.0 * i / (size - 1))
                         : 0.1 * a + 0.01 * i;
    SerializeArray(ar, values);
  }
}

std::vector<unsigned char> FileBytes(std::uint32_t format, const DocValues& v, int nPathType,
                                     std::int32_t p, std::uint32_t n) {
  std::vector<unsigned char> bytes;
  CArchive ar(bytes, CArchive::store);
  WriteDocPart(ar, format, v);
  const int nType = format <= 5 ? static_cast<int>(format) : static_cast<int>(v.nType);
  WriteMagnetRecord(ar, nType, nPathType, p, n);
  return bytes;
}
