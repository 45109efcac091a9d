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

// Entries that result arrays 0 to 3 of a loaded record must hold: the layout's number of
// field values + 1 (circular per-pole layout p*N + 1, straight path N + 1).
std::int64_t ExpectedArraySize(int nMagnetType, int nPathType, std::uint32_t nPoints,
                               std::int32_t nPoles);

// Stores arrays 0 .. nArrays-1 of m_aResults, each as its count and its values.
void StoreResultArrays(CArchive& ar, CMagnet& magnet, int nArrays);

// Loads arrays 0 .. nArrays-1 of m_aResults; each count must equal nExpectedSize, else the
// record is refused (before the array is touched). A layout of more field values than the
// dialogs allow (3600) is refused before anything is read.
void LoadResultArrays(CArchive& ar, CMagnet& magnet, int nArrays, std::int64_t nExpectedSize);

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
// ExpectedArraySize), the path settings into the magnet, and after loading the derived results
// rebuilt (EvaluateLoadedRecord). Check the loaded counts first (RequireLoadedCounts).
void ArchiveRecordTail(CArchive& ar, CMagnet& magnet, int nMagnetType, int nArrays,
                       const RecordPathSettings& settings);
