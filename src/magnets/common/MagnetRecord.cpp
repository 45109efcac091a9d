#include "magnets/common/MagnetRecord.h"

#include "document/CFktswDlg.h"
#include "magnet/CMagnet.h"
#include "magnet/PointLayout.h"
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

std::int64_t ExpectedArraySize(int nMagnetType, int nPathType, std::uint32_t nPoints,
                               std::int32_t nPoles) {
  return FieldValueCount(nMagnetType, nPathType, nPoints, nPoles) + 1;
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

void ArchiveRecordTail(CArchive& ar, CMagnet& magnet, int nMagnetType, int nArrays,
                       const RecordPathSettings& settings) {
  if (ar.IsStoring()) {
    StoreResultArrays(ar, magnet, nArrays);
  } else {
    LoadResultArrays(ar, magnet, nArrays,
                     ExpectedArraySize(nMagnetType, settings.nPathType, magnet.m_nPoints,
                                       magnet.m_nPoles));
  }
  TakeRecordPathSettings(magnet, settings.nPathType, settings.nResultCsys, settings.dTiltAlpha,
                         settings.dTiltBeta, settings.dTiltGamma);
  if (!ar.IsStoring()) EvaluateLoadedRecord(magnet, settings.nPathType);
}
