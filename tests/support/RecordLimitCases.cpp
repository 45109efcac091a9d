#include "support/RecordLimitCases.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"

namespace record_limits {

namespace {

// Sets the member `p` of the magnet's class M (the value converted to the member's type).
template <class M, class P>
Set Member(P p) {
  return [p](CMagnet& m, double v) {
    auto& member = dynamic_cast<M&>(m).*p;
    member = static_cast<std::remove_reference_t<decltype(member)>>(v);
  };
}

// Sets entry k of the table `p` (an array member) of the magnet's class M.
template <class M, class P>
Set Entry(P p, long k) {
  return [p, k](CMagnet& m, double v) {
    auto& table = dynamic_cast<M&>(m).*p;
    table[k] = static_cast<std::remove_reference_t<decltype(table[k])>>(v);
  };
}

// The ring of the cylinder types, sensors and segments: solid (so that the outer radius may
// reach its least value), a circle around it and a straight path beside it.
template <class M>
void PutRing(M& m, int nPoles) {
  m.m_dRemanence = 1.2;
  m.m_dInnerRadius = 0.0, m.m_dOuterRadius = 9.0, m.m_dHeight = 6.0;
  m.m_dMeasRadius = 12.0, m.m_dMeasHeight = 1.0;
  m.m_dStartX = 12.0, m.m_dStartY = -1.0, m.m_dStartZ = -20.0;
  m.m_dEndX = 12.0, m.m_dEndY = -1.0, m.m_dEndZ = 30.0;
  m.m_nPoles = nPoles;
  m.m_nPoints = 4;
}

// The path's lengths of any record: the measuring circle (where the type has a height for it)
// and the straight path's ends.
template <class M>
void AddPathLengths(M& m, std::vector<double*>& v) {
  v.insert(v.end(), {&m.m_dMeasRadius, &m.m_dStartX, &m.m_dStartY, &m.m_dEndX, &m.m_dEndY});
  if constexpr (requires { m.m_dMeasHeight; }) v.push_back(&m.m_dMeasHeight);
  if constexpr (requires { m.m_dStartZ; }) v.insert(v.end(), {&m.m_dStartZ, &m.m_dEndZ});
}

// The lengths of a ring record (cylinders, segments and sensors): radii, height, the plates'
// and the counter-magnet's distances, the recesses, the path. The segments' pole table holds
// angles.
template <class M>
Lengths RingLengths() {
  return [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    std::vector<double*> v = {&m.m_dInnerRadius, &m.m_dOuterRadius, &m.m_dHeight};
    if constexpr (requires { m.m_dPlateDistance; }) v.push_back(&m.m_dPlateDistance);
    if constexpr (requires { m.m_dMutualDistance; }) v.push_back(&m.m_dMutualDistance);
    // clang-format off
    if constexpr (requires { m.m_dVolRadius; m.m_dVolHeight; })
      for (int k = 0; k < 4; ++k) v.insert(v.end(), {&m.m_dVolRadius[k], &m.m_dVolHeight[k]});
    // clang-format on
    AddPathLengths(m, v);
    return v;
  };
}

// The limits every cylinder-shaped record has (its own poles aside).
template <class M>
std::vector<Limit> RingLimits(double dMaxLength = 1e6, double dMaxRemanence = 1e6,
                              double dMinInner = 0.0) {
  return {
      {"remanence, north", Member<M>(&M::m_dRemanence), 1e-6, dMaxRemanence},
      {"remanence, south", Member<M>(&M::m_dRemanence), -dMaxRemanence, -1e-6},
      {"outer radius", Member<M>(&M::m_dOuterRadius), dMinInner == 0.0 ? 1e-6 : NAN, dMaxLength},
      {"inner radius", Member<M>(&M::m_dInnerRadius), dMinInner, NAN},
      {"height", Member<M>(&M::m_dHeight), 1e-6, dMaxLength},
      {"measuring radius", Member<M>(&M::m_dMeasRadius), 1e-6, dMaxLength, kCircle},
  };
}

template <class M>
std::vector<Limit> With(std::vector<Limit> limits, const std::vector<Limit>& more) {
  limits.insert(limits.end(), more.begin(), more.end());
  return limits;
}

// Every coordinate of the straight path's start and end, within +-1e6 mm (x and y only in the
// planar machines).
template <class M>
std::vector<Limit> PathLimits() {
  std::vector<Limit> limits = {
      {"start x", Member<M>(&M::m_dStartX), -1e6, 1e6, kLine},
      {"start y", Member<M>(&M::m_dStartY), -1e6, 1e6, kLine},
      {"end x", Member<M>(&M::m_dEndX), -1e6, 1e6, kLine},
      {"end y", Member<M>(&M::m_dEndY), -1e6, 1e6, kLine},
  };
  if constexpr (requires(M m) { m.m_dStartZ; })
    limits = With<M>(limits, {{"start z", Member<M>(&M::m_dStartZ), -1e6, 1e6, kLine},
                              {"end z", Member<M>(&M::m_dEndZ), -1e6, 1e6, kLine}});
  return limits;
}

// The measuring circle's height of the types that keep it within +-1e6 mm.
template <class M>
Limit MeasHeight(double dMax = 1e6) {
  return {"measuring height", Member<M>(&M::m_dMeasHeight), -dMax, dMax, kCircle};
}

template <class M>
Limit Poles(double lo, double hi, double step = 2.0, int nPathType = kCircle) {
  return {"poles", Member<M>(&M::m_nPoles), lo, hi, nPathType, step};
}

// What every ring record refuses beside its ranges: an inner radius not below the outer one, a
// straight path of no length.
template <class M>
std::vector<Refusal> RingRefusals() {
  return {{"inner radius at the outer",
           [](CMagnet& m) {
             auto& r = dynamic_cast<M&>(m);
             r.m_dInnerRadius = r.m_dOuterRadius;
           }},
          {"straight path of no length",
           [](CMagnet& m) {
             auto& r = dynamic_cast<M&>(m);
             r.m_dEndX = r.m_dStartX, r.m_dEndY = r.m_dStartY, r.m_dEndZ = r.m_dStartZ;
           },
           kLine},
          // As the dialogs judge it: its length is too small to square.
          {"straight path of 1e-200 mm",
           [](CMagnet& m) {
             auto& r = dynamic_cast<M&>(m);
             r.m_dEndX = r.m_dStartX, r.m_dEndY = r.m_dStartY;
             r.m_dStartZ = 0.0, r.m_dEndZ = 1e-200;
           },
           kLine}};
}

template <class M>
TypeCase Cylinder(int nType, int nPoles, std::vector<Limit> own,
                  std::vector<Refusal> refused = {}) {
  auto all = RingRefusals<M>();
  all.insert(all.end(), refused.begin(), refused.end());
  // clang-format off
  return {nType, [] { return new M; },
          [nPoles](CMagnet& m) { PutRing(dynamic_cast<M&>(m), nPoles); },
          With<M>(With<M>(RingLimits<M>(), own), With<M>({MeasHeight<M>()}, PathLimits<M>())),
          all, RingLengths<M>()};
  // clang-format on
}

template <class M>
TypeCase Segments(int nType) {
  auto valid = [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    PutRing(m, 8);
    for (int k = 1; k <= 8; ++k) {
      m.m_aPoleStart[k] = 45.0 * (k - 1);
      m.m_aPoleEnd[k] = 45.0 * k;
      m.m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
    }
    if constexpr (requires { m.m_dPlateDistance; }) m.m_bPlateBottom = 1, m.m_dPlateDistance = 2;
  };
  std::vector<Limit> own = With<M>(
      {
          Poles<M>(1, 8, 1.0),
          MeasHeight<M>(),
          {"first pole's start", Entry<M>(&M::m_aPoleStart, 1), 0.0, NAN},
          {"last pole's end", Entry<M>(&M::m_aPoleEnd, 8), NAN, 360.0},
      },
      PathLimits<M>());
  if constexpr (requires(M m) { m.m_dPlateDistance; })
    own.push_back({"plate distance", Member<M>(&M::m_dPlateDistance), 0.0, 1e6});
  auto refused = RingRefusals<M>();
  refused.push_back({"an unused pole beyond the turn", [](CMagnet& m) {
                       M& s = dynamic_cast<M&>(m);
                       s.m_nPoles = 2;
                       s.m_aPoleEnd[8] = 4e43;
                     }});
  return {nType,   [] { return new M; }, valid, With<M>(RingLimits<M>(), own),
          refused, RingLengths<M>()};
}

template <class M>
TypeCase Sensor(int nType) {
  auto valid = [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    PutRing(m, 2);
    m.m_bVol[0] = 1, m.m_dVolRadius[0] = 2.0, m.m_dVolHeight[0] = 1.0;
  };
  // The recesses reach up to the body's size, which the checks after OK hold them to.
  const std::vector<Limit> limits = With<M>(
      {
          {"remanence, north", Member<M>(&M::m_dRemanence), 1e-6, 1e6},
          {"remanence, south", Member<M>(&M::m_dRemanence), -1e6, -1e-6},
          {"outer radius", Member<M>(&M::m_dOuterRadius), NAN, 1e6},
          {"height", Member<M>(&M::m_dHeight), NAN, 1e6},
          {"measuring radius", Member<M>(&M::m_dMeasRadius), 1e-6, 1e6, kCircle},
          MeasHeight<M>(),
          {"recess radius", Entry<M>(&M::m_dVolRadius, 0), NAN, 9.0},
          {"recess depth", Entry<M>(&M::m_dVolHeight, 0), NAN, 6.0},
      },
      PathLimits<M>());
  // clang-format off
  return {nType, [] { return new M; }, valid, limits,
          {{"a recess without radius", [](CMagnet& m) { dynamic_cast<M&>(m).m_dVolRadius[0] = 0; }},
           {"no height", [](CMagnet& m) { dynamic_cast<M&>(m).m_dHeight = 0; }}},
          RingLengths<M>()};
  // clang-format on
}

template <class M>
TypeCase Machine(int nType) {
  auto valid = [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    m.m_dRemanence = 1.0, m.m_dPermeability = 1.1, m.m_dFillingFactor = 0.8;
    m.m_dRotorRadius = 10.0, m.m_dMagnetRadius = 14.0, m.m_dArmatureRadius = 16.0;
    m.m_dMeasRadius = 15.0;
    m.m_dStartX = 15.0, m.m_dStartY = 0.0, m.m_dEndX = 14.9, m.m_dEndY = 1.0;
    m.m_nPoles = 4, m.m_nPoints = 4;
    m.m_bMotor = 1;
    m.m_dMotorConstant = m.m_dResistance = m.m_dFrictionTorque = m.m_dVoltage = 2.0;
    m.m_dArmatureLength = 20.0;
  };
  const double dMinMeasRadius = nType == 6 ? 1e-6 : 0.0;
  return {nType,
          [] { return new M; },
          valid,
          With<M>(PathLimits<M>(),
                  {{"remanence, north", Member<M>(&M::m_dRemanence), 1e-6, 1e6},
                   {"remanence, south", Member<M>(&M::m_dRemanence), -1e6, -1e-6},
                   {"filling factor", Member<M>(&M::m_dFillingFactor), 1e-6, 1.0},
                   Poles<M>(2, 256),
                   {"permeability", Member<M>(&M::m_dPermeability), 1.0, 10.0},
                   {"rotor radius", Member<M>(&M::m_dRotorRadius), 0.0, NAN},
                   {"armature radius", Member<M>(&M::m_dArmatureRadius), NAN, 1e6},
                   {"measuring radius", Member<M>(&M::m_dMeasRadius), dMinMeasRadius, 1e6, kCircle},
                   {"motor constant", Member<M>(&M::m_dMotorConstant), 1e-6, 1e6, kCircle},
                   {"resistance", Member<M>(&M::m_dResistance), 1e-6, 1e6, kCircle},
                   {"frictional torque", Member<M>(&M::m_dFrictionTorque), 1e-6, 1e6, kCircle},
                   {"voltage", Member<M>(&M::m_dVoltage), 1e-6, 1e6, kCircle},
                   {"armature length", Member<M>(&M::m_dArmatureLength), 1e-6, 1e6, kCircle}}),
          {{"the magnet outside rotor and armature",
            [](CMagnet& m) { dynamic_cast<M&>(m).m_dMagnetRadius = 20.0; }},
           {"motor box 2", [](CMagnet& m) { m.m_bMotor = 2; }},
           // Too short to square: of no length, as the dialogs take it.
           {"straight path of 1e-310 mm",
            [](CMagnet& base) {
              M& m = dynamic_cast<M&>(base);
              m.m_dEndX = m.m_dStartX, m.m_dEndY = m.m_dStartY + 1e-310;
            },
            kLine}},
          [](CMagnet& base) {
            M& m = dynamic_cast<M&>(base);
            std::vector<double*> v = {&m.m_dRotorRadius, &m.m_dMagnetRadius, &m.m_dArmatureRadius};
            AddPathLengths(m, v);
            return v;
          }};
}

TypeCase LinSys() {
  using M = CLinSys;
  auto valid = [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    m.m_dRemanence = 1.2, m.m_nDirection = 3, m.m_nPoles = 4;
    m.m_dLengthX = 20, m.m_dLengthY = 10, m.m_dLengthZ = 8;
    m.m_dStartX = -25, m.m_dStartY = 0, m.m_dStartZ = 10, m.m_dEndX = 25, m.m_dEndY = 0,
    m.m_dEndZ = 10;
    m.m_dMeasRadius = 30, m.m_dMeasHeight = 0, m.m_nPoints = 8;
    m.m_bPlateTop = 1, m.m_dPlateDistance = 1.0;
  };
  auto bow = [](CMagnet& m) {
    dynamic_cast<M&>(m).m_bBowShaped = 1;
    dynamic_cast<M&>(m).m_bPlateTop = 0;
  };
  // clang-format off
  return {5,
          [] { return new M; },
          valid,
          With<M>(PathLimits<M>(), {
           {"remanence, north", Member<M>(&M::m_dRemanence), 1e-6, 1e6},
           {"remanence, south", Member<M>(&M::m_dRemanence), -1e6, -1e-6},
           {"length x", Member<M>(&M::m_dLengthX), 1e-6, 1e6},
           {"length y", Member<M>(&M::m_dLengthY), 1e-6, 1e6},
           {"length z", Member<M>(&M::m_dLengthZ), 1e-6, 1e6},
           Poles<M>(1, 256, 1.0),
           {"plate distance", Member<M>(&M::m_dPlateDistance), 0.0, 1e6},
           {"measuring radius", Member<M>(&M::m_dMeasRadius), 1e-6, 1e6, kCircle},
           MeasHeight<M>(),
           {"deformation", [bow](CMagnet& m, double v) {
              bow(m);
              dynamic_cast<M&>(m).m_dDeformation = v;
            }, 0.0, 1.0}}),
          {{"bow-shaped with a plate",
            [](CMagnet& m) { dynamic_cast<M&>(m).m_bBowShaped = 1; }},
           {"bow-shaped along x",
            [bow](CMagnet& m) {
              bow(m);
              dynamic_cast<M&>(m).m_nDirection = 1;
            }},
           {"direction 4", [](CMagnet& m) { dynamic_cast<M&>(m).m_nDirection = 4; }}},
          [](CMagnet& base) {
            M& m = dynamic_cast<M&>(base);
            std::vector<double*> v = {&m.m_dLengthX, &m.m_dLengthY, &m.m_dLengthZ,
                                      &m.m_dPlateDistance};
            AddPathLengths(m, v);
            return v;
          }};
  // clang-format on
}

TypeCase CubSeg() {
  using M = CCubSeg;
  auto valid = [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    m.m_dRemanence = 1.0, m.m_nPoles = 8, m.m_dLengthY = 10, m.m_dLengthZ = 8;
    for (int i = 1; i <= 8; ++i) m.m_aPoleStart[i] = 10.0 * i, m.m_aPoleEnd[i] = 10.0 * i + 8;
    m.m_dStartX = -20, m.m_dStartZ = 10, m.m_dEndX = 120, m.m_dEndZ = 10;
    m.m_dMeasRadius = 150, m.m_nPoints = 8;
    m.m_bPlateBottom = 1, m.m_dPlateDistance = 1.0;
  };
  return {11,
          [] { return new M; },
          valid,
          With<M>(PathLimits<M>(),
                  {{"remanence, north", Member<M>(&M::m_dRemanence), 1e-6, 1e6},
                   {"remanence, south", Member<M>(&M::m_dRemanence), -1e6, -1e-6},
                   Poles<M>(1, 8, 1.0),
                   {"width", Member<M>(&M::m_dLengthY), NAN, 1e6},
                   {"height", Member<M>(&M::m_dLengthZ), NAN, 1e6},
                   {"first pole's start", Entry<M>(&M::m_aPoleStart, 1), -1e6, NAN},
                   {"last pole's end", Entry<M>(&M::m_aPoleEnd, 8), NAN, 1e6},
                   {"plate distance", Member<M>(&M::m_dPlateDistance), 0.0, 1e6},
                   {"measuring radius", Member<M>(&M::m_dMeasRadius), 1e-6, 1e6, kCircle},
                   MeasHeight<M>()}),
          {{"no width", [](CMagnet& m) { dynamic_cast<M&>(m).m_dLengthY = 0; }},
           {"poles overlapping", [](CMagnet& m) { dynamic_cast<M&>(m).m_aPoleStart[2] = 15; }}},
          [](CMagnet& base) {
            M& m = dynamic_cast<M&>(base);
            std::vector<double*> v = {&m.m_dLengthY, &m.m_dLengthZ, &m.m_dPlateDistance};
            for (int i = 1; i <= M::kMaxPoles; ++i)
              v.insert(v.end(), {&m.m_aPoleStart[i], &m.m_aPoleEnd[i]});
            AddPathLengths(m, v);
            return v;
          }};
}

TypeCase CubKit() {
  using M = CCubKit;
  auto valid = [](CMagnet& base) {
    M& m = dynamic_cast<M&>(base);
    m.m_nPoles = 8;
    for (int i = 1; i <= 8; ++i) {
      m.m_aBlockBr[i] = 1.0, m.m_aBlockAlpha[i] = 30, m.m_aBlockGamma[i] = 90;
      m.m_aBlockX[i] = 20.0 * i, m.m_aBlockY[i] = -5, m.m_aBlockZ[i] = -5;
      m.m_aBlockLx[i] = m.m_aBlockLy[i] = m.m_aBlockLz[i] = 10;
    }
    m.m_dStartX = 0, m.m_dStartY = 20, m.m_dEndX = 200, m.m_dEndY = 20;
    m.m_dMeasRadius = 300, m.m_nPoints = 8;
  };
  // clang-format off
  return {18,
          [] { return new M; },
          valid,
          With<M>(PathLimits<M>(), {
           Poles<M>(1, 8, 1.0),
           {"remanence", Entry<M>(&M::m_aBlockBr, 1), 1e-6, 2.3},
           {"alpha", Entry<M>(&M::m_aBlockAlpha, 2), -359.99, 359.99},
           {"gamma", Entry<M>(&M::m_aBlockGamma, 3), 0.0, 180.0},
           {"corner x", Entry<M>(&M::m_aBlockX, 4), -1e6, 1e6},
           {"corner z", Entry<M>(&M::m_aBlockZ, 5), -1e6, 1e6},
           {"length x", Entry<M>(&M::m_aBlockLx, 6), 1e-6, 1e6},
           {"length z", Entry<M>(&M::m_aBlockLz, 8), 1e-6, 1e6},
           {"measuring radius", Member<M>(&M::m_dMeasRadius), 0.0, 1e6, kCircle},
           MeasHeight<M>()}),
          {{"a block in use without remanence",
            [](CMagnet& m) { dynamic_cast<M&>(m).m_aBlockBr[2] = 0; }},
           {"an unused block 5.5e303 mm long", [](CMagnet& m) {
              // clang-format on
              M& k = dynamic_cast<M&>(m);
              k.m_nPoles = 2;
              k.m_aBlockLy[7] = 5.5e303;
            }}},
          [](CMagnet& base) {
            M& m = dynamic_cast<M&>(base);
            std::vector<double*> v;
            for (int i = 1; i <= M::kMaxBlocks; ++i)
              v.insert(v.end(), {&m.m_aBlockX[i], &m.m_aBlockY[i], &m.m_aBlockZ[i],
                                 &m.m_aBlockLx[i], &m.m_aBlockLy[i], &m.m_aBlockLz[i]});
            AddPathLengths(m, v);
            return v;
          }};
}

}  // namespace

std::vector<TypeCase> RecordLimitCases() {
  // clang-format off
  return {
      Cylinder<CDiZyl>(1, 2, {}),
      Cylinder<CMuZyl>(2, 4, {Poles<CMuZyl>(4, 256)},
                       {{"poles 268435460", [](CMagnet& m) { m.m_nPoles = 268435460; }}}),
      Cylinder<CAxZyl>(
          3, 4,
          {Poles<CAxZyl>(1, NAN, 1.0), Poles<CAxZyl>(NAN, 256),
           {"plate distance", Member<CAxZyl>(&CAxZyl::m_dPlateDistance), 0.0, 1e6},
           {"mutual distance", Member<CAxZyl>(&CAxZyl::m_dMutualDistance), 0.0, 1e6}},
          {{"plates on both sides",
            [](CMagnet& m) {
              // clang-format on
              auto& a = dynamic_cast<CAxZyl&>(m);
              a.m_bPlateTop = a.m_bPlateBottom = 1, a.m_dPlateDistance = 0.2976;
            }},
           {"a plate and a counter-magnet",
            [](CMagnet& m) {
              auto& a = dynamic_cast<CAxZyl&>(m);
              a.m_bPlateTop = a.m_bBearingBottom = 1;
            }},
           {"plate flag 2", [](CMagnet& m) { dynamic_cast<CAxZyl&>(m).m_bPlateTop = 2; }},
           {"three poles", [](CMagnet& m) { m.m_nPoles = 3; }}}),
      Cylinder<CLaZyl>(4, 4,
                       {Poles<CLaZyl>(4, 256),
                        {"deformation", Member<CLaZyl>(&CLaZyl::m_dDistortion), 0.0, 1.0}}),
      LinSys(),
      Machine<CMu2D>(6),
      Machine<CRad2D>(7),
      [] {
        using M = CRadZyl;
        return Cylinder<M>(8, 4, {Poles<M>(1, NAN, 1.0), Poles<M>(NAN, 1e6, 2.0, kLine)},
                           {{"remanence -1e198", [](CMagnet& m) { m.m_dRemanence = -1e198; }}});
      }(),
      [] {
        // The Halbach cylinder's dialogs stop at 1e5 (mm, T) and take no solid ring.
        using M = CHalbach;
        TypeCase c = Cylinder<M>(9, 4, {});
        c.valid = [](CMagnet& base) {
          M& m = dynamic_cast<M&>(base);
          PutRing(m, 4);
          m.m_dInnerRadius = 4;
          m.m_bSegmented = 1, m.m_dSegmentsPerPole = 3;
        };
        // clang-format off
        c.limits = With<M>(
            RingLimits<M>(1e5, 1e5, 1e-6),
            With<M>({Poles<M>(2, 120), MeasHeight<M>(1e5),
                     {"segments per pole", Member<M>(&M::m_dSegmentsPerPole), 1, 40, kCircle, 1.0}},
                    PathLimits<M>()));
        // clang-format on
        c.refused.push_back({"2.5 segments per pole",
                             [](CMagnet& m) { dynamic_cast<M&>(m).m_dSegmentsPerPole = 2.5; }});
        c.dMaxLength = 1e5;
        return c;
      }(),
      Segments<CAxSeg>(10),
      CubSeg(),
      Segments<CRadSeg>(12),
      Cylinder<CAlZyl>(13, 4,
                       {Poles<CAlZyl>(4, 256),
                        {"deformation", Member<CAlZyl>(&CAlZyl::m_dDistortion), 0.0, 1.0}}),
      Sensor<CSensDi>(14),
      [] {
        TypeCase c = Sensor<CSensAx>(15);
        c.refused.push_back({"remanence 3.4e144", [](CMagnet& m) { m.m_dRemanence = 3.4e144; }});
        return c;
      }(),
      Sensor<CSensAl>(16),
      Segments<CMSeg>(17),
      CubKit(),
  };
}

std::pair<double, double> EndFactors(const TypeCase& t) {
  std::unique_ptr<CMagnet> m(t.make());
  t.valid(*m);
  double lo = INFINITY, hi = 0.0;
  for (const double* v : t.lengths(*m)) {
    const double a = std::fabs(*v);
    if (a > 0.0) lo = std::min(lo, a), hi = std::max(hi, a);
  }
  return {t.dMaxLength / hi, 1e-6 / lo};
}

void ScaleLengths(const TypeCase& t, CMagnet& m, double k) {
  for (double* v : t.lengths(m))
    if (*v != 0.0) *v = std::copysign(std::clamp(std::fabs(*v * k), 1e-6, t.dMaxLength), *v);
}

CMagnet& PutNewMagnet(CQuelix2EDoc& doc, const TypeCase& t, int nPathType) {
  doc.m_nPathType = nPathType;
  doc.m_nResultCsys = nPathType;
  delete doc.m_pMagnet;
  doc.m_pMagnet = t.make();
  doc.m_nMagnetType = t.nType;
  return *doc.m_pMagnet;
}

}  // namespace record_limits
