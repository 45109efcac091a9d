// The named member kernels of the type classes that no computation calls by that name: each is
// the shared kernel it forwards to, with the type's own geometry, at a few points (near a face
// and an edge too, where a wrong component or sign would show at once).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Mu2D/Mu2DField.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/machine2d/Rad2D/Rad2DField.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "magnets/cylinder/AxialFaceKernels.h"
#include "magnets/cylinder/RadialCurrents.h"
#include "support/MachineTestSupport.h"

namespace {

using P = std::vector<double>;  // the arguments of one call, in the member's order
using Eval = std::function<double(const P&)>;

struct MemberKernelRow {
  std::string name;
  Eval member;
  Eval kernel;
};

template <class M>
void KernelRing(M& m) {
  m.m_dInnerRadius = 6;
  m.m_dOuterRadius = 10;
  m.m_dHeight = 4;
}

}  // namespace

TEST(MemberKernels, EachNamedMemberIsItsKernel) {
  using AxE = AxZylEdge;
  using AxF = AxZylFace;
  CAxZyl axZyl;
  KernelRing(axZyl);
  CAxSeg axSeg;
  KernelRing(axSeg);
  CAlZyl alZyl;
  KernelRing(alZyl);
  alZyl.m_nPoles = 4;
  alZyl.m_dAxisA = 3;
  alZyl.m_dAxisB = 2;
  CRadZyl radZyl;
  KernelRing(radZyl);
  CLaZyl laZyl;
  KernelRing(laZyl);
  laZyl.m_nPoles = 4;
  CHalbach halbach;
  halbach.m_nPoles = 4;
  CCubSeg cubSeg;
  cubSeg.m_dLengthY = 8;
  CMu2D mu2D;
  SetMachineValues(mu2D);
  mu2D.m_nPoles = 4;
  CRad2D rad2D;
  SetMachineValues(rad2D);
  rad2D.m_nPoles = 6;
  const CLinSys linSys;

  const auto axFace = [&](int c, AxE e, AxF f) -> Eval {
    return [&, c, e, f](const P& p) {
      return AxZylFaceKernel(axZyl.Arrangement().geometry, c, e, f, p[0], p[1], p[2], p[3]);
    };
  };
  const auto axWall = [&](AxE e, AxF f) -> Eval {
    return [&, e, f](const P& p) {
      return AxZylWallKernel(axZyl.Arrangement().geometry, e, f, p[0], p[1], p[2], p[3]);
    };
  };
  const auto axSide = [&](bool bEnd, AxF f) -> Eval {
    return [&, bEnd, f](const P& p) {
      return AxZylSideKernel(axZyl.Arrangement().geometry, bEnd, f, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  // The segment has the cylinder's geometry, so the same kernels serve both.
  const auto segFace = [&](int c, AxE e, AxF f) -> Eval {
    return [&, c, e, f](const P& p) {
      return AxZylFaceKernel(axSeg.Arrangement().geometry, c, e, f, p[0], p[1], p[2], p[3]);
    };
  };
  const auto segWall = [&](AxE e, AxF f) -> Eval {
    return [&, e, f](const P& p) {
      return AxZylWallKernel(axSeg.Arrangement().geometry, e, f, p[0], p[1], p[2], p[3]);
    };
  };
  const auto segSide = [&](bool bEnd, AxF f) -> Eval {
    return [&, bEnd, f](const P& p) {
      return AxZylSideKernel(axSeg.Arrangement().geometry, bEnd, f, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  const auto alFace = [&](int c, AlZylFace f, AlZylLimit l) -> Eval {
    return [&, c, f, l](const P& p) {
      return AlZylFaceKernel(alZyl.Geometry(), false, c, f, l, p[0], p[1], p[2], p[3]);
    };
  };
  const auto alVolume = [&](AlZylVolumeTerm t, AlZylLimit l) -> Eval {
    return [&, t, l](const P& p) {
      return AlZylVolumeKernel(alZyl.Geometry(), false, t, l, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  const RadialRingGeometry radRing{radZyl.m_dInnerRadius, radZyl.m_dOuterRadius, radZyl.m_dHeight};
  const auto radFace = [&](int c, bool bOuter, bool bUpper) -> Eval {
    return [&, c, bOuter, bUpper](const P& p) {
      return RadialFaceKernel(radRing, c, bOuter, bUpper, p[0], p[1], p[2], p[3]);
    };
  };
  const auto radPlane = [&](int c, bool bEnd, bool bUpper) -> Eval {
    return [&, c, bEnd, bUpper](const P& p) {
      return RadialPlaneKernel(radRing, c, bEnd, bUpper, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  const auto laWall = [&](int c, bool bOuter, bool bUpper) -> Eval {
    return [&, c, bOuter, bUpper](const P& p) {
      return LaZylWallKernel(laZyl.FieldMagnet(), c, bOuter, bUpper, true, p[0], p[1], p[2], p[3]);
    };
  };
  const auto laWallPlain = [&](int c, bool bOuter, bool bUpper) -> Eval {
    return [&, c, bOuter, bUpper](const P& p) {
      return LaZylWallKernel(laZyl.FieldMagnet(), c, bOuter, bUpper, false, p[0], p[1], p[2], p[3]);
    };
  };
  const auto halbachKernel = [&](bool bWall, int c) -> Eval {
    return [&, bWall, c](const P& p) {
      return bWall
                 ? HalbachWallKernel(c, halbach.m_nPoles, p[0], p[1], p[2], p[3], p[4], p[5], p[6])
                 : HalbachSideKernel(c, halbach.m_nPoles, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    };
  };
#define MEMBER4(obj, name) [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3]); }
#define MEMBER5(obj, name) [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3], p[4]); }
#define MEMBER6(obj, name) [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3], p[4], p[5]); }
#define MEMBER7(obj, name) \
  [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3], p[4], p[5], p[6]); }
// A machine's harmonic of order p[6], as member and as the type's free kernel.
#define HARMONIC(obj, name) [&](const P& p) { return obj.name(static_cast<int>(p[6])); }
#define FREE(type, obj, name) \
  [&](const P& p) { return type##name(obj.Geometry(), static_cast<int>(p[6])); }
  const std::vector<MemberKernelRow> rows = {
      {"CAxZyl::KernelB1OuterTop", MEMBER4(axZyl, KernelB1OuterTop),
       axFace(0, AxE::kOuter, AxF::kTop)},
      {"CAxZyl::KernelB1InnerTop", MEMBER4(axZyl, KernelB1InnerTop),
       axFace(0, AxE::kInner, AxF::kTop)},
      {"CAxZyl::KernelB1OuterBottom", MEMBER4(axZyl, KernelB1OuterBottom),
       axFace(0, AxE::kOuter, AxF::kBottom)},
      {"CAxZyl::KernelB1InnerBottom", MEMBER4(axZyl, KernelB1InnerBottom),
       axFace(0, AxE::kInner, AxF::kBottom)},
      {"CAxZyl::KernelB2OuterTop", MEMBER4(axZyl, KernelB2OuterTop),
       axFace(1, AxE::kOuter, AxF::kTop)},
      {"CAxZyl::KernelB2InnerTop", MEMBER4(axZyl, KernelB2InnerTop),
       axFace(1, AxE::kInner, AxF::kTop)},
      {"CAxZyl::KernelB2OuterBottom", MEMBER4(axZyl, KernelB2OuterBottom),
       axFace(1, AxE::kOuter, AxF::kBottom)},
      {"CAxZyl::KernelB2InnerBottom", MEMBER4(axZyl, KernelB2InnerBottom),
       axFace(1, AxE::kInner, AxF::kBottom)},
      {"CAxZyl::KernelB3OuterTop", MEMBER4(axZyl, KernelB3OuterTop),
       axFace(2, AxE::kOuter, AxF::kTop)},
      {"CAxZyl::KernelB3InnerTop", MEMBER4(axZyl, KernelB3InnerTop),
       axFace(2, AxE::kInner, AxF::kTop)},
      {"CAxZyl::KernelB3OuterBottom", MEMBER4(axZyl, KernelB3OuterBottom),
       axFace(2, AxE::kOuter, AxF::kBottom)},
      {"CAxZyl::KernelB3InnerBottom", MEMBER4(axZyl, KernelB3InnerBottom),
       axFace(2, AxE::kInner, AxF::kBottom)},
      {"CAxZyl::KernelWallInnerBottom", MEMBER4(axZyl, KernelWallInnerBottom),
       axWall(AxE::kInner, AxF::kBottom)},
      {"CAxZyl::KernelWallInnerTop", MEMBER4(axZyl, KernelWallInnerTop),
       axWall(AxE::kInner, AxF::kTop)},
      {"CAxZyl::KernelWallOuterBottom", MEMBER4(axZyl, KernelWallOuterBottom),
       axWall(AxE::kOuter, AxF::kBottom)},
      {"CAxZyl::KernelWallOuterTop", MEMBER4(axZyl, KernelWallOuterTop),
       axWall(AxE::kOuter, AxF::kTop)},
      {"CAxZyl::KernelSideStartBottom", MEMBER5(axZyl, KernelSideStartBottom),
       axSide(false, AxF::kBottom)},
      {"CAxZyl::KernelSideStartTop", MEMBER5(axZyl, KernelSideStartTop), axSide(false, AxF::kTop)},
      {"CAxZyl::KernelSideEndBottom", MEMBER5(axZyl, KernelSideEndBottom),
       axSide(true, AxF::kBottom)},
      {"CAxZyl::KernelSideEndTop", MEMBER5(axZyl, KernelSideEndTop), axSide(true, AxF::kTop)},

      {"CAxSeg::BrTopOuter", MEMBER4(axSeg, BrTopOuter), segFace(0, AxE::kOuter, AxF::kTop)},
      {"CAxSeg::BrTopInner", MEMBER4(axSeg, BrTopInner), segFace(0, AxE::kInner, AxF::kTop)},
      {"CAxSeg::BrBottomOuter", MEMBER4(axSeg, BrBottomOuter),
       segFace(0, AxE::kOuter, AxF::kBottom)},
      {"CAxSeg::BrBottomInner", MEMBER4(axSeg, BrBottomInner),
       segFace(0, AxE::kInner, AxF::kBottom)},
      {"CAxSeg::BphiTopOuter", MEMBER4(axSeg, BphiTopOuter), segFace(1, AxE::kOuter, AxF::kTop)},
      {"CAxSeg::BphiTopInner", MEMBER4(axSeg, BphiTopInner), segFace(1, AxE::kInner, AxF::kTop)},
      {"CAxSeg::BphiBottomOuter", MEMBER4(axSeg, BphiBottomOuter),
       segFace(1, AxE::kOuter, AxF::kBottom)},
      {"CAxSeg::BphiBottomInner", MEMBER4(axSeg, BphiBottomInner),
       segFace(1, AxE::kInner, AxF::kBottom)},
      {"CAxSeg::BzTopOuter", MEMBER4(axSeg, BzTopOuter), segFace(2, AxE::kOuter, AxF::kTop)},
      {"CAxSeg::BzTopInner", MEMBER4(axSeg, BzTopInner), segFace(2, AxE::kInner, AxF::kTop)},
      {"CAxSeg::BzBottomOuter", MEMBER4(axSeg, BzBottomOuter),
       segFace(2, AxE::kOuter, AxF::kBottom)},
      {"CAxSeg::BzBottomInner", MEMBER4(axSeg, BzBottomInner),
       segFace(2, AxE::kInner, AxF::kBottom)},
      {"CAxSeg::BzWallInnerBottom", MEMBER4(axSeg, BzWallInnerBottom),
       segWall(AxE::kInner, AxF::kBottom)},
      {"CAxSeg::BzWallInnerTop", MEMBER4(axSeg, BzWallInnerTop), segWall(AxE::kInner, AxF::kTop)},
      {"CAxSeg::BzWallOuterBottom", MEMBER4(axSeg, BzWallOuterBottom),
       segWall(AxE::kOuter, AxF::kBottom)},
      {"CAxSeg::BzWallOuterTop", MEMBER4(axSeg, BzWallOuterTop), segWall(AxE::kOuter, AxF::kTop)},
      {"CAxSeg::BzSideStartBottom", MEMBER5(axSeg, BzSideStartBottom),
       segSide(false, AxF::kBottom)},
      {"CAxSeg::BzSideStartTop", MEMBER5(axSeg, BzSideStartTop), segSide(false, AxF::kTop)},
      {"CAxSeg::BzSideEndBottom", MEMBER5(axSeg, BzSideEndBottom), segSide(true, AxF::kBottom)},
      {"CAxSeg::BzSideEndTop", MEMBER5(axSeg, BzSideEndTop), segSide(true, AxF::kTop)},

      {"CAlZyl::FaceBphiBottomInner", MEMBER4(alZyl, FaceBphiBottomInner),
       alFace(1, AlZylFace::kBottom, AlZylLimit::kInner)},
      {"CAlZyl::FaceBphiBottomOuter", MEMBER4(alZyl, FaceBphiBottomOuter),
       alFace(1, AlZylFace::kBottom, AlZylLimit::kOuter)},
      {"CAlZyl::FaceBphiTopInner", MEMBER4(alZyl, FaceBphiTopInner),
       alFace(1, AlZylFace::kTop, AlZylLimit::kInner)},
      {"CAlZyl::FaceBradBottomOuter", MEMBER4(alZyl, FaceBradBottomOuter),
       alFace(0, AlZylFace::kBottom, AlZylLimit::kOuter)},
      {"CAlZyl::FaceBradTopInner", MEMBER4(alZyl, FaceBradTopInner),
       alFace(0, AlZylFace::kTop, AlZylLimit::kInner)},
      {"CAlZyl::FaceBzBottomInner", MEMBER4(alZyl, FaceBzBottomInner),
       alFace(2, AlZylFace::kBottom, AlZylLimit::kInner)},
      {"CAlZyl::FaceBzTopInner", MEMBER4(alZyl, FaceBzTopInner),
       alFace(2, AlZylFace::kTop, AlZylLimit::kInner)},
      {"CAlZyl::VolumeBphiInner", MEMBER5(alZyl, VolumeBphiInner),
       alVolume(AlZylVolumeTerm::kPhi, AlZylLimit::kInner)},
      {"CAlZyl::VolumeBradCosOuter", MEMBER5(alZyl, VolumeBradCosOuter),
       alVolume(AlZylVolumeTerm::kRadialCos, AlZylLimit::kOuter)},
      {"CAlZyl::VolumeBradRadiusInner", MEMBER5(alZyl, VolumeBradRadiusInner),
       alVolume(AlZylVolumeTerm::kRadialRadius, AlZylLimit::kInner)},
      {"CAlZyl::VolumeBzOuter", MEMBER5(alZyl, VolumeBzOuter),
       alVolume(AlZylVolumeTerm::kZ, AlZylLimit::kOuter)},

      {"CRadZyl::FaceB1InnerLower", MEMBER4(radZyl, FaceB1InnerLower), radFace(0, false, false)},
      {"CRadZyl::FaceB1InnerUpper", MEMBER4(radZyl, FaceB1InnerUpper), radFace(0, false, true)},
      {"CRadZyl::FaceB2InnerLower", MEMBER4(radZyl, FaceB2InnerLower), radFace(1, false, false)},
      {"CRadZyl::FaceB2OuterLower", MEMBER4(radZyl, FaceB2OuterLower), radFace(1, true, false)},
      {"CRadZyl::FaceB2OuterUpper", MEMBER4(radZyl, FaceB2OuterUpper), radFace(1, true, true)},
      {"CRadZyl::PlaneB1EndLower", MEMBER5(radZyl, PlaneB1EndLower), radPlane(0, true, false)},
      {"CRadZyl::PlaneB1StartLower", MEMBER5(radZyl, PlaneB1StartLower), radPlane(0, false, false)},
      {"CRadZyl::PlaneB2EndUpper", MEMBER5(radZyl, PlaneB2EndUpper), radPlane(1, true, true)},
      {"CRadZyl::PlaneB2StartUpper", MEMBER5(radZyl, PlaneB2StartUpper), radPlane(1, false, true)},

      {"CLaZyl::WallAxialInnerUpper", MEMBER4(laZyl, WallAxialInnerUpper),
       laWallPlain(2, false, true)},
      {"CLaZyl::WallAxialOuterLower", MEMBER4(laZyl, WallAxialOuterLower),
       laWallPlain(2, true, false)},
      {"CLaZyl::WallRadialOuterUpper", MEMBER4(laZyl, WallRadialOuterUpper),
       laWallPlain(0, true, true)},
      {"CLaZyl::WallTangentialInnerLower", MEMBER4(laZyl, WallTangentialInnerLower),
       laWallPlain(1, false, false)},
      {"CLaZyl::WallTangentialOuterLower", MEMBER4(laZyl, WallTangentialOuterLower),
       laWallPlain(1, true, false)},
      {"CLaZyl::NormWallAxialInnerLower", MEMBER4(laZyl, NormWallAxialInnerLower),
       laWall(2, false, false)},
      {"CLaZyl::NormWallAxialInnerUpper", MEMBER4(laZyl, NormWallAxialInnerUpper),
       laWall(2, false, true)},
      {"CLaZyl::NormWallAxialOuterLower", MEMBER4(laZyl, NormWallAxialOuterLower),
       laWall(2, true, false)},
      {"CLaZyl::NormWallAxialOuterUpper", MEMBER4(laZyl, NormWallAxialOuterUpper),
       laWall(2, true, true)},
      {"CLaZyl::NormWallRadialInnerUpper", MEMBER4(laZyl, NormWallRadialInnerUpper),
       laWall(0, false, true)},
      {"CLaZyl::NormWallRadialOuterLower", MEMBER4(laZyl, NormWallRadialOuterLower),
       laWall(0, true, false)},
      {"CLaZyl::NormWallRadialOuterUpper", MEMBER4(laZyl, NormWallRadialOuterUpper),
       laWall(0, true, true)},
      {"CLaZyl::NormWallTangentialInnerLower", MEMBER4(laZyl, NormWallTangentialInnerLower),
       laWall(1, false, false)},
      {"CLaZyl::NormWallTangentialOuterLower", MEMBER4(laZyl, NormWallTangentialOuterLower),
       laWall(1, true, false)},
      {"CLaZyl::NormWallTangentialOuterUpper", MEMBER4(laZyl, NormWallTangentialOuterUpper),
       laWall(1, true, true)},
      {"CLaZyl::DistVolumeTangentialUpper", MEMBER5(laZyl, DistVolumeTangentialUpper),
       [&](const P& p) {
         return LaZylDistVolumeKernel(laZyl.FieldMagnet(), 1, true, p[0], p[1], p[2], p[3], p[4]);
       }},
      {"CLaZyl::VolumeTangentialPlane", MEMBER5(laZyl, VolumeTangentialPlane),
       [&](const P&
               p) { return LaZylVolumePlane(laZyl.FieldMagnet(), 1, p[0], p[1], p[3], p[4]); }},

      {"CHalbach::SegmentSideBr", MEMBER7(halbach, SegmentSideBr), halbachKernel(false, 0)},
      {"CHalbach::SegmentWallBphi", MEMBER7(halbach, SegmentWallBphi), halbachKernel(true, 1)},
      {"CHalbach::SegmentSideBz", MEMBER7(halbach, SegmentSideBz), halbachKernel(false, 2)},

      // The sheet kernel of the linear system and the line kernel are one expression.
      {"CLinSys::KernelSheetX", MEMBER6(linSys, KernelSheetX),
       [](const P& p) { return cuboid::KernelLineX(p[0], p[1], p[2], p[3], p[4], p[5]); }},
      {"CCubSeg::LineEndFieldX", MEMBER6(cubSeg, LineEndFieldX),
       [](const P& p) { return cuboid::KernelLineX(p[0], p[1], p[2], p[3], p[4], p[5]); }},
      {"CCubSeg::LineEndFieldY", MEMBER6(cubSeg, LineEndFieldY),
       [](const P& p) { return cuboid::KernelSheetY(p[0], p[1], p[2], p[3], p[4], p[5]); }},
      {"CCubSeg::LineEndFieldZ", MEMBER4(cubSeg, LineEndFieldZ),
       [](const P& p) { return cuboid::KernelLineOffset(p[0], p[1], p[2], p[3]); }},
      {"CCubSeg::WidthLineLog", MEMBER4(cubSeg, WidthLineLog),
       [](const P& p) { return cuboid::KernelLogWidthA(4, p[0], p[1], p[2], p[3]); }},
      {"CCubSeg::WidthEdgeLog", MEMBER4(cubSeg, WidthEdgeLog),
       [](const P& p) { return cuboid::KernelLogWidthC(4, p[0], p[1], p[2], p[3]); }},

      // The machines' harmonics at the orders 1 (the ratio's own case), 3 and 5.
      {"CMu2D::PoleArcSincUpper", HARMONIC(mu2D, PoleArcSincUpper),
       FREE(Mu2D, mu2D, PoleArcSincUpper)},
      {"CMu2D::PoleArcSincLower", HARMONIC(mu2D, PoleArcSincLower),
       FREE(Mu2D, mu2D, PoleArcSincLower)},
      {"CMu2D::RadialMagnetization", HARMONIC(mu2D, RadialMagnetization),
       FREE(Mu2D, mu2D, RadialMagnetization)},
      {"CMu2D::TangentialMagnetization", HARMONIC(mu2D, TangentialMagnetization),
       FREE(Mu2D, mu2D, TangentialMagnetization)},
      {"CMu2D::MagnetizationAmplitude", HARMONIC(mu2D, MagnetizationAmplitude),
       FREE(Mu2D, mu2D, MagnetizationAmplitude)},
      {"CMu2D::MagnetizationRatio", HARMONIC(mu2D, MagnetizationRatio),
       FREE(Mu2D, mu2D, MagnetizationRatio)},
      {"CRad2D::RadialMagnetization", HARMONIC(rad2D, RadialMagnetization),
       FREE(Rad2D, rad2D, RadialMagnetization)},
      {"CRad2D::TangentialMagnetization", HARMONIC(rad2D, TangentialMagnetization),
       FREE(Rad2D, rad2D, TangentialMagnetization)},
      {"CRad2D::MagnetizationAmplitude", HARMONIC(rad2D, MagnetizationAmplitude),
       FREE(Rad2D, rad2D, MagnetizationAmplitude)},
      {"CRad2D::MagnetizationRatio", HARMONIC(rad2D, MagnetizationRatio),
       FREE(Rad2D, rad2D, MagnetizationRatio)},
  };
#undef MEMBER4
#undef MEMBER5
#undef MEMBER6
#undef MEMBER7
#undef HARMONIC
#undef FREE
  // A point in the bore, one just above the top face near the outer edge, one outside.
  const std::vector<P> points = {{3.0, 0.4, 0.5, 0.3, 1.1, -0.7, 1},
                                 {9.9, 0.05, 2.01, 0.02, 9.5, 1.9, 3},
                                 {14.0, 2.5, -6.0, 1.7, 7.0, 0.8, 5}};
  for (const MemberKernelRow& row : rows) {
    for (const P& p : points) {
      const double member = row.member(p), kernel = row.kernel(p);
      EXPECT_TRUE(std::isfinite(kernel)) << row.name << " at r=" << p[0];
      EXPECT_EQ(std::bit_cast<std::uint64_t>(member), std::bit_cast<std::uint64_t>(kernel))
          << row.name << " at r=" << p[0] << ": " << member << " vs " << kernel;
    }
  }
}
