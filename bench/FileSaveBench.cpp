// What a write of a file that exists costs, as the program makes it (ReplaceFileContent of
// FileReplacement.h), in the folder that QUELIX_BENCH_SAVE_FOLDER names (a share mounted through
// sshfs by bench/with-sshfs-share.sh, which sets it: bench/README.md), else in a temporary
// folder:
//   BM_FileSave/N   a File Save of a document of N bytes over its last save, which the program
//                   saw (the file at the name compared with it);
//   BM_Export/N     an export of N bytes over a file of N bytes that the program never read
//                   (Export Fields, Save As, Print to File and the program's own files alike).
// Each save puts other bytes in place than the last. Wall time: the cost is the file system's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"

namespace {

// The folder of the saves: the one named, else a temporary folder of the bench's own.
class SaveFolder {
 public:
  SaveFolder() {
    if (const char* named = std::getenv("QUELIX_BENCH_SAVE_FOLDER"); named != nullptr) {
      m_path = named;
      return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "save-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) m_path = m_own = pattern;
  }
  ~SaveFolder() {
    if (!m_own.empty()) std::filesystem::remove_all(m_own);
  }
  SaveFolder(const SaveFolder&) = delete;
  SaveFolder& operator=(const SaveFolder&) = delete;
  std::string File(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path, m_own;
};

const SaveFolder& Folder() {
  static const SaveFolder folder;
  return folder;
}

// N bytes of lines that say `nVersion`.
std::string Content(std::size_t n, int nVersion) {
  std::string text;
  text.reserve(n + 64);
  for (int nLine = 0; text.size() < n; ++nLine)
    text += "version " + std::to_string(nVersion) + ", line " + std::to_string(nLine) + "\n";
  text.resize(n);
  return text;
}

// Saves of `name` as the program makes them, `bSeen`: over the version it saw last.
void TimeSaves(benchmark::State& state, const std::string& name, bool bSeen) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const FilePath path(Folder().File(name));
  const std::string versions[] = {Content(n, 0), Content(n, 1)};
  FileSeen seen;
  try {
    seen = ReplaceFileContent(path, versions[0].data(), n);
  } catch (const CFileException& e) {
    const std::string why = "cannot write " + std::string(path.CStr()) + ": " + e.m_reason.Utf8();
    state.SkipWithError(why.c_str());
    return;
  }
  int nVersion = 0;
  for (auto _ : state) {
    nVersion = 1 - nVersion;
    try {
      const FileSeen placed =
          ReplaceFileContent(path, versions[nVersion].data(), n, bSeen ? seen : FileSeen());
      seen = placed;
    } catch (const CFileException& e) {
      state.SkipWithError(e.m_reason.Utf8().c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * n));
  ::unlink(path.CStr());
}

void BM_FileSave(benchmark::State& state) { TimeSaves(state, "doc.qlx", true); }
void BM_Export(benchmark::State& state) { TimeSaves(state, "fields.txt", false); }

BENCHMARK(BM_FileSave)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Export)->Arg(1 << 20)->Arg(20 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
