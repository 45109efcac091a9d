// CQuelix2EDoc: the one document of the application.
//
// Owns the current magnet and every setting that the magnets, the views and the printout
// read: path and result settings, accuracy, force divisions, the computing mark, copies of
// the page view's display settings, the file path and date of the last store or load, and
// the user's personal data. Its member functions are the document's menu commands.
//
// The operations are implemented in several files of this folder: the state, personal data
// and description (CQuelix2EDoc.cpp), the file format and Save (CQuelix2EDocFile.cpp; the
// settings the file stores are one table, DocumentSettings.h), the exports
// (CQuelix2EDocExport.cpp), the path checks (PathChecks.cpp), the computation commands
// (CQuelix2EDocCompute.cpp). The document names no magnet type: it makes a type's
// magnet, runs a type's input command (a function in the type's folder) and reads what else it
// needs of a type (MagnetTypeFacts.h) through the type table, magnets/Registry.h, which the
// program installs at start (InstallMagnetTypeTable).
//
// Users: the application (commands, start-up), the page view and the 3D view (settings
// mirrors), every magnet type (through GetActiveDocument(), ActiveDocument.h).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "document/CDocument.h"
#include "document/MagnetTypeFacts.h"
#include "document/OptionTable.h"
#include "platform/FileRead.h"
#include "platform/OwnFile.h"
#include "platform/Types.h"

class CArchive;
class CCmdUI;
class CDC;
class CMagnet;

class CQuelix2EDoc : public CDocument {
 public:
  // Number of personal-data fields, colour names and curve flags.
  static constexpr int kPersonalDataFields = 12;
  static constexpr int kColourNames = 11;
  static constexpr int kCurveFlags = option_table::kCurveFlags;
  // The output options of a new document (the page view's defaults are the option table's).
  static constexpr int kInitialGrid = 1;
  static constexpr int kInitialAxes = 0;
  static constexpr int kInitialCharacters = 0;
  static constexpr int kInitialCurveThickness = 0;
  // The format number that Save writes.
  static constexpr int kFileFormat = 33;
  // The message of a command that needs a magnet when none is defined.
  static constexpr const char* kNoMagnetText = "Error, no magnet defined !!!";
  // m_dPathEnd when the path window is unset (the whole path).
  static constexpr double kPathEndUnset = 1e40;
  // m_nWaveUpper when the wave-number window is unset.
  static constexpr std::uint32_t kWaveUpperUnset = 1000000;
  // The largest file Open reads (1 MiB). The largest document the program writes is
  // 117 707 bytes: four result arrays of at most 3601 doubles with their counts (115 240
  // bytes), the largest type's own values, a description of at most 1500 characters and the
  // document part with the longest colour names. The bound leaves room for longer texts than
  // the dialogs take; a larger file is refused before it is read.
  static constexpr std::uint64_t kMaxFileBytes = 1u << 20;
  // Name of the personal-data file in the settings folder.
  static constexpr const char* kPersonalDataFile = "PDaten33.txt";
  // Longest personal-data field the file format carries.
  static constexpr int kPersonalDataMaxChars = 99;
  // The fields the format carries are far below this; a larger file is no personal data.
  static constexpr std::uint64_t kPersonalDataMaxBytes = 1u << 16;

  // Defaults, then the personal data read from "PDaten33.txt" (created when missing).
  CQuelix2EDoc();
  // A document with the defaults only: the personal-data file is neither read nor written.
  // Used to read a file into a fresh document before it replaces the shown one.
  struct NoPersonalData {};
  explicit CQuelix2EDoc(NoPersonalData);
  ~CQuelix2EDoc() override;

  // ---- state, lifecycle, personal data, description ----
  // Deletes the magnet and resets the path-related members; the settings stay.
  void DeleteContents() override;
  BOOL OnNewDocument() override;
  // Command 32797 "Personal Data".
  void OnPersonalData();
  // Command 32844 "Description of Analysis".
  void OnDescriptionOfAnalysis();
  // Reads "PDaten33.txt" from `folder` into m_strPersonalData at the start. A missing file is
  // created with twelve empty fields; one that cannot be read is told, with its name and the
  // reason, and kept (platform/OwnFile.h): the fields stay empty.
  void ReadPersonalData(const CString& folder);
  // Writes m_strPersonalData into "PDaten33.txt" in `folder` as a document is saved: the file
  // keeps its old content unless the new is whole, and FileFailure (platform/Exceptions.h)
  // tells why.
  void WritePersonalData(const CString& folder) const;
  // The first line of the message after OK in Personal Data when the file cannot be written.
  static constexpr const char* kPersonalDataNotSaved = "Failed to save personal data.";
  // The first line of the message when the file exists but cannot be read.
  static constexpr const char* kPersonalDataNotRead = "Failed to read personal data.";

