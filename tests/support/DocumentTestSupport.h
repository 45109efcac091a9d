// Helpers for the document tests: a temporary folder, whole-file read and write, a document
// with a computed test magnet, and the creation of TestMagnet for every type code on loading.
#pragma once

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "document/CView.h"
#include "platform/CArchive.h"
#include "support/TestMagnet.h"

// A fresh folder under the system's temporary folder, removed with its content at the end.
// A view that counts the document's update calls.
class CountingView : public CView {
 public:
  void OnInitialUpdate() override {}
  void OnUpdate(CView*, long, void*) override { ++m_nUpdates; }
  int m_nUpdates = 0;
};

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return m_path; }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  // Names of the entries in the folder, sorted.
  std::vector<std::string> Entries() const;

 private:
  std::string m_path;
};

// Names of the entries in `folder`, sorted, by their bytes (a name that is no UTF-8 too).
std::vector<std::string> FolderEntries(const std::string& folder);

// Points XDG_DATA_HOME (the settings folder's root) at a fresh temporary folder for the
// object's lifetime.
class ScopedDataHome {
 public:
  ScopedDataHome();
  ~ScopedDataHome();
  ScopedDataHome(const ScopedDataHome&) = delete;
  ScopedDataHome& operator=(const ScopedDataHome&) = delete;
  const std::string& Path() const { return m_folder.Path(); }
  // The settings folder below it.
  std::string SettingsFolder() const { return Path() + "/Brenvato/VxQuelix/3.3"; }

 private:
  TempFolder m_folder;
  std::string m_previous;
  bool m_hadPrevious = false;
};

// The seed documents of the fuzzer's corpus: a saved analysis of every type on each path
// (type<N>-circle.qlx, type<N>-line.qlx), in the source folder.
inline std::filesystem::path SeedDocumentFolder() {
  return std::filesystem::path(QUELIX_SOURCE_DIR) / "tests/fuzz/corpus/document";
}

// The system's reason for `error` as a message shows it (UTF-8): std::strerror's text in the
// user's language, read in the locale's encoding by the C library itself (std::mbrtowc), a byte
// it cannot read as U+FFFD ("Permission denied", in German "Keine Berechtigung").
std::string SystemReasonShown(int error);

// The message of a save that the system refused with `error`, as the box shows it: the
// program's line and the system's reason.
inline std::string SaveRefusedText(int error) {
  return "Failed to save document.\n" + SystemReasonShown(error);
}

// A path of `nBytes` bytes: `base`, folders of up to 200 bytes each, which it makes, and `name`.
std::string PathOfLength(const std::string& base, std::size_t nBytes, const std::string& name);

// A file's content; written, a test failure where it could not be.
std::vector<unsigned char> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes);
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// While it lives, loading a document creates a TestMagnet of the file's type code, and the
// active document is `pDoc` (or none).
class ScopedTestMagnets {
 public:
  explicit ScopedTestMagnets(CQuelix2EDoc* pActive = nullptr);
  ~ScopedTestMagnets();
  ScopedTestMagnets(const ScopedTestMagnets&) = delete;
  ScopedTestMagnets& operator=(const ScopedTestMagnets&) = delete;
};

// Gives `doc` a TestMagnet of `nType` with p poles and N points on the document's path
// settings, computed (results not zero), and sets the document's number of field values.
TestMagnet& PutComputedMagnet(CQuelix2EDoc& doc, int nType, std::int32_t nPoles,
                              std::uint32_t nPoints);

// Every value of the document part, as a file may hold it.
struct DocValues {
  std::uint32_t nType = 2;
  std::uint32_t nPathType = 1;
  std::uint32_t nResultCsys = 1;
  double tilt[3] = {5.0, -7.5, 12.0};
  std::string names[11] = {"Red",     "Green", "Blue", "Black",       "Cyan", "Yellow",
                           "Magenta", "Grey",  "Red",  "DarkMagenta", "Blue"};
  std::int32_t flags[15] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  double dAccuracy = 2e-5;
  std::uint32_t nDivR = 30, nDivPhi = 40;
  double dPathStart = 1.5, dPathEnd = 20.0;
  std::uint32_t nWaveLower = 2, nWaveUpper = 9;
  double dAngleStart = 10.0, dAngleEnd = 200.0;
  double dZoom = 1.5;
  std::int32_t nGrid = 2, nAxes = 1, nCharacters = 1, nThickness = 2;
  float fZoom3D = 1.25f;
};

// The document part of `format` by the table of accepted formats (written independently
// of the reader).
void WriteDocPart(CArchive& ar, std::uint32_t format, const DocValues& v);

// The TestMagnet record: Br, measuring radius, straight length, p, N, description, then the
// arrays 0..3 with F + 1 values each.
void WriteMagnetRecord(CArchive& ar, int nType, int nPathType, std::int32_t p, std::uint32_t n);

// A whole hand-made file: the document part of `format` and a TestMagnet record of
// p poles and N points.
std::vector<unsigned char> FileBytes(std::uint32_t format, const DocValues& v, int nPathType,
                                     std::int32_t p = 4, std::uint32_t n = 6);
