// What a long description costs where the parameter page draws it in its box, for a text of N
// letters without a blank (a run such as a pasted file's bytes, which the box's lines break
// where the box ends) or the same N letters in words of eight with a blank after each:
//   BM_PagePaints/N/words  a screen page (the parameters of a computed ring) painted in a window
//                          of 1400 x 1000 pixels, its description box ending in "..." (words 0:
//                          one run, 1: in words);
//   BM_BoxOnImage/N/words  the description's box alone, as many whole lines as it holds and
//                          "...", drawn by the painter context on an image of the screen's
//                          resolution.
// A run should cost about what the same letters in words do, and either grow no faster than
// the text: only the lines the box holds are laid out.
// Wall time. Run on a display with a window manager (from the checkout: xvfb-run -a -s "-screen 0
// 1600x1200x24" tests/support/with-window-manager.sh build/bench/DescriptionTextBench); HOME and
// the XDG folders point at a temporary folder, so the user's profile is not touched.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "PagePaintBench.h"
#include "ProgramBenchMain.h"
#include "platform/CPainterDC.h"

namespace {

// N letters a to z over and over, in words of eight with a blank after each where bWords.
CString Letters(long nLetters, bool bWords) {
  CString text;
  text.reserve(static_cast<std::size_t>(nLetters + nLetters / 8));
  for (long i = 0; i < nLetters; ++i) {
    text += static_cast<char>('a' + i % 26);
    if (bWords && i % 8 == 7) text += ' ';
  }
  return text;
}

void BM_PagePaints(benchmark::State& state) {
  TimeParameterPagePaints(state, [&](CQuelix2EDoc& doc) {
    doc.m_pMagnet->m_strDescription = Letters(state.range(0), state.range(1) != 0);
  });
}

void BM_BoxOnImage(benchmark::State& state) {
  const CString text = Letters(state.range(0), state.range(1) != 0);
  QImage image(1400, 1000, QImage::Format_RGB32);
  QPainter painter(&image);
  CPainterDC dc(&painter, FALSE);
  // The page's text font in a box of the page's width and a third of its height.
  LOGFONT lf{};
  lf.lfHeight = -13;
  lf.lfFaceName = "Arial";
  CFont font;
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  const CRect box(20, 600, 1380, 930);
  for (auto _ : state) benchmark::DoNotOptimize(dc.DrawTextWholeLines(text, box, DT_WORDBREAK));
}

}  // namespace

// clang-format off
BENCHMARK(BM_PagePaints)->ArgsProduct({{0, 100000, 200000, 400000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxOnImage)->ArgsProduct({{0, 100000, 200000, 400000, 1000000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// clang-format on

int main(int argc, char** argv) { return RunProgramBenchmarks(argc, argv, SetUpProgramWindows); }