  // ---- file format, Save, Save As ----
  void Serialize(CArchive& ar) override;
  // Reads the file into a fresh document and takes its place only when the whole file was
  // read; "Unexpected file format." and the shown analysis untouched otherwise.
  BOOL OnOpenDocument(const FilePath& path) override;
  // Refused with a message when there is no magnet; puts the new content in place of `path`
  // only when whole, the file kept where and as it is (platform/FileReplacement.h).
  BOOL OnSaveDocument(const FilePath& path) override;
  // FALSE, after a message, when there is no magnet (the format has no record for none).
  BOOL CanSaveDocument() override;
  // A magnet of a known type: without one the format has nothing to hold.
  BOOL HasContentToSave() const override;
  // Command 57603 "&Save\tCtrl+S".
  void OnFileSave();
  // Command 57604 "Save &As\tCtrl+A".
  void OnFileSaveAs();
  // Creates the magnet of a type code (1..18) through the installed factory; NULL for a code
  // without a class, or when no factory is installed.
  static CMagnet* CreateMagnet(int nMagnetType);
  // Installs the maker of magnets (of a file being loaded and of a type's input command) and
  // returns the previous one; an empty function makes none. The application installs the type table
  // (magnets/Registry.h); tests install it too, or magnets of their own.
  static std::function<CMagnet*(int)> SetMagnetFactory(std::function<CMagnet*(int)> factory);
  // Installs where the facts of a type code come from (NULL for a code without any) and
  // returns the previous source; without one every code has the plain facts and no input.
  using MagnetTypeFactsSource = std::function<const MagnetTypeFacts*(int)>;
  static MagnetTypeFactsSource SetMagnetTypeFacts(MagnetTypeFactsSource source);
  // The facts of type code nCode from the installed source; the plain ones without a row.
  static MagnetTypeFacts FactsOfType(int nCode);
  // How the document's magnet type lays out its circle (its facts' layout; group kNone
  // without a magnet type).
  TypeLayout MagnetLayout() const;
  // Number of field values of the current magnet's layout (0 without a magnet).
  std::uint32_t LayoutPathPoints() const;
  // "%A, %B, %d, %Y" with English day and month names, in local time.
  static CString FormatFileDate(std::int64_t unixTime);

  // ---- exports ----
  // Command 32784 "Export Fields".
  void OnExportFields();
  // Command 33014 "Export Angles".
  void OnExportAngles();
  // The export text (CR LF lines) of the current magnet; bAngles chooses the angle export.
  CString ExportText(bool bAngles) const;

  // ---- computation control and computational options ----
  // Command 32801 "Start Computation". A magnet that awaits input (CMagnet::AwaitsInput, a
  // value an older file format leaves that no computation can use) is first shown in its
  // type's input dialog: the computation follows only once the input is confirmed.
  void OnStartComputation();
  // Command 32802 "Cancel Computation": m_bIdle := 1, which the running compute operation takes
  // as its cancel flag.
  void OnCancelComputation();
  // True from Start Computation until its compute operation has returned, also once Cancel
  // Computation has set m_bIdle back to 1 while that operation is still on the stack (and
  // whenever m_bIdle is 0). Meanwhile the computation owns the magnet and its arrays: the
  // commands that would delete or resize them, change the path settings or start a second
  // computation are disabled and refused.
  bool ComputationRunning() const { return m_bIdle == 0 || m_bComputeOnStack; }
  // Dispatches pending messages; FALSE when the application is quitting.
  BOOL PumpMessages();
  // Command 32948 "Path type".
  void OnPathType();
  // Command 32951 "Result coordinate system".
  void OnResultCoordinateSystem();
  // Command 32803 "No. of Path Points".
  void OnNumberOfPathPoints();
  // Command 32804 "Accuracy". The results the magnet holds stay, with their own accuracy.
  void OnAccuracy();
  // The accuracy the magnet's results were computed with [T], as the pages state it: that of
  // the last computation, or of the file they were read from; while the magnet holds no
  // results (a new input, a path or result setting changed), the accuracy a computation would
  // take (m_dAccuracy).
  double ResultsAccuracy() const { return m_resultsAccuracy.value_or(m_dAccuracy); }
  // Erases the results the magnet holds (its ResetResults) and, with them, their accuracy.
  void DiscardResults();
  // The magnet's results are gone (a computation that ended without them): the pages state
  // the options' accuracy again.
  void ForgetResultsAccuracy() { m_resultsAccuracy.reset(); }
  // Command 32939 "Force discretization".
  void OnForceDiscretization();

