// The application's own commands, one row each, and the handlers and update rules they name.
#include "app/AppCommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <iterator>
#include <string_view>

#include "app/CMainFrame.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/PageViewWidget.h"
#include "app/View3D.h"
#include "document/CCmdUI.h"
#include "document/CQuelix2EDoc.h"
#include "platform/MessageBox.h"
#include "view2d/CQuelix2EView.h"

// The file's names stand in a namespace of their own: the folder's files share compile units.
namespace {
namespace command_rows {

using enum Menu;
using enum Bar;
using enum Before;
using enum CommandIconRecipe::Colour;
using Shape = CommandIconRecipe::Shape;
using Colour = CommandIconRecipe::Colour;

// ---- handlers: what a command runs, on the application's document, views and frame --------

template <void (CQuelix2EApp::*f)()>
void OnApp(CQuelix2EApp& app) {
  (app.*f)();
}

// The member function is a template argument, so each instantiation is an ordinary function taking
// the application alone and fits a row's handler column with no stored state. The document is
// looked up when the command runs, so a row holds no pointer that would go stale when another
// document takes its place.
template <void (CQuelix2EDoc::*f)()>
void OnDoc(CQuelix2EApp& app) {
  // Without a document the command does nothing. Rows such as ID_DESCRIPTION, ID_PERSONAL_DATA and
  // ID_CANCEL_COMPUTATION name no update rule, so for them this test is the one guard in the table
  // against a missing document. The inner parentheses are needed because a call binds tighter than
  // ->*.
  if (CQuelix2EDoc* pDoc = app.GetDocument()) (pDoc->*f)();
}

// Serves the rows that show or hide a bar. Their check marks and enabled state come from ByFrame,
// which asks the same frame, so the two sides of a toggle work on one state.
template <void (CMainFrame::*f)()>
void OnFrame(CQuelix2EApp& app) {
  // The frame is fetched anew on each call and may be null, in which case the toggle is dropped
  // without a message.
  if (CMainFrame* pFrame = app.GetMainFrame()) (pFrame->*f)();
}

// The page view's display settings, whichever view is shown.
template <void (CQuelix2EView::*f)()>
void OnPageView(CQuelix2EApp& app) {
  // Tests the pointer and leaves m_b3DShown aside on purpose: a setting such as the graph colour
  // can be changed while the 3D view is in front. Adding a test of the flag here would make these
  // commands do nothing in 3D mode although their rows leave them enabled.
  if (app.m_pViewStd != nullptr) (app.m_pViewStd->*f)();
}

// The 3D view's options act while it is shown.
template <void (CDirXView::*f)()>
void On3DView(CQuelix2EApp& app) {
  // The flag says which view is shown, the pointer whether the 3D view exists, and both must hold
  // before the call. The rows pair this handler with While3DShown or ForArrows, so a change to the
  // condition here has to be made in those rules too.
  if (app.m_b3DShown == 1 && app.m_pView3D != nullptr) (app.m_pView3D->*f)();
}

// A zoom step of the 3D view while it is shown, else of the page view.
template <void (CDirXView::*f3D)(), void (CQuelix2EView::*fPage)()>
void OnZoom(CQuelix2EApp& app) {
  // One view at most takes the step. If the flag is 1 but there is no 3D view, the first condition
  // fails as a whole and the step goes to the page view instead of being lost.
  if (app.m_b3DShown == 1 && app.m_pView3D != nullptr)
    (app.m_pView3D->*f3D)();
  else if (app.m_pViewStd != nullptr)
    (app.m_pViewStd->*fPage)();
}

// A zoom step of the 3D view while it is shown, and of the page view in any case.
template <void (CDirXView::*f3D)(), void (CQuelix2EView::*fPage)()>
void OnZoomBoth(CQuelix2EApp& app) {
  // Two separate tests instead of an if and else: with the 3D view shown, both views get the step,
  // and otherwise the page view alone. In the table the 50 % row uses this, the other zoom rows
  // use OnZoom.
  if (app.m_b3DShown == 1 && app.m_pView3D != nullptr) (app.m_pView3D->*f3D)();
  // Not an else branch. Making it one would turn this handler into OnZoom.
  if (app.m_pViewStd != nullptr) (app.m_pViewStd->*fPage)();
}

// A page kind of the page view (the application switches to it first).
template <int nKind>
void OnPage(CQuelix2EApp& app) {
  // The kind is the application's number of the page and is independent of the menu place. Bsum,
  // for example, stands at place 10 of the View menu but passes kind 7, and its graph at place 14
  // passes 8. Moving a row in the menu must therefore leave its kind as it is.
  app.OnPageCommand(nKind);
}

// The index counts from 0 while the ids count from 1, so ID_FILE_MRU_FILE1 is bound to index 0 and
// ID_FILE_MRU_FILE4 to index 3. Handler and update rule of a row must carry the same index.
template <int nIndex>
void OnRecentFile(CQuelix2EApp& app) {
  // The index is handed on without a test against the list's length. That limit is applied in
  // ForRecentFile, which disables an entry beyond the end of the list.
  app.OnOpenRecentFile(nIndex);
}

// Printing belongs to the page view's window, which holds the print jobs of its pages.
template <void (PagePrinting::*f)()>
void OnPrinting(CQuelix2EApp& app) {
  // The print jobs are reached in steps: frame, then the widget that hosts the page view, then its
  // Printing() object. The way starts from m_pViewStd and not from the shown view, so Print Setup,
  // whose row has no update rule, takes the same way while the 3D view is in front.
  CMainFrame* pFrame = app.GetMainFrame();
  // The frame hands out a widget of a more general type, and dynamic_cast yields null both for a
  // null widget and for one that is not a PageViewWidget. One test below thus covers a missing
  // frame, a missing widget and a widget of another kind.
  auto* pWidget =
      pFrame != nullptr ? dynamic_cast<PageViewWidget*>(pFrame->WidgetOf(app.m_pViewStd)) : nullptr;
  // Printing() is evaluated first and the member function is then called on its result, so f must
  // be a member of PagePrinting and not of the widget.
  if (pWidget != nullptr) (pWidget->Printing().*f)();
}

// Not an OnDoc row, because the start goes through the frame, which receives the document as a
// reference. Calling the document's own OnStartComputation from here, as the benchmark does, would
// bypass what the frame does around it.
void OnStartComputation(CQuelix2EApp& app) {
  // Both are fetched before either is used, since the frame's function takes a reference and so
  // needs a document that exists.
  CQuelix2EDoc* pDoc = app.GetDocument();
  CMainFrame* pFrame = app.GetMainFrame();
  // With either one missing nothing is started and nothing is reported. WhileIdle already disables
  // the command without a document, but it does not look at the frame.
  if (pDoc != nullptr && pFrame != nullptr) pFrame->StartComputation(*pDoc);
}

// Exit asks the main window to close instead of ending the event loop. Qt sends the window a close
// event, which it can refuse, so leaving by the menu takes the same way as closing the window
// itself.
void OnExit(CQuelix2EApp& app) {
  if (CMainFrame* pFrame = app.GetMainFrame()) pFrame->close();
}

// The help file is not part of the program.
void OnHelp(CQuelix2EApp&) {
  // The path is taken from the running executable and not from the working directory, so the name
  // in the message does not depend on where the program was started.
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  // completeBaseName() drops the last suffix and keeps earlier dots. An executable
  // /apps/tool.v2.exe gives /apps/tool.v2.CHM, and one without a suffix, /apps/tool, gives
  // /apps/tool.CHM.
  const QString chm =
      exe.absolutePath() + QStringLiteral("/") + exe.completeBaseName() + QStringLiteral(".CHM");
  // The path is wrapped as a name and put in for %1 as an argument, which keeps the message itself
  // a fixed text.
  const CMessageText file = CMessageText::Name(FilePath::OfText(chm));
  // The message is shown without looking for the file first, so each of the help commands ends
  // here, F1 and Shift+F1 included.
  AfxMessageBox(CMessageText("Unable to open the help file %1.").Arg(file), MB_ICONEXCLAMATION);
}

// ---- update rules: when a command is enabled (and checked) -----------------------------------

// While a computation runs, the commands that would replace, resize, recompute or write the
// magnet and its results wait for it.
void WhileIdle(CQuelix2EApp& app, CCmdUI& ui) {
  // A missing document disables the command just as a running computation does. The order of the
  // two tests matters, because the second one reads through the pointer.
  const CQuelix2EDoc* pDoc = app.GetDocument();
  ui.Enable(pDoc != nullptr && !pDoc->ComputationRunning());
}

// Combines two conditions: the program must be idle, since opening a file replaces the document's
// content, and the list must reach as far as this entry.
template <int nIndex>
void ForRecentFile(CQuelix2EApp& app, CCmdUI& ui) {
  // Must come first, because it sets the enabled state in both directions. Run after the next
  // line, it would enable an entry that lies beyond the end of the list.
  WhileIdle(app, ui);
  // Takes the permission away but does not give it, so an entry disabled by a running computation
  // stays disabled. With two files in the list, indexes 0 and 1 keep the state set above, while 2
  // and 3 are disabled.
  if (nIndex >= app.RecentFiles().GetCount()) ui.Enable(FALSE);
}

// Used by Print and Print Preview, which output the page view's pages. It tests the flag alone and
// needs neither a document nor a view.
void WhilePageShown(CQuelix2EApp& app, CCmdUI& ui) { ui.Enable(app.m_b3DShown == 0); }

// The counterpart of WhilePageShown. It compares with 1, as the handlers On3DView and OnZoom do,
// so rule and handler read the flag in the same way.
void While3DShown(CQuelix2EApp& app, CCmdUI& ui) { ui.Enable(app.m_b3DShown == 1); }

// Works in two steps: the general rule of the 3D options sets the state first, then the view
// itself has its say on the same command through OnUpdateArrows.
void ForArrows(CQuelix2EApp& app, CCmdUI& ui) {
  While3DShown(app, ui);
  // The view is asked while it is shown and exists. Otherwise the state from While3DShown stands,
  // which for a hidden 3D view is disabled. Asking the view before that rule would let the rule
  // overwrite its answer.
  if (app.m_b3DShown == 1 && app.m_pView3D != nullptr) app.m_pView3D->OnUpdateArrows(&ui);
}

// Together with ForStraightPath this splits the path types: with a document exactly one of Angular
// Width and Path Length is enabled, and without one neither is. Path type 0 is straight, and other
// values count as circular here.
void ForCircularPath(CQuelix2EApp& app, CCmdUI& ui) {
  const CQuelix2EDoc* pDoc = app.GetDocument();
  ui.Enable(pDoc != nullptr && pDoc->m_nPathType != 0);
}

// The exact opposite of ForCircularPath for an existing document. A change to the test in one has
// to be matched in the other, or both settings could be offered for the same path.
void ForStraightPath(CQuelix2EApp& app, CCmdUI& ui) {
  const CQuelix2EDoc* pDoc = app.GetDocument();
  ui.Enable(pDoc != nullptr && pDoc->m_nPathType == 0);
}

// Pages of the third field component, or of the planes that hold it: not for the types that
// compute two (the two-dimensional machines); enabled without a magnet.
void ForThirdComponent(CQuelix2EApp& app, CCmdUI& ui) {
  // Type 0 stands in for a missing document, so the lookup below has a type code in either case
  // and needs no branch of its own.
  const CQuelix2EDoc* pDoc = app.GetDocument();
  const int nType = pDoc != nullptr ? pDoc->m_nMagnetType : 0;
  // The decision rests on the facts of the type and not on computed results, so the pages are
  // enabled or disabled as soon as the type is set. A type with 3 components enables them, one
  // with 2 does not.
  ui.Enable(CQuelix2EDoc::FactsOfType(nType).nFieldComponents > 2);
}

// The document decides by itself whether there are motor data to show. Without a document the
// state is left as it was handed in, unlike in WhileIdle, which disables the command.
void ForMotorData(CQuelix2EApp& app, CCmdUI& ui) {
  if (CQuelix2EDoc* pDoc = app.GetDocument()) pDoc->OnUpdateMotorCharacteristics(&ui);
}

// The frame's update functions are const, so asking for the state of a bar cannot change the frame
// through this call. The pointer type in the template argument holds them to that: a non-const
// member would not compile here.
template <void (CMainFrame::*f)(CCmdUI*) const>
void ByFrame(CQuelix2EApp& app, CCmdUI& ui) {
  if (const CMainFrame* pFrame = app.GetMainFrame()) (pFrame->*f)(&ui);
}

// ---- the rows ---------------------------------------------------------------------------------

constexpr MenuPlace In(Menu menu, int nOrder, std::string_view text, Before before = kNothing) {
  // The last argument says what stands before the entry, such as a separator. Left out, it is
  // kNothing, so the rows name it where something is wanted.
  return {menu, nOrder, text, before};
}
// Group and order both count from 1, and BarsAreNumbered rejects gaps. The rows need not follow
// this order: Load Options has slot 1 of its group but stands after Save Options, which has slot
// 2.
constexpr ToolSlot On(Bar bar, int nGroup, int nOrder) { return {bar, nGroup, nOrder}; }
// An empty slot has to mean kNoBar, because BarsAreNumbered skips a row by that value and
// ButtonsHavePictures asks no picture of it. The default of ToolSlot's bar must therefore stay
// kNoBar.
constexpr ToolSlot kNoButton{};

// The matching empty picture, whose shape counts as kNone. It may stand beside kNoButton, but
// beside a real slot it makes ButtonsHavePictures fail.
constexpr CommandIconRecipe kNoIcon{};
// Sets the shape alone and leaves label and colour at their defaults, for pictures that are
// recognised by their form, such as those of New, Open, Save and Print.
constexpr CommandIconRecipe Picture(Shape shape) { return {shape}; }
// The rows use this for listing pages. The colour groups them: blue for field components, green
// for angles, violet for Fourier coefficients, teal for the component pairs.
constexpr CommandIconRecipe Sheet(std::string_view label, Colour colour) {
  return {Shape::kSheet, label, colour};
}
// The diagram counterpart of Sheet. A page's listing and its graph share label and colour, as Br
// in blue does, so the shape alone tells them apart. The harmonic approximations put ~ before the
// label.
constexpr CommandIconRecipe Graph(std::string_view label, Colour colour) {
  return {Shape::kGraph, label, colour};
}
// The colour is fixed here to the violet of the Fourier listings, so the bar graphs of the
// coefficients stay in the same group without each row naming it.
constexpr CommandIconRecipe Bars(std::string_view label) { return {Shape::kBars, label, kViolet}; }
// For commands that are neither a listing nor a diagram: exports, settings, and start and cancel.
// The label carries the meaning, so it should be short and differ from its neighbours on the bar.
constexpr CommandIconRecipe Key(std::string_view label, Colour colour) {
  return {Shape::kTool, label, colour};
}
// Takes no colour and leaves it at its default. The label alone separates the zoom factor, plus
// and minus.
constexpr CommandIconRecipe Magnifier(std::string_view label) { return {Shape::kZoom, label}; }

// The text inside the place is left empty, since the title is the row's second value. Submenus
// share the numbering of the commands beside them: Options holds three submenus at 1 to 3 and the
// commands Save Options, Load Options and Defaults at 4 to 6. A fourth submenu placed after these
// three would push the commands up by one.
constexpr MenuRow kMenus[] = {
    {kFile, "&File", In(kMenuBar, 1, {})},
    {kMagnets, "Magnets", In(kMenuBar, 2, {})},
    {kView, "View", In(kMenuBar, 3, {})},
    {kGraphics, "Graphics", In(kMenuBar, 4, {})},
    {kZoom, "Zoom", In(kMenuBar, 5, {})},
    {kOptions, "Options", In(kMenuBar, 6, {})},
    {kViewOptions, "View Options", In(kOptions, 1, {})},
    {kComputationalOptions, "Computational Options", In(kOptions, 2, {})},
    {k3DOptions, "3D-Options", In(kOptions, 3, {})},
    {kExtras, "Extras", In(kMenuBar, 7, {})},
    {kComputation, "Computation", In(kMenuBar, 8, {})},
    {kHelp, "&Help", In(kMenuBar, 9, {})},
};

// One row per command, in the order of the menus:
//   {id, menu place and text, prompt "status\ntooltip", toolbar slot, icon, handler, update
//    rule, shortcut, a second menu place}
// Texts are the program's own, blanks and spelling as they stand.
constexpr CommandRow kCommands[] = {
    // File
    {ID_FILE_NEW, In(kFile, 1, "&New\tCtrl+N"), "Create a new document\nNew", On(kMainBar, 1, 1),
     Picture(Shape::kNewFile), OnApp<&CQuelix2EApp::OnFileNew>, WhileIdle, "Ctrl+N"},
    {ID_FILE_OPEN, In(kFile, 2, "&Open...\tCtrl+O"), "Open an existing document\nOpen",
     On(kMainBar, 1, 2), Picture(Shape::kOpenFile), OnApp<&CQuelix2EApp::OnFileOpen>, WhileIdle,
     "Ctrl+O"},
    {ID_FILE_SAVE, In(kFile, 3, "&Save\tCtrl+S"), "Save the active document\nSave",
     On(kMainBar, 1, 3), Picture(Shape::kSaveFile), OnDoc<&CQuelix2EDoc::OnFileSave>, WhileIdle,
     "Ctrl+S"},
    {ID_FILE_SAVE_AS, In(kFile, 4, "Save &As\tCtrl+A"),
     "Save the active document with a new name\nSave As", kNoButton, kNoIcon,
     OnDoc<&CQuelix2EDoc::OnFileSaveAs>, WhileIdle},
    {ID_EXPORT_FIELDS, In(kFile, 5, "Export Fields"),
     "ASCII export of field results \nASCII export of field results", On(kMainBar, 1, 4),
     Key("B\u2192", kBlue), OnDoc<&CQuelix2EDoc::OnExportFields>, WhileIdle},
    {ID_EXPORT_ANGLES, In(kFile, 6, "Export Angles"),
     "ASCII export of field angles \nASCII export of field angles", On(kMainBar, 1, 5),
     Key("\u03B1\u2192", kGreen), OnDoc<&CQuelix2EDoc::OnExportAngles>, WhileIdle},
    {ID_FILE_PRINT, In(kFile, 7, "&Print...\tCtrl+P", kSeparator),
     "Print the active document\nPrint", On(kMainBar, 1, 6), Picture(Shape::kPrintFile),
     OnPrinting<&PagePrinting::OnFilePrint>, WhilePageShown, "Ctrl+P"},
    {ID_FILE_PRINT_PREVIEW, In(kFile, 8, "Print Pre&view"), "Display full pages\nPrint Preview",
     kNoButton, kNoIcon, OnPrinting<&PagePrinting::OnFilePrintPreview>, WhilePageShown},
    {ID_FILE_PRINT_SETUP, In(kFile, 9, "P&rint Setup..."),
     "Change the printer and printing options\nPrint Setup", kNoButton, kNoIcon,
     OnPrinting<&PagePrinting::OnFilePrintSetup>},
    {ID_APP_EXIT, In(kFile, 10, "E&xit", kRecentFiles),
     "Quit the application; prompts to save documents\nExit", kNoButton, kNoIcon, OnExit},
    // The recent files: their entries come and go with the list.
    {ID_FILE_MRU_FILE1, {}, {}, kNoButton, kNoIcon, OnRecentFile<0>, ForRecentFile<0>},
    {ID_FILE_MRU_FILE2, {}, {}, kNoButton, kNoIcon, OnRecentFile<1>, ForRecentFile<1>},
    {ID_FILE_MRU_FILE3, {}, {}, kNoButton, kNoIcon, OnRecentFile<2>, ForRecentFile<2>},
    {ID_FILE_MRU_FILE4, {}, {}, kNoButton, kNoIcon, OnRecentFile<3>, ForRecentFile<3>},

    // Magnets, after the magnet types
    {ID_DESCRIPTION, In(kMagnets, 1, "Description of Analysis", kSeparator),
     "Input of a description text for current analysis \nDescription text of analyis ",
     On(kMainBar, 2, 2), Key("Txt", kGrey), OnDoc<&CQuelix2EDoc::OnDescriptionOfAnalysis>},

    // View: the bars, then the pages
    {ID_VIEW_TOOLBAR, In(kView, 1, "&Toolbar"), "Show or hide the toolbar\nToggle ToolBar",
     kNoButton, kNoIcon, OnFrame<&CMainFrame::OnViewToolBar>,
     ByFrame<&CMainFrame::OnUpdateViewToolBar>},
    {ID_VIEW_OPTIONS_BAR, In(kView, 2, "Options Bar"),
     "Show or hide the Options Bar \nToggle Options Bar", kNoButton, kNoIcon,
     OnFrame<&CMainFrame::OnViewOptionsBar>, ByFrame<&CMainFrame::OnUpdateViewOptionsBar>},
    {ID_VIEW_EVALUATIONS, In(kView, 3, "Evaluations"),
     "Show or hide the Evaluations Bar \nToggle Evaluations Bar", kNoButton, kNoIcon,
     OnFrame<&CMainFrame::OnViewEvaluations>, ByFrame<&CMainFrame::OnUpdateViewEvaluations>},
    {ID_VIEW_STATUS_BAR, In(kView, 4, "&Status Bar"),
     "Show or hide the status bar\nToggle StatusBar", kNoButton, kNoIcon,
     OnFrame<&CMainFrame::OnViewStatusBar>, ByFrame<&CMainFrame::OnUpdateViewStatusBar>},
    {ID_PARAMETERS, In(kView, 5, "Parameters"),
     "List of magnets input parameters \nListing of Current Parameters", On(kMainBar, 2, 1),
     Sheet("P", kInk), OnPage<0>},
    {ID_MOTOR_CHARACTERISTICS, In(kView, 6, "Motor Characteristics"),
     "Output of motor characteristics \nMotor characteristics", On(kEvaluationsBar, 6, 1),
     Key("M", kTeal), OnPage<27>, ForMotorData},
    {ID_BR_BX, In(kView, 7, "Br (Bx)"), "Listing of r- or x-component \nListing Br or Bx",
     On(kMainBar, 3, 1), Sheet("Br", kBlue), OnPage<1>},
    {ID_BPHI_BY, In(kView, 8, "Bphi (By)"), "Listing of phi- or y-component \nListing Bphi or By",
     On(kMainBar, 3, 2), Sheet("B\u03C6", kBlue), OnPage<2>},
    {ID_BZ, In(kView, 9, "Bz"), "Listing of z-component \nListing Bz", On(kMainBar, 3, 3),
     Sheet("Bz", kBlue), OnPage<3>, ForThirdComponent},
    {ID_BSUM, In(kView, 10, "Bsum"), "Listing of field sum \nListing Bsum", On(kMainBar, 3, 4),
     Sheet("\u03A3", kRed), OnPage<7>},
    {ID_GRAPH_BR_BX, In(kView, 11, "Graph Br (Bx)"),
     "Gaphical distribution of r- or x-component \nDiagram Br or Bx", On(kMainBar, 4, 1),
     Graph("Br", kBlue), OnPage<4>},
    {ID_GRAPH_BPHI_BY, In(kView, 12, "Graph Bphi (By)"),
     "Gaphical distribution of phi- or y-component \nDiagram Bphi or By", On(kMainBar, 4, 2),
     Graph("B\u03C6", kBlue), OnPage<5>},
    {ID_GRAPH_BZ, In(kView, 13, "Graph Bz"), "Gaphical distribution of z-component \nDiagram Bz",
     On(kMainBar, 4, 3), Graph("Bz", kBlue), OnPage<6>, ForThirdComponent},
    {ID_GRAPH_BSUM, In(kView, 14, "Graph Bsum"),
     "Graphical distribution of field sum \nDiagram Bsum", On(kMainBar, 4, 4),
     Graph("\u03A3", kRed), OnPage<8>},
    {ID_ALPHA, In(kView, 15, "Alpha"),
     "Listing of field angle with r- or x-axis in the r-phi or x-y plane  \nListing of angle Alpha",
     On(kEvaluationsBar, 1, 1), Sheet("\u03B1", kGreen), OnPage<9>},
    {ID_BETA, In(kView, 16, "Beta"),
     "Listing of field angle with phi- or y-axis in the phi-z or y-z plane  \n"
     "Listing of angle Beta",
     On(kEvaluationsBar, 1, 2), Sheet("\u03B2", kGreen), OnPage<11>, ForThirdComponent},
    {ID_GAMMA, In(kView, 17, "Gamma"),
     "Listing of field angle with z-axis in the r-z or x-z plane  \nListing of angle Gamma",
     On(kEvaluationsBar, 1, 3), Sheet("\u03B3", kGreen), OnPage<13>, ForThirdComponent},
    {ID_GRAPH_ALPHA, In(kView, 18, "Graph Alpha"),
     "Graph of  field angle with r- or x-axis in the r-phi or x-y plane  \nGraph of angle Alpha",
     On(kEvaluationsBar, 2, 1), Graph("\u03B1", kGreen), OnPage<10>},
    {ID_GRAPH_BETA, In(kView, 19, "Graph Beta"),
     "Graph of field angle with phi- or y-axis in the phi-z or y-z plane  \nGraph of angle Beta",
     On(kEvaluationsBar, 2, 2), Graph("\u03B2", kGreen), OnPage<12>, ForThirdComponent},
    {ID_GRAPH_GAMMA, In(kView, 20, "Graph Gamma"),
     "Graph of field angle with z-axis in the r-z or x-z plane  \nGraph of angle Gamma",
     On(kEvaluationsBar, 2, 3), Graph("\u03B3", kGreen), OnPage<14>, ForThirdComponent},
    {ID_FOURIER_LIST_BR_BX, In(kView, 21, "List Fourier coefficients Br (Bx)"),
     "List of Fourier coefficients Br (Bx) \nList of Fourier coefficients Br (Bx)",
     On(kEvaluationsBar, 3, 1), Sheet("FBr", kViolet), OnPage<19>},
    {ID_FOURIER_LIST_BPHI_BY, In(kView, 22, "List Fourier coefficients Bphi (By)"),
     "List of Fourier coefficients Bphi (By) \nList of Fourier coefficients Bphi (By)",
     On(kEvaluationsBar, 3, 2), Sheet("F\u03C6", kViolet), OnPage<20>},
    {ID_FOURIER_LIST_BZ, In(kView, 23, "List Fourier coefficients Bz"),
     "List of Fourier coefficients Bz \nList of Fourier coefficients Bz", On(kEvaluationsBar, 3, 3),
     Sheet("FBz", kViolet), OnPage<21>, ForThirdComponent},
    {ID_FOURIER_LIST_BSUM, In(kView, 24, "List Fourier coefficients Bsum"),
     "List of Fourier coefficients Bsum \nList of Fourier coefficients Bsum",
     On(kEvaluationsBar, 3, 4), Sheet("F\u03A3", kViolet), OnPage<22>},
    {ID_FOURIER_GRAPH_BR_BX, In(kView, 25, "Graph Fourier coefficients Br (Bx)"),
     "Graphics of distribution of Fouriercoefficients Br (Bx) \nGraphics of Fouriercoefficients "
     "Br (Bx)  ",
     On(kEvaluationsBar, 4, 1), Bars("Br"), OnPage<23>},
    {ID_FOURIER_GRAPH_BPHI_BY, In(kView, 26, "Graph Fourier coefficients Bphi (By)"),
     "Graphics of distribution of Fouriercoefficients Bphi (By) \nGraphics of "
     "Fouriercoefficients Bphi (By)  ",
     On(kEvaluationsBar, 4, 2), Bars("B\u03C6"), OnPage<24>},
    {ID_FOURIER_GRAPH_BZ, In(kView, 27, "Graph Fourier coefficients Bz"),
     "Graphics of distribution of Fouriercoefficients Bz \nGraphics of Fouriercoefficients Bz  ",
     On(kEvaluationsBar, 4, 3), Bars("Bz"), OnPage<25>, ForThirdComponent},
    {ID_FOURIER_GRAPH_BSUM, In(kView, 28, "Graph Fourier coefficients Bsum"),
     "Graphics of distribution of Fouriercoefficients Bsum\nGraphics of Fouriercoefficients "
     "Bsum ",
     On(kEvaluationsBar, 4, 4), Bars("\u03A3"), OnPage<26>},
    {ID_HARMONIC_BR_BX, In(kView, 29, "Graph harmonic approx. Br (Bx)"),
     "Graph of harmonic approximation Br (Bx) \nGraph of harmonic approximation Br (Bx)",
     On(kEvaluationsBar, 5, 1), Graph("~Br", kOrange), OnPage<15>},
    {ID_HARMONIC_BPHI_BY, In(kView, 30, "Graph harmonic approx. Bphi (By)"),
     "Graph of harmonic approximation Bphi (By)\nGraph of harmonic approximation Bphi (By)",
     On(kEvaluationsBar, 5, 2), Graph("~B\u03C6", kOrange), OnPage<16>},
    {ID_HARMONIC_BZ, In(kView, 31, "Graph harmonic approx. Bz"),
     "Graph of harmonic approximation Bz \nGraph of harmonic approximation Bz",
     On(kEvaluationsBar, 5, 3), Graph("~Bz", kOrange), OnPage<17>, ForThirdComponent},
    {ID_HARMONIC_BSUM, In(kView, 32, "Graph harmonic approx. Bsum"),
     "Graph of harmonic approximation Bsum \nGraph of harmonic approximation Bsum",
     On(kEvaluationsBar, 5, 4), Graph("~\u03A3", kOrange), OnPage<18>},
    {ID_LIST_BXY, In(kView, 33, "List Bxy"), "Listing Bxy or Brt \nListing Bxy or Brt",
     On(kEvaluationsBar, 7, 1), Sheet("xy", kTeal), OnPage<28>},
    {ID_LIST_BXZ, In(kView, 34, "List Bxz"), "Listing Bxz or Brz \nListing Bxz or Brz",
     On(kEvaluationsBar, 7, 2), Sheet("xz", kTeal), OnPage<29>, ForThirdComponent},
    {ID_LIST_BYZ, In(kView, 35, "List Byz"), "Listing Byz or Btz \nListing Byz or Btz",
     On(kEvaluationsBar, 7, 3), Sheet("yz", kTeal), OnPage<30>, ForThirdComponent},
    {ID_GRAPH_BXY, In(kView, 36, "Graph Bxy"), "Graph Bxy or Brt \nGraph Bxy or Brt",
     On(kEvaluationsBar, 8, 1), Graph("xy", kTeal), OnPage<31>},
    {ID_GRAPH_BXZ, In(kView, 37, "Graph Bxz"), "Graph Bxz or Brz \nGraph Bxz or Brz",
     On(kEvaluationsBar, 8, 2), Graph("xz", kTeal), OnPage<32>, ForThirdComponent},
    {ID_GRAPH_BYZ, In(kView, 38, "Graph Byz"), "Graph Byz or Btz \nGraph Byz or Btz",
     On(kEvaluationsBar, 8, 3), Graph("yz", kTeal), OnPage<33>, ForThirdComponent},

    // Graphics: the view commands do nothing during a computation or towards the shown view
    {ID_GRAPHICS_STANDARD, In(kGraphics, 1, "Standard"),
     "Switches to standard graphics \n Switches from 3D models of magnets to standard display",
     kNoButton, kNoIcon, OnApp<&CQuelix2EApp::OnViewStandard>},
    {ID_GRAPHICS_3D, In(kGraphics, 2, "3D-View"),
     "Switches to 3D graphics \n Switches from normal display mode to 3D models of magnets",
     kNoButton, kNoIcon, OnApp<&CQuelix2EApp::OnView3D>},
    {ID_GRAPHICS_SWITCH, In(kGraphics, 3, "Switch"),
     "Switches between 2D display and 3D graphics \n Switches between standard display and 3D "
     "models of magnets",
     On(kOptionsBar, 7, 1), Key("2D3D", kOrange), OnApp<&CQuelix2EApp::OnViewSwitch>},

    // Zoom: the 3D view's while it is shown, else the page view's; 50 % sets both
    // clang-format off
    {ID_ZOOM_200, In(kZoom, 1, "200%"), "Increase of view size to 200% \nZoom 200%", kNoButton,
     kNoIcon, OnZoom<&CDirXView::OnZoom200, &CQuelix2EView::OnZoom200>},
    {ID_ZOOM_150, In(kZoom, 2, "150%"), "Increase of view size to 150% \nZoom 150%", kNoButton,
     kNoIcon, OnZoom<&CDirXView::OnZoom150, &CQuelix2EView::OnZoom150>},
    {ID_ZOOM_125, In(kZoom, 3, "125%"), "Increase of view size to 125% \nZoom 125%", kNoButton,
     kNoIcon, OnZoom<&CDirXView::OnZoom125, &CQuelix2EView::OnZoom125>},
    {ID_ZOOM_100, In(kZoom, 4, "100%"), "Increase of view size to 100% \nZoom 100%", kNoButton,
     kNoIcon, OnZoom<&CDirXView::OnZoom100, &CQuelix2EView::OnZoom100>},
    {ID_ZOOM_75, In(kZoom, 5, "75%"), "Decrease of view size to 75% \nZoom 75%", kNoButton, kNoIcon,
     OnZoom<&CDirXView::OnZoom75, &CQuelix2EView::OnZoom75>},
    {ID_ZOOM_50, In(kZoom, 6, "50%"), "Decrease of view size to 50% \nZoom 50%", kNoButton, kNoIcon,
     OnZoomBoth<&CDirXView::OnZoom50, &CQuelix2EView::OnZoom50>},
    {ID_ZOOM_25, In(kZoom, 7, "25%"), "Decrease of view size to 25% \nZoom 25%", kNoButton, kNoIcon,
     OnZoom<&CDirXView::OnZoom25, &CQuelix2EView::OnZoom25>},
    {ID_ZOOM_FACTOR, In(kZoom, 8, "Zoom Fact."), "Adjustable view size \nAdjustable Zoom",
     On(kOptionsBar, 6, 1), Magnifier("%"),
     OnZoom<&CDirXView::OnZoomFactor, &CQuelix2EView::OnZoomFactor>, nullptr, {},
     In(kViewOptions, 6, "Zoom Factor")},
    {ID_ZOOM_PLUS, In(kZoom, 9, "+ Plus"), "Increase of view size stepwise \nIncrease of Zoom",
     On(kOptionsBar, 6, 2), Magnifier("+"),
     OnZoom<&CDirXView::OnZoomPlus, &CQuelix2EView::OnZoomPlus>},
    {ID_ZOOM_MINUS, In(kZoom, 10, "- Minus"), "Decrease of view size stepwise \nDecrease of Zoom",
     On(kOptionsBar, 6, 3), Magnifier("\u2212"),
     OnZoom<&CDirXView::OnZoomMinus, &CQuelix2EView::OnZoomMinus>},

    // clang-format on
    // Options > View Options: the page view's settings, whichever view is shown
    {ID_ANGULAR_WIDTH, In(kViewOptions, 1, "Angular Width"),
     "Angular width of path diagrams \nAngular Width", On(kOptionsBar, 2, 1), Key("\u00B0", kBlue),
     OnPageView<&CQuelix2EView::OnAngularWidth>, ForCircularPath},
    {ID_PATH_LENGTH, In(kViewOptions, 2, "Path Length"), "Length of path diagrams  \nPath Length",
     On(kOptionsBar, 2, 2), Key("mm", kBlue), OnPageView<&CQuelix2EView::OnPathLength>,
     ForStraightPath},
    {ID_COLOUR_OF_GRAPHS, In(kViewOptions, 3, "Colour of Graphs "),
     "Colour of Graphs \nGraph Colour", On(kOptionsBar, 2, 4), Key("\u25CF", kOrange),
     OnPageView<&CQuelix2EView::OnColourOfGraphs>},
    {ID_FOURIER_CURVE_SELECTION, In(kViewOptions, 4, "Fourier Curve Selection"),
     "Selection of Curves for Fourier Analysis \nFourier Curve Selection", On(kOptionsBar, 1, 1),
     Key("F?", kViolet), OnPageView<&CQuelix2EView::OnFourierCurveSelection>},
    {ID_WAVE_LIMITS, In(kViewOptions, 5, "Wave no. Limits"),
     "Wave number selection for display of Fourier coefficients \nWave no. limits for graph of "
     "Fourier coefficients",
     On(kOptionsBar, 2, 3), Key("n\u2195", kViolet), OnPageView<&CQuelix2EView::OnWaveLimits>},
    {ID_OUTPUT_OPTIONS, In(kViewOptions, 7, "Output Options"),
     "Output adjustments for diagrams and listings \nOutput adjustments for diagrams and listings",
     On(kOptionsBar, 2, 5), Key("Out", kGrey), OnPageView<&CQuelix2EView::OnOutputOptions>},

    // Options > Computational Options
    {ID_PATH_TYPE, In(kComputationalOptions, 1, "Path type"), "Path type \nPath type",
     On(kOptionsBar, 3, 1), Key("\u25EF/", kTeal), OnDoc<&CQuelix2EDoc::OnPathType>, WhileIdle},
    {ID_RESULT_CSYS, In(kComputationalOptions, 2, "Result coordinate system"),
     "Result coordinate system \nResult coordinate system", On(kOptionsBar, 3, 2),
     Key("xyz", kTeal), OnDoc<&CQuelix2EDoc::OnResultCoordinateSystem>, WhileIdle},
    {ID_PATH_POINTS, In(kComputationalOptions, 3, "No. of Path Points"),
     "Number of path points \nNumber of path points", On(kOptionsBar, 3, 3), Key("N", kTeal),
     OnDoc<&CQuelix2EDoc::OnNumberOfPathPoints>, WhileIdle},
    {ID_ACCURACY, In(kComputationalOptions, 4, "Accuracy"), "Accuracy of field values\nAccuracy",
     On(kOptionsBar, 3, 5), Key("\u0394", kTeal), OnDoc<&CQuelix2EDoc::OnAccuracy>, WhileIdle},
    {ID_FORCE_DISCRETIZATION, In(kComputationalOptions, 5, "Force discretization"),
     "Discretization for attraction force \nForce discretization", On(kOptionsBar, 3, 4),
     Key("F#", kTeal), OnDoc<&CQuelix2EDoc::OnForceDiscretization>, WhileIdle},

    // Options > 3D-Options: the 3D view's, while it is shown
    {ID_3D_COORDINATE_SYSTEM, In(k3DOptions, 1, "Coordinate System"),
     "Switch ccordinate system on or off \nCoordinate system on/off", On(kOptionsBar, 8, 1),
     Key("\u2316", kOrange), On3DView<&CDirXView::OnCoordinateSystem>, While3DShown},
    {ID_3D_TRANSPARENCY, In(k3DOptions, 2, "Transparency"),
     "Switch transparency on or off \nTransparency on/off", On(kOptionsBar, 8, 2),
     Key("\u25CC", kOrange), On3DView<&CDirXView::OnTransparency>, While3DShown},
    {ID_3D_ARROWS, In(k3DOptions, 3, "Arrows"),
     "Switches Magnetisation Arrows On or Off \n Switches Magnetization Arrows",
     On(kOptionsBar, 8, 3), Key("\u2191\u2191", kOrange), On3DView<&CDirXView::OnArrows>,
     ForArrows},
    {ID_3D_DEFAULT, In(k3DOptions, 4, "Default3D"),
     "Switches to default 3D position \nDefault 3D position", On(kOptionsBar, 8, 4),
     Key("3D", kOrange), On3DView<&CDirXView::OnDefault3D>, While3DShown},

    // Options: the options file
    {ID_SAVE_OPTIONS, In(kOptions, 4, "Save Options"),
     "Save the display options to the hard disk\nSave Options", On(kOptionsBar, 5, 2),
     Key("Op\u2193", kGrey), OnPageView<&CQuelix2EView::OnSaveOptions>},
    {ID_LOAD_OPTIONS, In(kOptions, 5, "Load Options"),
     "Load the display options from the hard disk\nLoad Options", On(kOptionsBar, 5, 1),
     Key("Op\u2191", kGrey), OnPageView<&CQuelix2EView::OnLoadOptions>},
    {ID_DEFAULTS, In(kOptions, 6, "Defaults"), "Restore the initial default options\nDefaults",
     On(kOptionsBar, 5, 3), Key("Def", kGrey), OnPageView<&CQuelix2EView::OnDefaults>},

    // Extras
    {ID_PERSONAL_DATA, In(kExtras, 1, "Personal Data"),
     "Input of personal user data \nInput of name, company etc.", On(kOptionsBar, 4, 1),
     Key("\u263A", kGrey), OnDoc<&CQuelix2EDoc::OnPersonalData>},

    // Computation
    {ID_START_COMPUTATION, In(kComputation, 1, "Start Computation"),
     "Start of the computation procedure \nStart Computation", On(kMainBar, 5, 2),
     Key("\u25B6", kGreen), OnStartComputation, WhileIdle},
    {ID_CANCEL_COMPUTATION, In(kComputation, 2, "Cancel Computation"),
     "Cancel running computation \nCancel Computation", On(kMainBar, 5, 1), Key("\u25A0", kRed),
     OnDoc<&CQuelix2EDoc::OnCancelComputation>},

    // Help: the help file is not part of the program
    {ID_HELP_FINDER, In(kHelp, 1, "&Help Topics"), "List Help topics\nHelp Topics", kNoButton,
     kNoIcon, OnHelp},
    {ID_APP_ABOUT, In(kHelp, 2, "&About VX-Quelix...", kSeparator),
     "Display program information, version number and copyright\nAbout", kNoButton, kNoIcon,
     OnApp<&CQuelix2EApp::OnAbout>},
    {ID_HELP, {}, {}, kNoButton, kNoIcon, OnHelp, nullptr, "F1"},
    {ID_CONTEXT_HELP, {}, {}, kNoButton, kNoIcon, OnHelp, nullptr, "Shift+F1"},
    {ID_DEFAULT_HELP, {}, {}, kNoButton, kNoIcon, OnHelp},
};

// ---- what the rows must hold ----------------------------------------------------------------

// Each id once; a button has a picture; the places of each menu and the slots of each bar's
// groups are numbered from 1 without a gap or a double.
constexpr bool IdsAreUnique() {
  // Compares each pair once by letting j stay below i. The cost grows with the square of the
  // number of rows but is paid while compiling, not at run time.
  for (std::size_t i = 0; i < std::size(kCommands); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (kCommands[i].nID == kCommands[j].nID) return false;
  return true;
}

constexpr bool ButtonsHavePictures() {
  // The rule runs in one direction: a button needs a picture, but a row without a button may have
  // one.
  for (const CommandRow& row : kCommands)
    if (row.tool.bar != kNoBar && row.icon.shape == Shape::kNone) return false;
  return true;
}

// How many entries `menu` has at its n-th place (at any place for n = 0).
constexpr int EntriesAt(Menu menu, int n) {
  // Counts over both tables, because menus and commands can stand side by side in one menu. Each
  // comparison yields a bool that adds 0 or 1.
  int nCount = 0;
  for (const MenuRow& m : kMenus) nCount += m.place.menu == menu && (n == 0 || m.place.nOrder == n);
  // A command is counted at both of its places. ID_ZOOM_FACTOR counts as entry 8 of Zoom and as
  // entry 6 of View Options. Without alsoIn, View Options would seem to have six entries instead
  // of seven and a hole at 6.
  for (const CommandRow& row : kCommands)
    for (const MenuPlace& place : {row.menu, row.alsoIn})
      nCount += place.menu == menu && (n == 0 || place.nOrder == n);
  return nCount;
}

// Being within 1 to the count and alone at one's number is enough to exclude gaps once it holds
// for all entries of a menu. Three entries at 1, 2 and 4 fail because 4 exceeds 3, and entries at
// 1, 2 and 2 fail because place 2 is taken twice.
constexpr bool PlaceIsNumbered(const MenuPlace& place) {
  // No menu at all passes, which lets a command go without a menu entry. Callers that do not allow
  // this have to test for it themselves, as MenusAreNumbered does for menus.
  return place.menu == kNoMenu || (place.nOrder >= 1 && place.nOrder <= EntriesAt(place.menu, 0) &&
                                   EntriesAt(place.menu, place.nOrder) == 1);
}

// Commands stand in menus, menus in the menu bar or another menu.
constexpr bool MenusAreNumbered() {
  // A menu must have a place, since without one its commands could not be reached through the
  // menus.
  for (const MenuRow& m : kMenus)
    if (m.place.menu == kNoMenu || !PlaceIsNumbered(m.place)) return false;
  // A command may lack a menu place, as the recent files and the F1 row do, but it may not sit
  // directly in the menu bar. The empty second place of most rows passes by the kNoMenu case.
  for (const CommandRow& row : kCommands)
    for (const MenuPlace& place : {row.menu, row.alsoIn})
      if (place.menu == kMenuBar || !PlaceIsNumbered(place)) return false;
  return true;
}

// How many buttons group g of `bar` has at its n-th slot (at any slot for n = 0).
constexpr int ButtonsAt(Bar bar, int g, int n) {
  // The toolbar counterpart of EntriesAt, with the group as a further key. It reads the command
  // table alone, since menus have no buttons.
  int nCount = 0;
  for (const CommandRow& row : kCommands)
    nCount += row.tool.bar == bar && row.tool.nGroup == g && (n == 0 || row.tool.nOrder == n);
  return nCount;
}

constexpr bool BarsAreNumbered() {
  // Starts from the rows and not from the bars, so a bar or group is checked as soon as some row
  // uses it, and no list of bars has to be kept here.
  for (const CommandRow& row : kCommands) {
    const ToolSlot& slot = row.tool;
    if (slot.bar == kNoBar) continue;
    // Group numbers must run without a hole up to the one in use. If the buttons of Options Bar
    // group 4 were removed, the rows of groups 5 to 8 would fail here until they were renumbered.
    for (int g = 1; g <= slot.nGroup; ++g)
      if (ButtonsAt(slot.bar, g, 0) == 0) return false;  // an empty group before it
    // The same reasoning as in PlaceIsNumbered, within one group. Group 5 of the Options Bar lists
    // its slots as 2, 1, 3 in row order and passes, because the numbers are complete and the order
    // of the rows does not count.
    if (slot.nOrder < 1 || slot.nOrder > ButtonsAt(slot.bar, slot.nGroup, 0) ||
        ButtonsAt(slot.bar, slot.nGroup, slot.nOrder) != 1)
      return false;
  }
  // The main bar must have buttons in the group named by kMagnetGroupsAfter. Without this last
  // test, removing that group's rows could go unnoticed when no higher group is in use.
  return ButtonsAt(kMainBar, kMagnetGroupsAfter, 0) > 0;  // the magnet types' place
}

// Every row runs something: the application installs each row's handler as it stands.
constexpr bool HandlersAreSet() {
  // A row that ends early has default values in its remaining columns, so a forgotten handler
  // shows up here as null. Update rules are not checked, because null is allowed there: the F1 row
  // passes nullptr just to reach the shortcut column.
  for (const CommandRow& row : kCommands)
    if (row.handler == nullptr) return false;
  return true;
}

// The checks run while compiling, so a row that breaks a rule stops the build and does not surface
// as a wrong menu at run time. They have to stand after both tables and the functions, whose
// bodies must be known by then.
static_assert(IdsAreUnique());
static_assert(HandlersAreSet());
static_assert(ButtonsHavePictures());
// A command inserted in the middle of a menu needs the later entries renumbered. A new entry at
// place 5 of File, for example, moves Export Fields to 6 and so on up to Exit at 11.
static_assert(MenusAreNumbered());
static_assert(BarsAreNumbered());

}  // namespace command_rows
}  // namespace

// Both arrays are constants at namespace scope and live until the program ends, so what is
// returned may refer to them without copying. This function is the way out of the unnamed
// namespace for the tables.
CommandRows AppCommandRows() { return {command_rows::kMenus, command_rows::kCommands}; }

// The rows are handed over by an explicit call and not by the constructor of a static object, so
// they do not depend on the order in which static objects of different source files are
// initialised. The caller decides when theApp receives them.
void InstallApplicationCommands() { theApp.SetCommandRows(AppCommandRows()); }
