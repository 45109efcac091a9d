#include "magnets/common/MagnetRecord.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "document/CFktswDlg.h"
#include "magnet/CMagnet.h"
#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "magnets/common/MagnetInput.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"

void RequireKnownRecordFormat(bool accepted) {
  if (!accepted) throw CArchiveException(CArchiveException::badSchema);
}

void RefuseRecord() { throw CArchiveException(CArchiveException::generic); }

void ArchiveDescription(CArchive& ar, CString& description) {
  if (ar.IsStoring())
    ar << description;
  else
    ar >> description;
}

void RequireLoadedCounts(std::int32_t nPoles, std::uint32_t nPoints, bool bEven) {
  if (nPoles < 1 || (bEven && nPoles % 2 != 0) || nPoints == 0) RefuseRecord();
}

void RequireWithin(double v, const ValueRange& range) {
  if (!range.Holds(v)) RefuseRecord();
}

void RequireRemanence(double dRemanence, const ValueRange& range) {
  RequireWithin(dRemanence, range);
  if (std::fabs(dRemanence) < input_limits::kMinRemanence) RefuseRecord();
}

void RequireFlag(int nFlag) {
  if (nFlag != 0 && nFlag != 1) RefuseRecord();
}

bool IsUnsetPoleTable(const CDoubleArray& aStart, const CDoubleArray& aEnd, int nPoles) {
  for (int k = 1; k <= nPoles; ++k)
    if (aStart[k] != 0.0 || aEnd[k] != 0.0) return false;
  return true;
}

void RequirePathLimits(int nPathType, double dMeasRadius, double dMeasHeight, const double start[3],
                       const double end[3], const CirclePathLimits& circle) {
  const ValueRange any = input_limits::kAnyNumber;
  const bool bCircular = nPathType != 0;
  const ValueRange& point = bCircular ? any : input_limits::kPathCoordinate;
  RequireWithin(dMeasRadius, bCircular ? circle.measRadius : any);
  RequireWithin(dMeasHeight, bCircular ? circle.measHeight : any);
  for (int i = 0; i < 3; ++i) {
    RequireWithin(start[i], point);
    RequireWithin(end[i], point);
  }
  if (bCircular) return;
  // Of some length as the dialogs take it: a path whose length is too small to square is one
  // of no length, along which no step of the abscissa nor wave number can be formed.
  if (ZeroLengthPathError(start[0], start[1], start[2], end[0], end[1], end[2]) != nullptr)
    RefuseRecord();
}

std::int64_t ExpectedArraySize(const TypeLayout& type, int nPathType, std::uint32_t nPoints,
                               std::int32_t nPoles) {
  return FieldValueCount(type, nPathType, nPoints, nPoles) + 1;
}

void StoreResultArrays(CArchive& ar, CMagnet& magnet, int nArrays) {
  for (int a = 0; a < nArrays; ++a) SerializeArray(ar, magnet.m_aResults[a]);
}

void LoadResultArrays(CArchive& ar, CMagnet& magnet, int nArrays, std::int64_t nExpectedSize) {
  // More field values than the dialogs can enter come from no analysis of this program, and
  // their derived results would cost time growing with the square of the count.
  if (nExpectedSize - 1 > static_cast<std::int64_t>(CFktswDlg::kMaxValues)) RefuseRecord();
  for (int a = 0; a < nArrays; ++a) {
    const std::uint64_t count = ar.ReadCount();
    if (nExpectedSize < 0 || count != static_cast<std::uint64_t>(nExpectedSize)) RefuseRecord();
    ar.RequireBytes(count, sizeof(double));
    std::vector<double>& values = magnet.m_aResults[a].Vector();
    values.assign(static_cast<std::size_t>(count), 0.0);
    for (double& v : values) v = ar.ReadF64();
  }
}

StoredResultBounds ResultBoundsOf(int nPathType, double dStraightPathLength,
                                  double dLargestRemanence) {
  return {nPathType != 0 ? 360.0 : dStraightPathLength,
          kMaxFieldPerRemanence * std::fabs(dLargestRemanence)};
}

void RequirePlausibleResults(const CMagnet& magnet, int nArrays, const StoredResultBounds& bounds) {
  // The abscissa as every layout and computation writes it: point i at i equal steps from 0.
  // Anything else is damage, and a step far shorter than the layout's (a subnormal number for a
  // point) made the slope of the integrals' segment rule overflow, to inf and NaN.
  const std::vector<double>& x = magnet.m_aResults[CMagnet::kAbscissa].Vector();
  const double step = x.size() > 1 ? bounds.dAbscissa / static_cast<double>(x.size() - 1) : 0.0;
  const double tolerance = kAbscissaStepShare * step;
  for (std::size_t i = 0; i < x.size(); ++i)
    if (!(std::fabs(x[i] - step * static_cast<double>(i)) <= tolerance)) RefuseRecord();
  for (int a = CMagnet::kB1; a < nArrays; ++a)
    for (double v : magnet.m_aResults[a].Vector())
      if (!(std::fabs(v) <= bounds.dField)) RefuseRecord();
}

void RequirePlausibleForce(double dForce, double dRemanence, double dFaceArea) {
  const double pressure = dRemanence * dRemanence / (2.0 * kVacuumPermeability);  // N/m^2
  const double bound = kMaxForcePerPressure * pressure * dFaceArea * 1e-6;        // N
  if (!(std::fabs(dForce) <= bound)) RefuseRecord();
}

void TakeRecordPathSettings(CMagnet& magnet, int nPathType, int nResultCsys, double dTiltAlpha,
                            double dTiltBeta, double dTiltGamma) {
  magnet.m_dTiltAlpha = dTiltAlpha;
  magnet.m_dTiltBeta = dTiltBeta;
  magnet.m_nPathType = nPathType;
  magnet.m_nResultCsys = nResultCsys;
  magnet.m_dTiltGamma = dTiltGamma;
}

void EvaluateLoadedRecord(CMagnet& magnet, int nPathType) {
  if (nPathType != 0)
    magnet.EvaluateCircular();
  else
    magnet.EvaluateLinear();
}

void ArchiveRecordTail(CArchive& ar, CMagnet& magnet, const TypeLayout& type, int nArrays,
                       const RecordPathSettings& settings, const StoredResultBounds& bounds) {
  if (ar.IsStoring()) {
    StoreResultArrays(ar, magnet, nArrays);
  } else {
    LoadResultArrays(
        ar, magnet, nArrays,
        ExpectedArraySize(type, settings.nPathType, magnet.m_nPoints, magnet.m_nPoles));
    RequirePlausibleResults(magnet, nArrays, bounds);
  }
  TakeRecordPathSettings(magnet, settings.nPathType, settings.nResultCsys, settings.dTiltAlpha,
                         settings.dTiltBeta, settings.dTiltGamma);
  if (!ar.IsStoring()) EvaluateLoadedRecord(magnet, settings.nPathType);
}