  // ---- printing ----
  // The footer of a printed page: personal data, date, file name; lengths in 0.1 mm.
  void DrawPrintFooter(CDC* pDC, int bWithPersonalData, int nLeft, int nRight, int nYLow,
                       int nYHigh, int nLineHeight);

  // ---- magnet input commands ----
  // The input command of magnet type nType from the type table (the Magnets-menu command of
  // the type, and what "Path type" runs after a change); nothing for a code without one.
  // Returns whether the type has an input command.
  bool OnMagnetInput(int nType);
  // The input command of type nType as OnMagnetInput runs it, and whether the user confirmed
  // it (the command then updates the views) or cancelled it.
  struct MagnetInputOutcome {
    bool bHasInput = false;
    bool bConfirmed = false;
  };
  MagnetInputOutcome RunMagnetInputCommand(int nType);
  // Update handler of the Magnets-menu command of type nType: enabled while the document holds
  // no magnet or one of that type, and no computation runs.
  void OnUpdateMagnetInput(CCmdUI* pCmdUI, int nType);
  // "Motor Characteristics": enabled for a type that draws them (its facts), with motor data.
  void OnUpdateMotorCharacteristics(CCmdUI* pCmdUI);

  // ---- geometric checks of the input commands (no document state; lengths in mm) ----
  // Straight path (x0,y0,z0)-(x1,y1,z1) against one wall of a body symmetric about z: the
  // cylinder surface of radius a between heights c and d (c != d), or the annulus a..b in
  // the plane z = c (c == d). Shows "Error, path crosses or touches magnets wall !!!" and
  // returns TRUE when the path crosses or touches the wall.
  BOOL PathCrossesCylinderWall(double a, double b, double c, double d, double x0, double y0,
                               double z0, double x1, double y1, double z1);
  // Circular path of radius r at height z lying on a wall (within 0.001 mm): shows
  // "Error, path tourches magnet wall !!!" and returns TRUE.
  BOOL PathTouchesWall(double a, double b, double c, double d, double r, double z);
  // Straight path against the poles of a ring-segment magnet: radii A1..A2, heights
  // -h/2..h/2, pole j between pStart[j] and pEnd[j] (radians, j = 1..n). No message.
  BOOL PathCrossesRingSegment(double A1, double A2, double h, double x0, double y0, double z0,
                              double x1, double y1, double z1, double n, const double* pStart,
                              const double* pEnd);
  // Segmented multipolar cuboid (type 11): pole k (k = 1..whole part of poles, at most 8) is
  // the box pStarts[k] <= x <= pEnds[k], |y| <= w/2, |z| <= h/2. True when any point of the
  // straight path (xs,ys,zs)-(xe,ye,ze), or of the circle of radius r at height zm, lies inside
  // or on a pole. No message.
  bool PathCutsSegmentedCuboid(double w, double h, double xs, double ys, double zs, double xe,
                               double ye, double ze, double poles, const double* pStarts,
                               const double* pEnds);
  bool CircleCutsSegmentedCuboid(double w, double h, double r, double zm, double poles,
                                 const double* pStarts, const double* pEnds);
  // Cuboid kit (type 18), a block [xs, xe] x [ys, ye] x [zs, ze]: two blocks overlap when their
  // interiors share a point (a common face, edge or corner is no overlap); the straight path
  // (sx,sy,sz)-(ex,ey,ez), or the circle of radius R at height h, cuts a block when any of its
  // points lies inside or on it. No message.
  bool BlocksOverlap(double xs1, double xe1, double ys1, double ye1, double zs1, double ze1,
                     double xs2, double xe2, double ys2, double ye2, double zs2, double ze2);
  bool PathCutsBlock(double xs, double xe, double ys, double ye, double zs, double ze, double sx,
                     double ex, double sy, double ey, double sz, double ez);
  bool CircleCutsBlock(double xs, double xe, double ys, double ye, double zs, double ze, double R,
                       double h);

