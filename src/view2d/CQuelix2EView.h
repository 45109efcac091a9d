// CQuelix2EView: the page view. Shows one of the 34 page kinds (m_nPageKind) of the current
// magnet, lays the page out in 0.1 mm (MM_LOMETRIC, y up, the page's top edge at y = 0) for the
// screen (OnUpdate) or for the printer (OnPrepareDC), and hands every drawing of page content
// to the magnet's page operations. It also holds the live display settings (colours, curve
// selection, windows, zoom, output options) and mirrors of four computation settings; they
// travel to and from the document and the options file "Options33.txt".
//
// Plain C++: layout and drawing work on any CDC without a window (tests, printing). The Qt
// widget that shows the view (src/app/PageViewWidget) forwards paint, resize and scroll to
// it and supplies the screen's metrics through a PageViewHost.
//
// Users: the application (start-up, commands, the zoom pane through GetActiveOutputView) and
// the document (UpdateAllViews, the settings mirrors). The magnets' pages and the diagrams
// read the view's display options as one PageOptions (document/PageOptions.h), which the view
// supplies while it is the active output view.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "document/CView.h"
#include "document/OptionTable.h"
#include "document/PageOptions.h"
#include "platform/GdiTypes.h"
#include "platform/OwnFile.h"
#include "platform/Types.h"
#include "view2d/OptionsFile.h"

class CDC;
class CPrintInfo;
class CQuelix2EDoc;
struct ListWindows;

// What the page view needs of the window that shows it. The widget implements it; without a
// host the view lays out for a 300 mm high screen and a maximised main window.
class PageViewHost {
 public:
  virtual ~PageViewHost() = default;
  // VERTSIZE of the screen the view is on: its physical height in mm.
  virtual int ScreenHeightMm() const = 0;
  // The main window's share of the screen: 1.0 unless it is in the normal (restored) state,
  // then the height of its window rectangle divided by the bottom of the desktop work area.
  virtual double MainWindowFactor() const = 0;
  // The whole page area must be erased and repainted.
  virtual void InvalidatePage() = 0;
  // The scroll extent changed (logical units, 0.1 mm).
  virtual void ScrollSizesChanged(CSize total) = 0;
};

class CQuelix2EView : public CView {
 public:
  static constexpr int kColours = 11;
  static constexpr int kCurveFlags = option_table::kCurveFlags;
  static constexpr int kPageKinds = 34;
  // m_dPathEnd when the path window is unset (the whole path).
  static constexpr double kPathEndUnset = 1e40;
  // m_nWaveUpper when the wave-number window is unset (0 means unset too).
  static constexpr unsigned kWaveUpperUnset = 1000000;
  // Background of the page area.
  static constexpr COLORREF kBackground = RGB(230, 230, 230);
  // Name of the options file in the settings folder.
  static constexpr const char* kOptionsFile = "Options33.txt";
  // Host-less screen height.
  static constexpr int kDefaultScreenHeightMm = 300;
  // The page kind of the motor characteristics.
  static constexpr int kMotorPageKind = 27;
  // Colours and curve flags of a new view and of "Defaults".
  static constexpr COLORREF kDefaultColours[kColours] = {
      RGB(0, 0, 255), RGB(0, 0, 255),   RGB(0, 0, 255),  RGB(0, 0, 255),
      RGB(255, 0, 0), RGB(255, 0, 0),   RGB(255, 0, 0),  RGB(255, 0, 0),
      RGB(0, 255, 0), RGB(255, 0, 255), RGB(0, 255, 255)};
  static constexpr const auto& kDefaultCurveFlags = option_table::kDefaultCurveFlags;

  // Constructor colours and curve flags; layout members unset until the first update.
  CQuelix2EView();
  ~CQuelix2EView() override;

  CQuelix2EDoc* GetDocument() const { return CView::GetDocument(); }
  void SetHost(PageViewHost* pHost) { m_pHost = pHost; }
  PageViewHost* GetHost() const { return m_pHost; }

