// The program's commands run from the command table as the menu runs them, their Qt dialogs
// answered as a user answers them (support/DialogGui.h), and the profile's options file read
// and written as fields. Header-only, for the GUI tests of the running program.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDialog>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "magnet/CTools.h"
#include "support/DialogGui.h"
#include "view2d/CQuelix2EView.h"
#include "view2d/OptionsFile.h"

// A command run as the menu runs it, with the answers to the dialogs it shows.
struct Step {
  unsigned nID;
  std::vector<DialogAnswer> answers;
};

// Runs the steps in order with the Qt dialogs, each answered as its step says.
inline void RunSteps(const std::vector<Step>& steps) {
  RealDialogs real;
  for (const Step& step : steps) {
    AnswerDialogs(step.answers);
    EXPECT_TRUE(theApp.Commands().Execute(step.nID)) << step.nID;
  }
}

// Runs the steps one after another, each followed by what it leaves to the event loop: the
// events waiting are handled, and the page view, when shown, draws at once (its drawing fits
// the windows it shows to the document), as it would have drawn before a user's next command.
inline void RunStepsDrawn(const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    RunSteps({step});
    QCoreApplication::processEvents();
    const CMainFrame* pFrame = theApp.GetMainFrame();
    auto* pPage =
        pFrame ? qobject_cast<QAbstractScrollArea*>(pFrame->WidgetOf(theApp.m_pViewStd)) : nullptr;
    if (pPage != nullptr && pPage->isVisible()) pPage->viewport()->repaint();
    QCoreApplication::processEvents();
  }
}

// A dialog's edits (by id) typed over, then OK.
inline DialogAnswer TypedOk(std::vector<std::pair<int, const char*>> fields) {
  return [fields](QDialog& w) {
    for (const auto& [id, text] : fields) TypeInto(w, id, text);
    Ok(w);
  };
}
// A command whose dialog's edits are typed over, then OK.
inline Step Typed(unsigned nID, std::vector<std::pair<int, const char*>> fields) {
  return {nID, {TypedOk(std::move(fields))}};
}

// A window command: its dialog's two edits (ids idFrom, idFrom + 1) typed over, then OK.
inline Step Window(unsigned nID, int idFrom, const char* from, const char* to) {
  return Typed(nID, {{idFrom, from}, {idFrom + 1, to}});
}
inline Step AngularWidth(const char* start, const char* end) {
  return Window(ID_ANGULAR_WIDTH, 1031, start, end);
}
inline Step PathLength(const char* start, const char* end) {
  return Window(ID_PATH_LENGTH, 1033, start, end);
}
inline Step WaveLimits(const char* lower, const char* upper) {
  return Window(ID_WAVE_LIMITS, 1096, lower, upper);
}
// "Output Options" with the radio buttons given clicked.
inline Step OutputOptions(std::vector<int> radios) {
  return {ID_OUTPUT_OPTIONS, {[=](QDialog& w) {
            for (int id : radios) ClickOn(w, id);
            Ok(w);
          }}};
}
// A command whose dialog only asks to go on (Load Options, Defaults).
inline Step Confirmed(unsigned nID) { return {nID, {Ok}}; }

// The options file of the profile, read and written as fields.
inline std::string OptionsFilePath() {
  return CTools().GetSettingsFolder() + "/" + CQuelix2EView::kOptionsFile;
}
inline OptionsFields ReadOptions() {
  std::ifstream in(OptionsFilePath(), std::ios::binary);
  return ParseOptionsText(
      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}
inline void WriteOptions(const OptionsFields& fields) {
  std::ofstream(OptionsFilePath(), std::ios::binary) << FormatOptionsText(fields);
}
