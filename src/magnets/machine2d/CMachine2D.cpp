#include "magnets/machine2d/CMachine2D.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "document/CQuelix2EDoc.h"
#include "magnet/MathConstants.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/machine2d/MachineInput.h"
#include "magnets/machine2d/MachineLimits.h"
#include "numerics/PointBudget.h"
#include "platform/CArchive.h"

namespace {

// Accuracy (T) of the field model where the motor model rebuilds the radial component.
constexpr double kRadialRebuildAccuracy = 1e-9;

// Formats the record is read in: 25 without the motor block, 26 to 28 and 30 to 33 in full.
bool IsMachineRecordFormat(int nVersion) {
  return nVersion >= 25 && nVersion <= 33 && nVersion != 29;
}

bool Tilted(const CMagnet& m) {
  return std::fabs(m.m_dTiltAlpha) > kTiltThreshold || std::fabs(m.m_dTiltBeta) > kTiltThreshold ||
         std::fabs(m.m_dTiltGamma) > kTiltThreshold;
}

}  // namespace

CMachine2D::CMachine2D() = default;

CMachine2D::~CMachine2D() = default;

MachineGeometry CMachine2D::Geometry() const {
  MachineGeometry g;
  g.nPoles = m_nPoles;
  g.dRemanence = m_dRemanence;
  g.dPermeability = m_dPermeability;
  g.dFillingFactor = m_dFillingFactor;
  g.dMagnetRadius = m_dMagnetRadius;
  g.dRotorRadius = m_dRotorRadius;
  g.dArmatureRadius = m_dArmatureRadius;
  return g;
}

double CMachine2D::HarmonicAmplitude(int n) const {
  const MachineGeometry g = Geometry();
  return ::HarmonicAmplitude(g, Poles().magnetisation(g, n), n);
}

double CMachine2D::RadialProfileSum(int n, double r) const {
  return ::RadialProfileSum(Geometry(), n, r);
}

double CMachine2D::RadialProfileDifference(int n, double r) const {
  return ::RadialProfileDifference(Geometry(), n, r);
}

ComponentField CMachine2D::FieldFunction() const {
  const auto harmonics = std::make_shared<const MachineHarmonics>(Geometry(), Poles());
  return [harmonics](int c, double r, double phi, double, double accuracy) {
    if (c == 2) return 0.0;
    const MachineFieldValue v = MachineField(*harmonics, r, phi, accuracy);
    // Here, and only here, a machine's field value is known to have missed the accuracy: its
    // sum stopped at the largest index (v.bConverged false; a point on or outside a wall of the
    // gap, or a gap or magnet too thin for the index) or the point was cancelled.
    if (!v.bConverged) ReportShortOfAccuracy();
    return c == 0 ? v.dRadial : v.dTangential;
  };
}

// ---- reset ----------------------------------------------------------------------------------

void CMachine2D::ClearMotorResults() {
  m_dMaxTorque = m_dFluxPerPole = m_dMaxPower = m_dMaxEfficiency = 0.0;
  m_dNoLoadSpeed = m_dNoLoadCurrent = m_dTorqueConstant = 0.0;
  m_noCharacteristic = NoCharacteristic::kNone;
  for (CDoubleArray* a : {&m_aTorque, &m_aSpeed, &m_aCurrent, &m_aPower, &m_aEfficiency})
    a->SetSize(kMotorCurvePoints);
}

void CMachine2D::ResetOwnResults() {
  // The motor model belongs to the circular path.
  if (m_nPathType != 1) m_bMotor = 0;
  ClearMotorResults();
}

// ---- hooks of the shared operations ----------------------------------------------------------

CircularPathJob CMachine2D::CircularJob(const CQuelix2EDoc& doc) {
  CircularPathJob job;
  job.layout = CircleLayoutOf<CMachine2D>();
  job.nPasses = 2;  // the plane has no axial component
  job.nPoles = m_nPoles;
  job.nPerPole = CircularPointsFromFieldValues(LayoutOf<CMachine2D>(), doc.m_nPathPoints, m_nPoles);
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m_dMeasRadius;
  // phi = 0 is the centre of pole 1: Br is even about a pole centre, Bphi odd, and the next
  // pole has the opposite sign, so pole t mirrors the first pitch with Br turned over.
  job.dMirror[0] = -1.0;
  job.dMirror[1] = 1.0;
  job.pRefusal = MachineCircleInputError(Entry(), m_dMeasRadius);
  return job;
}

MachineEntry CMachine2D::Entry() const {
  return {static_cast<double>(m_nPoles), m_dRemanence, m_dRotorRadius, m_dMagnetRadius,
          m_dArmatureRadius};
}