  // ---- framework overrides ---------------------------------------------------------------
  // Mapping mode; with pInfo (printing or preview) also the print layout from pDC's page size.
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
  // Options file, page kind 0, the document's settings, the first layout; then all settings
  // back into the document, whichever view is shown (after New and Open too).
  void OnInitialUpdate() override;
  // The screen layout (windows clamped, page size, margins, scroll extent); a window (or the
  // further order) it fitted anew goes into the document at once; after a magnet input also
  // the windows, the zoom and the curve selection.
  void OnUpdate(CView* pSender, long lHint, void* pHint) override;
  // Copies a changed setting of the document into its mirror; a magnet input shows page 0 and
  // has the update that follows copy the settings it fits into the document. During a path
  // switch the windows and the further order as it found them are held (the document gets none
  // fitted on the way), and given back when it ends (by the magnet input it asked for, or
  // cancelled), to be fitted to its final path.
  void OnDocumentChange(DocumentChange change) override;
  // The current page through the magnet (nothing without a magnet).
  void OnDraw(CDC* pDC);
  // Printing: the page count of the job; FALSE without `pInfo`.
  BOOL OnPreparePrinting(CPrintInfo* pInfo);
  void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
  // One printed page: footer, then the page content.
  void OnPrint(CDC* pDC, CPrintInfo* pInfo);
  // Restores the screen layout.
  void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
  // Fills `rect` (device area of the window) with the background colour; TRUE.
  BOOL OnEraseBkgnd(CDC* pDC, const CRect& rect);
  // The window was resized: the layout follows the main window's size.
  void OnSize();

  // Scroll extent of the screen layout (MM_LOMETRIC, 0.1 mm).
  void SetScrollSizes(int nMapMode, CSize sizeTotal);
  CSize GetTotalSize() const { return m_sizeTotal; }

  // ---- page setters (each sets m_nPageKind, then the document's UpdateAllViews) ----------
  void SetPageKind(int nKind);
  void OnParameters();                      // 0
  void OnBrBx();                            // 1
  void OnBphiBy();                          // 2
  void OnBz();                              // 3
  void OnGraphBrBx();                       // 4
  void OnGraphBphiBy();                     // 5
  void OnGraphBz();                         // 6
  void OnBsum();                            // 7
  void OnGraphBsum();                       // 8
  void OnAlpha();                           // 9
  void OnGraphAlpha();                      // 10
  void OnBeta();                            // 11
  void OnGraphBeta();                       // 12
  void OnGamma();                           // 13
  void OnGraphGamma();                      // 14
  void OnGraphHarmonicApproxBrBx();         // 15
  void OnGraphHarmonicApproxBphiBy();       // 16
  void OnGraphHarmonicApproxBz();           // 17
  void OnGraphHarmonicApproxBsum();         // 18
  void OnListFourierCoefficientsBrBx();     // 19
  void OnListFourierCoefficientsBphiBy();   // 20
  void OnListFourierCoefficientsBz();       // 21
  void OnListFourierCoefficientsBsum();     // 22
  void OnGraphFourierCoefficientsBrBx();    // 23
  void OnGraphFourierCoefficientsBphiBy();  // 24
  void OnGraphFourierCoefficientsBz();      // 25
  void OnGraphFourierCoefficientsBsum();    // 26
  void OnMotorCharacteristics();            // 27
  void OnListBxy();                         // 28
  void OnListBxz();                         // 29
  void OnListByz();                         // 30
  void OnGraphBxy();                        // 31
  void OnGraphBxz();                        // 32
  void OnGraphByz();                        // 33

  // ---- display settings, options file ----------------------------------------------------
  // The settings the view copies into the document, in groups as the commands change them.
  enum SettingsGroup : unsigned {
    kColourSettings = 1u << 0,       // the curve colours
    kCurveSettings = 1u << 1,        // the curve selection
    kAngleWindowSetting = 1u << 2,   // the angle window
    kPathWindowSetting = 1u << 3,    // the path window
    kWaveWindowSetting = 1u << 4,    // the wave-number window
    kZoomSetting = 1u << 5,          // the zoom
    kOutputSettings = 1u << 6,       // grid, axes, characters, curve thickness
    kComputationSettings = 1u << 7,  // the mirrors of the document's computation settings
    kAllSettings = (1u << 8) - 1,
  };
  // View -> document (colours become names): the settings of `groups`. Nothing without a
  // document. Each command that changes settings copies the groups it set at once, whichever
  // view is shown, so that a Save stores them; drawing copies them all. During a path switch
  // the windows and the curve selection stay the document's.
  void StoreSettingsInDoc(unsigned groups = kAllSettings);
  // Document -> view (names become colours). Nothing without a document.
  void LoadSettingsFromDoc();
  // Reads "Options33.txt" from the settings folder, or writes it with the defaults where it is
  // missing. One that cannot be read leaves the defaults for this run and is kept
  // (platform/OwnFile.h): why is told once, not again at each reading that fails alike, unless
  // `reading` says the user asked for the file (Load Options).
  void ReadOptionsFile(COwnFile::Reading reading = COwnFile::Reading::byItself);
  // Writes "Options33.txt" into the settings folder as a document is saved: the file keeps its
  // old content unless the new is whole, and FileFailure (platform/Exceptions.h) tells why.
  void WriteOptionsFile();
  // The most an options file holds; a larger one holds no options.
  static constexpr std::uint64_t kOptionsMaxBytes = 1u << 16;
  // The first line of Save Options' message when the file cannot be written.
  static constexpr const char* kOptionsNotSaved = "Failed to save options.";
  // The first line of the message when the file exists but cannot be read.
  static constexpr const char* kOptionsNotRead = "Failed to read options.";
  // Commands 32885 "Save Options", 32890 "Load Options", 32889 "Defaults"; the last two copy
  // the settings they set into the document.
  void OnSaveOptions();
  void OnLoadOptions();
  void OnDefaults();

