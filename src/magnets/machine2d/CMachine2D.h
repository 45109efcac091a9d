// CMachine2D: what the two two-dimensional machines (type 6 CMu2D, type 7 CRad2D) share: the
// cross-section of a slotless machine with p surface-magnet poles on an iron rotor body and an
// iron armature, its parameters, the optional DC-motor data, the computation of the air-gap
// field (MachineField.h) in the plane, the derived results, the DC-motor characteristics, the
// file record and the pages. A type adds only the magnetisation harmonics of its poles and its
// titles.
//
// Geometry (mm): rotor body Rr, magnet air-gap surface Rm, armature Rs. Rs > Rr: inner rotor,
// magnets Rr..Rm, air gap Rm..Rs; Rs < Rr: outer rotor, air gap Rs..Rm, magnets Rm..Rr.
// The machine has no axial component: B3, Beta, Gamma, B13 and B23 stay 0.
#pragma once

#include "magnets/common/InputLimits.h"
#include "magnets/common/MagnetPlumbing.h"
#include "magnets/common/PathComputation.h"
#include "magnets/common/PathResultMembers.h"
#include "magnets/machine2d/MachineField.h"
#include "magnets/machine2d/MachineInput.h"
#include "magnets/machine2d/MachinePages.h"
#include "platform/CArray.h"

// Number of points of the motor characteristics (torque from 0 to the stall torque).
inline constexpr int kMotorCurvePoints = 201;

class CMachine2D : public MagnetPlumbing<CMachine2D>, public PathResultMembers {
 public:
  ~CMachine2D() override;

  // The type code (6 or 7), the shape of the poles (magnetisation and asymptotic amplitude),
  // the page title and the range of the circle's radius that its dialog accepts.
  virtual int TypeCode() const = 0;
  virtual PoleShape Poles() const = 0;
  virtual const char* Title() const = 0;
  virtual ValueRange MeasRadiusRange() const = 0;

  // The parameters the field reads.
  MachineGeometry Geometry() const;
  // The machine as its dialogs check it.
  MachineEntry Entry() const;
  // The field of this machine as the compute skeleton takes it: Br (c = 0), Bphi (c = 1),
  // 0 for c = 2. Thread-safe: the coefficients are computed once and shared read-only.
  ComponentField FieldFunction() const;

  // The terms of the series (MachineField.h) for this machine: K(n) in tesla and the radial
  // profiles F+(n, r), F-(n, r) at r mm.
  double HarmonicAmplitude(int n) const;
  double RadialProfileSum(int n, double r) const;
  double RadialProfileDifference(int n, double r) const;

  // Hooks of the shared operations (MagnetPlumbing.h): reset, both computations, both
  // evaluations, the record and the four page operations.
  CircularPathJob CircularJob(const CQuelix2EDoc& doc);
  StraightPathJob StraightJob(const CQuelix2EDoc& doc);
  void ArchiveFields(CArchive& ar, int nVersion);
  // The record as every type's (MagnetPlumbing), and on loading no claim of a zero radial field
  // where the record holds no field (saved before its computation).
  void Archive(CArchive& ar, int nVersion, int nPathType, int nResultCsys, double dTiltAlpha,
               double dTiltBeta, double dTiltGamma) override;
  void RequireRecordLimits(int nPathType) const;
  // The record holds the abscissa, B1 and B2: the plane has no axial component.
  static constexpr int kRecordArrays = 3;
  // Reset: the motor results cleared, the motor flag too on the straight path.
  void ResetOwnResults();
  // After an evaluation: the path length, and on the circle the motor model.
  void EvaluateOwnResults(bool bCircular);
  static constexpr auto kListPages = &MachineListPages;
  static constexpr auto kGraphPages = &MachineGraphPages;

  // The motor-characteristics page (page kind 27, MotorPage.cpp).
  void DrawMotorCharacteristics(CDC* pDC, int nKind, int nGraphWidth, int nGraphHeight, int nLeft,
                                int nLineHeight, int nBottom, int nTop, int nGraphX,
                                int nGraphY) override;

  // The DC-motor model from Ir, the integral of |Br| over the whole turn in T*deg: the seven
  // motor results and the five curves. A zero (or not finite) torque constant leaves them all 0,
  // a stall torque not above 0 all but the flux and the torque constant; both return false and
  // say why in m_noCharacteristic.
  bool EvaluateMotor(double dRadialIntegral);
  // Ir of the current field arrays: the radial component before the tilts of the result frame
  // (rebuilt from Bx, By in Cartesian result coordinates; from the field model when a tilt
  // turned the stored components).
  double RadialIntegral() const;

  // Parameters.
  double m_dMagnetRadius = 0.0;             // Rm, mm
  double m_dRotorRadius = 0.0;              // Rr, mm
  double m_dArmatureRadius = 0.0;           // Rs, mm
  double m_dMeasRadius = 0.0;               // radius of the circular path, mm
  double m_dPermeability = 1.0;             // recoil permeability of the magnets
  double m_dFillingFactor = 0.0;            // pole-arc fraction of the pitch
  double m_dStartX = 0.0, m_dStartY = 0.0;  // straight path in the cross-section, mm
  double m_dEndX = 0.0, m_dEndY = 0.0;

  // Derived results of the last computation or load beside PathResultMembers (B3 entries stay
  // 0).
  double m_dDistortion[4] = {};

  // Motor data (entered on the circular path with the motor box).
  double m_dMotorConstant = 0.0;   // unitless
  double m_dResistance = 0.0;      // Ohm
  double m_dFrictionTorque = 0.0;  // Nmm
  double m_dVoltage = 0.0;         // V
  double m_dArmatureLength = 0.0;  // mm
  // Motor results.
  double m_dMaxTorque = 0.0;       // stall torque, Nmm
  double m_dFluxPerPole = 0.0;     // Vs
  double m_dMaxPower = 0.0;        // W
  double m_dMaxEfficiency = 0.0;   // ratio
  double m_dNoLoadSpeed = 0.0;     // 1/s
  double m_dNoLoadCurrent = 0.0;   // A
  double m_dTorqueConstant = 0.0;  // Vs
  // Why the last motor evaluation gave no characteristic: kNone where it gave one or where no
  // computed field was evaluated; no radial field (torque constant 0); or a frictional torque
  // not below the torque at standstill (the stall torque not above 0: the motor cannot turn).
  enum class NoCharacteristic { kNone, kNoRadialField, kFrictionAtStandstill };
  NoCharacteristic m_noCharacteristic = NoCharacteristic::kNone;
  // Motor curves over the torque, kMotorCurvePoints each.
  CDoubleArray m_aTorque, m_aSpeed, m_aCurrent, m_aPower, m_aEfficiency;

 protected:
  CMachine2D();

 private:
  void ClearMotorResults();
  // No characteristic, for `reason`: every motor result and curve 0 but the flux per pole and
  // the torque constant given.
  void NoMotorCharacteristic(NoCharacteristic reason, double dFlux, double dTorqueConstant);
};