  // ---- members, in declaration order ----
  CMagnet* m_pMagnet = nullptr;                       // owned; NULL when no magnet
  int m_nMagnetType = 0;                              // 0 = no magnet, 1..18 (MagnetTypes.h)
  int m_nPathType = option_table::kPathType.def;      // 0 straight, 1 circular
  int m_nResultCsys = option_table::kResultCsys.def;  // 0 Cartesian, 1 cylindrical
  double m_dTiltAlpha = 0.0;                          // deg, turn of the result frame about z
  double m_dTiltBeta = 0.0;                           // deg, about x
  double m_dTiltGamma = 0.0;                          // deg, about y
  std::uint32_t m_nPathPoints = 360;                  // field values on the path asked for
  FilePath m_strFilePath;                             // full path of the last stored or loaded file
  CString m_strFileDate;                              // its modification date, "%A, %B, %d, %Y"
  double m_dAccuracy = option_table::kAccuracy.def;   // T, accuracy of the integrations
  std::uint32_t m_nForceDivR = option_table::kForceDivisions.def;    // force divisions r (x)
  std::uint32_t m_nForceDivPhi = option_table::kForceDivisions.def;  // force divisions phi (y)
  int m_bIdle = 1;                           // 0 while computing; 1 idle, or the run is to stop
  int m_nFileVersion = kFileFormat;          // format number of the last stored or loaded file
  CString* m_pColourNames = nullptr;         // owned, kColourNames entries (page view's copy)
  int* m_pCurveFlags = nullptr;              // owned, kCurveFlags entries (page view's copy)
  double m_dPathStart = 0.0;                 // mm, start of the path window
  double m_dPathEnd = kPathEndUnset;         // mm, end of the path window; 1e40 = unset
  double m_dAngleStart = 0.0;                // deg, start of the angle window
  double m_dAngleEnd = 360.0;                // deg, end of the angle window
  double m_dZoom = option_table::kZoom.def;  // zoom of the page view
  float m_fZoom3D = 1.0f;                    // zoom of the 3D view, which reads and writes it here
  int m_nGrid = kInitialGrid;                // 0 off, 1 dashed, 2 solid
  int m_nAxes = kInitialAxes;                // 0 faint, 1 bold
  int m_nCharacters = kInitialCharacters;    // 0 standard, 1 bold
  int m_nCurveThickness = kInitialCurveThickness;  // 0 faint, 1 medium, 2 bold
  std::uint32_t m_nWaveLower = 0;                  // lower wave-number index of the Fourier pages
  std::uint32_t m_nWaveUpper = kWaveUpperUnset;    // upper index; 1000000 = unset
  CString m_strPersonalData[kPersonalDataFields];  // title, first name, ... e-mail

 private:
  // T, the accuracy of the results the magnet holds (ResultsAccuracy); none without results.
  std::optional<double> m_resultsAccuracy;
  // The personal-data file, read again before each Personal Data dialog.
  COwnFile m_personalDataFile{kPersonalDataNotRead, kPersonalDataMaxBytes};
  // The fields as the file held them when the document last read or wrote it (empty before).
  std::array<CString, kPersonalDataFields> m_personalDataSeen;
  // Reads the file: each field that the document has not changed since it last saw the file
  // takes what the file holds now; one entered and not yet saved stays. Where it exists but
  // cannot be read, says so (COwnFile) and changes nothing.
  FileRead::Result TakePersonalDataFile(const CString& folder, COwnFile::Reading reading);
  // Reads the document part of the format whose number was just read into m_nFileVersion.
  void ReadDocumentPart(CArchive& ar);
  // Moves the analysis (magnet, file facts and every setting of the settings table) of `other`
  // into this document.
  void TakeAnalysisFrom(CQuelix2EDoc& other);
  // Brings values outside the ranges the dialogs allow back to their defaults.
  void ClampLoadedSettings();
  // Shared by both export commands.
  void Export(bool bAngles);

  // Set for the whole of Start Computation's compute call (ComputationRunning).
  bool m_bComputeOnStack = false;
};