  // ---- zoom (each writes m_dZoom, the document's UpdateAllViews and the document's copy) --
  void SetZoom(double dZoom);
  void OnZoom200();
  void OnZoom150();
  void OnZoom125();
  void OnZoom100();
  void OnZoom75();
  void OnZoom50();
  void OnZoom25();
  // +/- 0.01875 while below 2.0 / above 0.25; otherwise nothing (no redraw).
  void OnZoomPlus();
  void OnZoomMinus();
  static constexpr double kZoomStep = option_table::kZoomStep;

  // ---- display-setting commands with their dialogs ---------------------------------------
  // Each shows its dialog (beside the view: CFourSelectDlg, CColourDlg, CGraphDlg, CPathDlg,
  // CWaveDlg, COutputOptionsDlg, CZoomDlg), checks the entry, redraws and copies the settings
  // it set into the document (CQuelix2EViewDisplayCommands.cpp).
  void OnFourierCurveSelection();
  void OnColourOfGraphs();
  void OnAngularWidth();
  void OnPathLength();
  void OnWaveLimits();
  void OnOutputOptions();
  void OnZoomFactor();

  // The display options the pages and the diagrams draw with, and this view's document.
  PageOptions Options() const;

  // The highest wave-number index of the document's magnet (0 without one).
  unsigned HighestWaveIndex() const;

  // Whether the path window (the wave-number window) spans the whole path (every order): it
  // is unset, or starts at 0 and reaches the path length (the highest index) it was last
  // fitted to. Such a window follows the path (the orders) when they change, as an unset one
  // would; the document and the file carry it as the range it spans, or as unset where the
  // file opened held it so. A window narrowed by "Path Length" ("Wave no. Limits") is kept
  // and only clamped.
  bool PathWindowIsWhole() const;
  bool WaveWindowIsWhole() const;

  // ---- members, in declaration order (lengths in 0.1 mm, y up) ---------------------------
  int m_nScreenPages = 1;  // page heights the screen scroll extent covers
  int m_nPrintPages = 1;   // pages of the current print job
  int m_nGraphY = 0;       // y of the graph origin (lower edge of the graph box)
  int m_nGraphX = 0;       // x of the graph origin
  int m_nGraphHeight = 0;
  int m_nGraphWidth = 0;
  COLORREF* m_pColours;        // owned, kColours entries
  int* m_pCurveFlags;          // owned, kCurveFlags entries
  int m_nMaxFourierOrder = 0;  // highest wave-number index of the magnet's Fourier arrays
  int m_nPageKind = 0;         // 0..33
  int m_nPageHeight = 0;
  int m_nPageWidth = 0;
  int m_nLeft = 0;    // left text margin
  int m_nRight = 0;   // right text margin
  int m_nTop = 0;     // top of the text area (negative)
  int m_nBottom = 0;  // bottom of the text area (negative)
  int m_nLineHeight = 0;
  double m_dZoom = 0.9;                                       // zoom of the screen layout
  int m_nGrid = option_table::kGrid.def;                      // 0 off, 1 dashed, 2 solid
  int m_nAxes = option_table::kAxes.def;                      // 0 faint, 1 bold
  int m_nCharacters = option_table::kCharacters.def;          // 0 standard, 1 bold
  int m_nCurveThickness = option_table::kCurveThickness.def;  // 0 faint, 1 medium, 2 bold
  double m_dAngleStart = 0.0;                                 // deg, angle window (circular path)
  double m_dAngleEnd = 360.0;
  double m_dPathStart = 0.0;  // mm, path window (straight path)
  double m_dPathEnd = kPathEndUnset;
  unsigned m_nWaveLower = 0;  // wave-number window of the Fourier pages
  unsigned m_nWaveUpper = kWaveUpperUnset;
  double m_dAccuracy = option_table::kAccuracy.def;   // mirror of the document's accuracy [T]
  int m_nPathType = option_table::kPathType.def;      // mirror of the document's path type
  int m_nResultCsys = option_table::kResultCsys.def;  // mirror of the document's result coordinates
  int m_nForceDivR =
      option_table::kForceDivisions.def;  // mirror of the document's force divisions r (x)
  int m_nForceDivPhi =
      option_table::kForceDivisions.def;  // mirror of the document's force divisions phi (y)