StraightPathJob CMachine2D::StraightJob(const CQuelix2EDoc& doc) {
  StraightPathJob job;
  job.nPasses = 2;
  job.guards.radius = RadiusGuard::kNone;  // the input keeps the path inside the air gap
  // The series holds in the air gap only (beyond it they give absurd values or none): a path
  // from a file that leaves the gap or touches its walls is refused as the dialog refuses it.
  job.pRefusal = MachineLineInputError(Entry(), m_dStartX, m_dStartY, m_dEndX, m_dEndY);
  job.nIntervals = doc.m_nPathPoints;
  job.dStart[0] = m_dStartX;
  job.dStart[1] = m_dStartY;
  job.dEnd[0] = m_dEndX;
  job.dEnd[1] = m_dEndY;
  job.dPathLength = m_dPathLength;
  return job;
}

// ---- derived results ------------------------------------------------------------------------

void CMachine2D::EvaluateOwnResults(bool bCircular) {
  // A loaded record holds no path length: it follows from the path.
  m_dPathLength = bCircular ? m_dMeasRadius * kPathCircleFactor : StraightPathLength(*this);
  for (CDoubleArray* a : {&m_aTorque, &m_aSpeed, &m_aCurrent, &m_aPower, &m_aEfficiency})
    a->SetSize(kMotorCurvePoints);
  // The motor results are those of this evaluation or none: opening a machine saved before it
  // was computed evaluates a zero field, and the computation after it must not keep that verdict.
  m_noCharacteristic = NoCharacteristic::kNone;
  if (bCircular && m_bMotor > 0 && m_nPoles >= 2) EvaluateMotor(RadialIntegral());
}

double CMachine2D::RadialIntegral() const {
  const CDoubleArray& x = m_aResults[kAbscissa];
  const CDoubleArray& b1 = m_aResults[kB1];
  const CDoubleArray& b2 = m_aResults[kB2];
  const long nPoints = x.GetSize();
  std::unique_ptr<MachineHarmonics> model;
  if (Tilted(*this)) model = std::make_unique<MachineHarmonics>(Geometry(), Poles());
  auto radial = [&](long i) {
    const double phi = x[i] * kPi / 180;
    if (model) return MachineField(*model, m_dMeasRadius, phi, kRadialRebuildAccuracy).dRadial;
    if (m_nResultCsys == 0) return std::cos(phi) * b1[i] + std::sin(phi) * b2[i];
    return b1[i];
  };
  double dIntegral = 0.0;
  double prev = nPoints > 0 ? std::fabs(radial(0)) : 0.0;
  for (long i = 1; i < nPoints; ++i) {
    const double cur = std::fabs(radial(i));
    dIntegral += std::fabs(SegmentArea(x[i - 1], x[i], prev, cur));
    prev = cur;
  }
  return dIntegral;
}

void CMachine2D::NoMotorCharacteristic(NoCharacteristic reason, double dFlux,
                                       double dTorqueConstant) {
  ClearMotorResults();
  for (CDoubleArray* a : {&m_aTorque, &m_aSpeed, &m_aCurrent, &m_aPower, &m_aEfficiency})
    for (long i = 0; i < a->GetSize(); ++i) (*a)[i] = 0.0;
  m_dFluxPerPole = dFlux;
  m_dTorqueConstant = dTorqueConstant;
  m_noCharacteristic = reason;
}

bool CMachine2D::EvaluateMotor(double ir) {
  m_noCharacteristic = NoCharacteristic::kNone;
  const double r = m_dMeasRadius;
  const double flux = (ir + ir) * kPi * r / 360 / m_nPoles * m_dArmatureLength * 1e-6;
  const double k = flux * m_dMotorConstant;
  if (!(std::fabs(k) > 0.0) || !std::isfinite(k)) {
    // No torque without a radial field: no characteristic exists (and every step would
    // divide by zero).
    NoMotorCharacteristic(NoCharacteristic::kNoRadialField, flux, 0.0);
    return false;
  }
  const double mf = m_dFrictionTorque, res = m_dResistance, u = m_dVoltage;
  m_dFluxPerPole = flux;
  m_dTorqueConstant = k;
  m_dNoLoadCurrent = mf / k * 0.001;
  m_dNoLoadSpeed = u / (k * 2 * kPi) - (mf * 0.001 * res) / (k * k * 2 * kPi);
  m_dMaxTorque = (m_dNoLoadSpeed + m_dNoLoadSpeed) * kPi * k * k / res * 1000;
  if (!(m_dMaxTorque > 0.0)) {
    // The stall torque is the torque at standstill (1000 k U / R) less the frictional torque:
    // where the friction takes it all, the motor cannot turn and has no characteristic (its
    // curves would run over negative torques and speeds).
    NoMotorCharacteristic(NoCharacteristic::kFrictionAtStandstill, flux, k);
    return false;
  }
  m_dMaxPower = m_dNoLoadSpeed * 2 * kPi * m_dMaxTorque * 0.25 * 0.001;
  const double step = m_dMaxTorque / 200;
  m_dMaxEfficiency = 0.0;
  double torque = 0.0;
  for (int i = 0; i < kMotorCurvePoints; ++i) {
    if (i > 0) torque = step + torque;
    m_aTorque[i] = torque;
    m_aSpeed[i] = (1 - torque / m_dMaxTorque) * m_dNoLoadSpeed;
    m_aCurrent[i] = torque * 0.001 / k + m_dNoLoadCurrent;
    m_aPower[i] = (torque - torque * torque / m_dMaxTorque) * (2 * kPi * m_dNoLoadSpeed * 0.001);
    m_aEfficiency[i] = (m_dMaxTorque - torque) * torque / ((mf + torque) * (m_dMaxTorque + mf));
    if (m_aEfficiency[i] > m_dMaxEfficiency) m_dMaxEfficiency = m_aEfficiency[i];
  }
  return true;
}

