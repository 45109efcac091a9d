// Helpers for a magnet type's record in the document file, shared by every type.
//
// A record is the type's parameters, the description, N and p, then result arrays 0 to 3
// (0 to 2 for the two-dimensional machines), each as its count and the raw doubles. Loading
// trusts nothing: an unknown format number is refused before anything is read, and a pole
// number or point count that cannot describe a layout, or an array whose count disagrees with
// the layout, is refused with "Unexpected file format." before anything is allocated from it.
// After a load the magnet takes the document's path settings and rebuilds its derived results.
#pragma once

#include <cstdint>

#include "magnet/MagnetTypes.h"
#include "magnets/common/InputLimits.h"
#include "platform/CArchive.h"
#include "platform/CArray.h"
#include "platform/Types.h"

class CMagnet;

// Throws CArchiveException(badSchema) unless `accepted` is true (call before reading).
void RequireKnownRecordFormat(bool accepted);

// Throws CArchiveException(generic), "Unexpected file format.".
[[noreturn]] void RefuseRecord();

// Stores or loads the description of the analysis.
void ArchiveDescription(CArchive& ar, CString& description);

// Loading: refuses a pole number below 1, an odd one when bEven, and a point count of 0.
void RequireLoadedCounts(std::int32_t nPoles, std::uint32_t nPoints, bool bEven);

// Loading, the values of a record held to the ranges of its dialogs (InputLimits.h): each
// refuses the record when its value lies outside (NaN included) ...
void RequireWithin(double v, const ValueRange& range);
// ... a remanence in its range and of at least the magnitude the input commands accept ...
void RequireRemanence(double dRemanence, const ValueRange& range = input_limits::kRemanence);
// ... the state of a check box, 0 or 1.
void RequireFlag(int nFlag);

// The pole table of a new magnet, which the formats that store none leave: entries 1 .. nPoles
// of the start and end tables all 0 (no pole has a width; the magnet awaits its input).
bool IsUnsetPoleTable(const CDoubleArray& aStart, const CDoubleArray& aEnd, int nPoles);

// Loading: the path of the record's path type as its dialog leaves it. On the circular path
// (nPathType not 0) the measuring radius and height within `circle`; on the straight path every
// coordinate of the start and end point within input_limits::kPathCoordinate and the path of
// some length as the dialogs judge it (ZeroLengthPathError of MagnetInput.h). The other path's
// values are those of an earlier input (or 0) and only need to be numbers.
void RequirePathLimits(int nPathType, double dMeasRadius, double dMeasHeight, const double start[3],
                       const double end[3], const CirclePathLimits& circle);

// Entries that result arrays 0 to 3 of a loaded record must hold: the layout's number of
// field values + 1 (circular per-pole layout p*N + 1, straight path N + 1).
std::int64_t ExpectedArraySize(const TypeLayout& type, int nPathType, std::uint32_t nPoints,
                               std::int32_t nPoles);

// Stores arrays 0 .. nArrays-1 of m_aResults, each as its count and its values.
void StoreResultArrays(CArchive& ar, CMagnet& magnet, int nArrays);

// Loads arrays 0 .. nArrays-1 of m_aResults; each count must equal nExpectedSize, else the
// record is refused (before the array is touched). A layout of more field values than the
// dialogs allow (3600) is refused before anything is read.
void LoadResultArrays(CArchive& ar, CMagnet& magnet, int nArrays, std::int64_t nExpectedSize);

// What the stored results of a loaded record may hold: the abscissa (degrees on the circle,
// millimetres along the straight path) in the equal steps of its layout over the whole turn or
// the path's length (point i at i steps from 0), each point within kAbscissaStepShare of a step
// of its place (the layouts and computations write it there exactly; a writer's roundings stay
// far within), the field components up to kMaxFieldPerRemanence times the magnet's largest
// remanence (no arrangement of magnets comes near it; a value beyond is damage), a force up to
// kMaxForcePerPressure times the magnetic pressure of that remanence on the given face (the
// pull of a magnet that touches an ideal plate is below the pressure on its face).
inline constexpr double kAbscissaStepShare = 0.01;
inline constexpr double kMaxFieldPerRemanence = 1e3;
inline constexpr double kMaxForcePerPressure = 1e3;
struct StoredResultBounds {
  double dAbscissa = 0.0;  // deg or mm
  double dField = 0.0;     // T
};
StoredResultBounds ResultBoundsOf(int nPathType, double dStraightPathLength,
                                  double dLargestRemanence);

// Loading: refuses result arrays 0 .. nArrays-1 that hold a value that is not finite, an
// abscissa off its layout's steps or a field beyond `bounds`: none of it may reach a page, an
// export or a saved file, nor make a derived value on them inf or NaN.
void RequirePlausibleResults(const CMagnet& magnet, int nArrays, const StoredResultBounds& bounds);

// Loading: refuses a stored force (N) that is not finite or beyond the pull a magnet of
// remanence dRemanence (T) can exert over a face of dFaceArea (mm^2).
void RequirePlausibleForce(double dForce, double dRemanence, double dFaceArea);

// The path members from the document's values (both directions of the archive).
void TakeRecordPathSettings(CMagnet& magnet, int nPathType, int nResultCsys, double dTiltAlpha,
                            double dTiltBeta, double dTiltGamma);

// After loading: EvaluateCircular on the circular path (nPathType not 0), else EvaluateLinear.
void EvaluateLoadedRecord(CMagnet& magnet, int nPathType);

// The document's path settings that every record's Archive receives.
struct RecordPathSettings {
  int nPathType = 0;
  int nResultCsys = 0;
  double dTiltAlpha = 0.0, dTiltBeta = 0.0, dTiltGamma = 0.0;
};

// The end of a record after the type's own values, both directions: result arrays
// 0 .. nArrays-1 (on loading each must hold the layout's count for the document's path type,
// ExpectedArraySize, and values within `bounds`), the path settings into the magnet, and after
// loading the derived results rebuilt (EvaluateLoadedRecord). Check the loaded counts first
// (RequireLoadedCounts).
void ArchiveRecordTail(CArchive& ar, CMagnet& magnet, const TypeLayout& type, int nArrays,
                       const RecordPathSettings& settings, const StoredResultBounds& bounds);