 private:
  // The screen layout's page size, margins and graph box from the page height.
  void ComputeScreenLayout();
  // Draws the page content (list pages only when bLists).
  void DrawPage(CDC* pDC, bool bLists);
  // Options read from the options file that no dialog could have set become the defaults.
  void CorrectOptions();
  // The options as WriteOptionsFile writes them (accuracy, path type and result coordinates
  // the document's).
  OptionsFields OptionsHeld() const;
  // The colours (a name without a colour leaves its colour), curve flags, zoom and output
  // options of `f`, uncorrected.
  void TakeDisplayOptions(const OptionsFields& f);
  // Reads the options file again before an options dialog shows the view's options and before
  // Save Options writes them (another instance's save, a home mounted since the start): each
  // option that this run has not changed since the view last saw the file takes what the file
  // holds now, and the views are redrawn where one did; one changed and not yet saved stays.
  // Taken as the start takes them: the accuracy only without a magnet, the path type, result
  // coordinates and force divisions never (they are the document's).
  void TakeOptionsFile();
  // Accuracy, path settings, force divisions, zoom and output options of a new options file.
  void SetDefaultOptions();
  // The display windows as the point layout takes them.
  ListWindows Windows() const;
  // The list operation of the path type for rows nFirst..nLast.
  void DrawList(CDC* pDC, BOOL bPrinting, int nRight, int nFirst, int nLast);

  // The settings OnUpdate fits to the path and the orders: the path and wave-number windows,
  // the further Fourier order, what they were fitted to and the form of a whole window.
  struct PathFit {
    double dPathStart;
    double dPathEnd;
    unsigned nWaveLower;
    unsigned nWaveUpper;
    int nFurtherOrder;
    std::optional<double> fittedPathLength;
    std::optional<unsigned> fittedWaveIndex;
    std::optional<double> pathEndUnset;
    std::optional<std::uint32_t> waveUpperUnset;
  };
  PathFit CurrentPathFit() const;
  void RestorePathFit(const PathFit& fit);

  PageViewHost* m_pHost = nullptr;
  CSize m_sizeTotal;
  // The options file, read again before the options are shown or saved.
  COwnFile m_optionsFile{kOptionsNotRead, kOptionsMaxBytes};
  // The options as the file held them when the view last read or wrote it; where it could
  // not, as the view held them then.
  OptionsFields m_optionsSeen;
  // The path length (mm) and the highest wave-number index the windows were last fitted to:
  // by OnUpdate, or taken from the document's magnet with the document's settings. None
  // before either (a new document, no magnet, or no straight path).
  std::optional<double> m_fittedPathLength;
  std::optional<unsigned> m_fittedWaveIndex;
  // The unset value (1e40; 1000000 or 0) in which the document carries the whole path (wave)
  // window, while it stays whole: that of the file opened. None: it carries the range.
  std::optional<double> m_pathEndUnset;
  std::optional<std::uint32_t> m_waveUpperUnset;
  // A magnet input was accepted: the next update copies the settings it fits into the document.
  bool m_bStoreAfterUpdate = false;
  // During a path switch, the fitted settings as it found them: they come back when it ends.
  std::optional<PathFit> m_heldPathFit;
};

// The page view when it is the view the main frame shows; NULL otherwise (the 3D view is
// shown, or there is no page view). Its options are then the current page options
// (CurrentPageOptions); without it the document's copies count.
CQuelix2EView* GetActiveOutputView();

// Where GetActiveOutputView looks: the application installs "the main frame's active view";
// tests install a view built without windows. Returns the previous resolver.
using ActiveOutputViewResolver = std::function<CView*()>;
ActiveOutputViewResolver SetActiveOutputViewResolver(ActiveOutputViewResolver resolver);

// Makes `pView` the active output view while the object lives (the page view does so while it
// draws and prints, tests while they draw pages).
class ScopedActiveOutputView {
 public:
  explicit ScopedActiveOutputView(CQuelix2EView* pView);
  ~ScopedActiveOutputView();
  ScopedActiveOutputView(const ScopedActiveOutputView&) = delete;
  ScopedActiveOutputView& operator=(const ScopedActiveOutputView&) = delete;

 private:
  CQuelix2EView* m_pPrevious;
};