// ---- file record ----------------------------------------------------------------------------

void CMachine2D::Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys,
                         double dTiltAlpha, double dTiltBeta, double dTiltGamma) {
  MagnetPlumbing::Archive(ar, nVersion, nPathType, nResultCsys, dTiltAlpha, dTiltBeta, dTiltGamma);
  if (!ar.IsLoading() || m_noCharacteristic != NoCharacteristic::kNoRadialField) return;
  // A record saved before its computation holds a field of 0 at every point, in which the motor
  // model finds no radial field; but nothing was computed, so the page shows what it shows
  // before a computation, not a zero field.
  for (int a = kB1; a < kRecordArrays; ++a)
    for (double v : m_aResults[a].Vector())
      if (v != 0.0) return;
  m_noCharacteristic = NoCharacteristic::kNone;
}

void CMachine2D::ArchiveFields(CArchive& ar, int nVersion) {
  if (ar.IsStoring()) {
    ar << m_dRemanence << m_dPermeability << m_dFillingFactor << m_nPoles << m_dMagnetRadius
       << m_dRotorRadius << m_dArmatureRadius << m_dMeasRadius << m_dStartX << m_dStartY << m_dEndX
       << m_dEndY << m_nPoints;
    ArchiveDescription(ar, m_strDescription);
    ar << m_bMotor << m_dMotorConstant << m_dResistance << m_dFrictionTorque << m_dVoltage
       << m_dArmatureLength;
  } else {
    RequireKnownRecordFormat(IsMachineRecordFormat(nVersion));
    ar >> m_dRemanence >> m_dPermeability >> m_dFillingFactor >> m_nPoles >> m_dMagnetRadius >>
        m_dRotorRadius >> m_dArmatureRadius >> m_dMeasRadius >> m_dStartX >> m_dStartY >> m_dEndX >>
        m_dEndY >> m_nPoints;
    ArchiveDescription(ar, m_strDescription);
    if (nVersion >= 26) {
      ar >> m_bMotor >> m_dMotorConstant >> m_dResistance >> m_dFrictionTorque >> m_dVoltage >>
          m_dArmatureLength;
    } else {
      m_bMotor = 0;
      m_dMotorConstant = m_dResistance = m_dFrictionTorque = m_dVoltage = m_dArmatureLength = 0;
    }
    RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
  }
}

void CMachine2D::RequireRecordLimits(int nPathType) const {
  using namespace machine_limits;
  RequireWithin(m_dFillingFactor, kFillingFactor);
  RequireWithin(m_nPoles, kPoles);
  RequireWithin(m_dPermeability, kPermeability);
  RequireRemanence(m_dRemanence);
  RequireWithin(m_dMagnetRadius, input_limits::kLength);
  RequireWithin(m_dRotorRadius, kCircleRadius);
  RequireWithin(m_dArmatureRadius, kCircleRadius);
  RequireFlag(m_bMotor);
  // The motor values are checked when the box is ticked; otherwise they are any numbers.
  const ValueRange motor = m_bMotor == 1 ? kMotorValue : input_limits::kAnyNumber;
  for (double v :
       {m_dMotorConstant, m_dResistance, m_dFrictionTorque, m_dVoltage, m_dArmatureLength})
    RequireWithin(v, motor);
  const double start[3] = {m_dStartX, m_dStartY, 0.0};
  const double end[3] = {m_dEndX, m_dEndY, 0.0};
  RequirePathLimits(nPathType, m_dMeasRadius, 0.0, start, end, {MeasRadiusRange()});
  // Radii of a machine; a path outside the air gap is refused when it is computed, as its
  // dialog refuses it.
  if (!MachineRadiiPossible(Entry())) RefuseRecord();
}
