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

// One check of the table: two callables that get the same argument vector and must return the same
// number. Both closures hold references to objects local to the test, so a row must not outlive
// them.
struct MemberKernelRow {
  // Printed with each failed check, since the closures themselves cannot tell which member they
  // call.
  std::string name;
  // Calls the class's named member on the test's object with as many leading values of the vector
  // as the member takes.
  Eval member;
  // Calls the shared kernel directly with the component, edge and face chosen by hand. This choice
  // is the expected result, so it must be written from the member's name and not read off the
  // member's own body.
  Eval kernel;
};

// A template because the ring classes are filled through member names they have in common. It sets
// the three dimensions and nothing else; the pole count and the axes keep their constructed values
// unless the test sets them afterwards.
template <class M>
void KernelRing(M& m) {
  // The two radii differ so that a member forwarding to the inner edge where the outer is meant
  // gives another number. With the height of 4 the top face lies at z = 2, which the second test
  // point at 2.01 just clears.
  m.m_dInnerRadius = 6;
  m.m_dOuterRadius = 10;
  m.m_dHeight = 4;
}

}  // namespace

// The test first sets up one object per class, then small factories that build the expected
// closures, then the table, and last evaluates each row at each point. The closures read most
// objects when they run, not when they are built, so the objects must stay alive and unchanged
// until the loop ends.
TEST(MemberKernels, EachNamedMemberIsItsKernel) {
  using AxE = AxZylEdge;
  using AxF = AxZylFace;
  using AlF = AlZylFace;
  using AlL = AlZylLimit;
  using AlV = AlZylVolumeTerm;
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
  // No ring dimensions here: the two Halbach kernels take the pole count and otherwise just the
  // seven arguments of the call.
  CHalbach halbach;
  halbach.m_nPoles = 4;
  CCubSeg cubSeg;
  // Tied to the literal 4 passed to the two width kernels below, which is half of this length.
  // Changing one without the other makes the rows WidthLineLog and WidthEdgeLog fail.
  cubSeg.m_dLengthY = 8;
  CMu2D mu2D;
  SetMachineValues(mu2D);
  // Set after SetMachineValues, so that this pole count holds whatever the helper stored. The same
  // order is needed for the second machine.
  mu2D.m_nPoles = 4;
  CRad2D rad2D;
  SetMachineValues(rad2D);
  rad2D.m_nPoles = 6;
  // Needs no dimensions, because its one row compares against a kernel that depends on its six
  // arguments alone. Being const, it also requires KernelSheetX to be callable on a const object.
  const CLinSys linSys;

  // The factory returns a closure that outlives the call, so its parameters c, e and f are
  // captured by copy; a reference to them would dangle. The objects belong to the test and can be
  // captured by reference. The component c counts from 0: axFace(0, ...) stands for the B1
  // members, axFace(2, ...) for the B3 members.
  const auto axFace = [&](int c, AxE e, AxF f) -> Eval {
    return [&, c, e, f](const P& p) {
      return AxZylFaceKernel(axZyl.Arrangement().geometry, c, e, f, p[0], p[1], p[2], p[3]);
    };
  };
  // Takes no component index, unlike the faces. The segment's rows for the same kernel carry the
  // name Bz.
  const auto axWall = [&](AxE e, AxF f) -> Eval {
    return [&, e, f](const P& p) {
      return AxZylWallKernel(axZyl.Arrangement().geometry, e, f, p[0], p[1], p[2], p[3]);
    };
  };
  // The plane kernels take a fifth argument, so their rows must say 5. bEnd false picks the start
  // plane and true the end plane: axSide(true, AxF::kTop) is the partner of KernelSideEndTop.
  const auto axSide = [&](bool bEnd, AxF f) -> Eval {
    return [&, bEnd, f](const P& p) {
      return AxZylSideKernel(axZyl.Arrangement().geometry, bEnd, f, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  // The segment has the cylinder's geometry, so the same kernels serve both.
  const auto segFace = [&](int c, AxE e, AxF f) -> Eval {
    // Reads the geometry from axSeg itself and not from axZyl, although both have equal
    // dimensions, so these rows also exercise the segment's own Arrangement().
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
  // The index c follows the order radial, tangential, axial: 0 goes with FaceBrad, 1 with FaceBphi
  // and 2 with FaceBz. The flag after the geometry is false for all rows of this class.
  const auto alFace = [&](int c, AlF f, AlL l) -> Eval {
    return [&, c, f, l](const P& p) {
      return AlZylFaceKernel(alZyl.Geometry(), false, c, f, l, p[0], p[1], p[2], p[3]);
    };
  };
  const auto alVolume = [&](AlV t, AlL l) -> Eval {
    return [&, t, l](const P& p) {
      return AlZylVolumeKernel(alZyl.Geometry(), false, t, l, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  // Copied once from radZyl, so KernelRing must have run before this line. A later change to
  // radZyl would reach the members but not these kernels, and the rows would no longer agree.
  const RadialRingGeometry radRing{radZyl.m_dInnerRadius, radZyl.m_dOuterRadius, radZyl.m_dHeight};
  const auto radFace = [&](int c, bool bOuter, bool bUpper) -> Eval {
    return [&, c, bOuter, bUpper](const P& p) {
      return RadialFaceKernel(radRing, c, bOuter, bUpper, p[0], p[1], p[2], p[3]);
    };
  };
  // bEnd chooses between the end and start planes and bUpper between the upper and lower limits:
  // radPlane(0, true, false) belongs to PlaneB1EndLower.
  const auto radPlane = [&](int c, bool bEnd, bool bUpper) -> Eval {
    return [&, c, bEnd, bUpper](const P& p) {
      return RadialPlaneKernel(radRing, c, bEnd, bUpper, p[0], p[1], p[2], p[3], p[4]);
    };
  };
  // Passes true for the flag after bUpper, which belongs to the NormWall members. The plain Wall
  // members need false and use laWallPlain; exchanging the two factories pairs a member with the
  // wrong variant.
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
  // One factory for both kernels, since they take the same arguments. The pole count is read from
  // the object at call time, and p[6] is handed on as a plain double.
  const auto halbachKernel = [&](bool bWall, int c) -> Eval {
    return [&, bWall, c](const P& p) {
      return bWall
                 ? HalbachWallKernel(c, halbach.m_nPoles, p[0], p[1], p[2], p[3], p[4], p[5], p[6])
                 : HalbachSideKernel(c, halbach.m_nPoles, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    };
  };
  const Eval laDistVolume = [&](const P& p) {
    return LaZylDistVolumeKernel(laZyl.FieldMagnet(), 1, true, p[0], p[1], p[2], p[3], p[4]);
  };
  // Leaves out p[2]: the member takes five arguments, but the kernel behind it has no use for the
  // third. The row therefore also shows that the member's result does not depend on it.
  const Eval laVolumePlane = [&](const P& p) {
    return LaZylVolumePlane(laZyl.FieldMagnet(), 1, p[0], p[1], p[3], p[4]);
  };
  // Captures nothing, as the result depends on the arguments alone. That lets one closure serve as
  // the partner of members of two classes, CLinSys and CCubSeg.
  const Eval lineX = [](const P& p) {
    return cuboid::KernelLineX(p[0], p[1], p[2], p[3], p[4], p[5]);
  };
  const Eval sheetY = [](const P& p) {
    return cuboid::KernelSheetY(p[0], p[1], p[2], p[3], p[4], p[5]);
  };
  const Eval lineOffset = [](const P& p) {
    return cuboid::KernelLineOffset(p[0], p[1], p[2], p[3]);
  };
  // The leading 4 is half of cubSeg's length of 8 along Y; the member takes it from its object,
  // the kernel gets it here.
  const Eval logWidthA = [](const P& p) {
    return cuboid::KernelLogWidthA(4, p[0], p[1], p[2], p[3]);
  };
  const Eval logWidthC = [](const P& p) {
    return cuboid::KernelLogWidthC(4, p[0], p[1], p[2], p[3]);
  };
// The digit in the macro's name is the number of arguments, and ROW builds the name by pasting its
// n onto MEMBER. The vectors hold seven values, so a member with fewer arguments ignores the rest.
#define MEMBER4(obj, name) [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3]); }
#define MEMBER5(obj, name) [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3], p[4]); }
#define MEMBER6(obj, name) [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3], p[4], p[5]); }
#define MEMBER7(obj, name) \
  [&](const P& p) { return obj.name(p[0], p[1], p[2], p[3], p[4], p[5], p[6]); }
// A row: the member `name` of object `obj` of class `cls`, taking `n` arguments, and its kernel.
// clang-format off
#define ROW(cls, obj, n, name, kernel) {#cls "::" #name, MEMBER##n(obj, name), kernel}
// clang-format on
// A machine's harmonic of order p[6], as member and as the type's free kernel.
// clang-format off
#define MACHINE(type, obj, name)                                                   \
  {"C" #type "::" #name, [&](const P& p) { return obj.name(static_cast<int>(p[6])); }, \
   [&](const P& p) { return type##name(obj.Geometry(), static_cast<int>(p[6])); }}
  // ROW(CAxZyl, axZyl, 4, KernelB1OuterTop, ...) becomes the label "CAxZyl::KernelB1OuterTop", a
  // closure calling axZyl.KernelB1OuterTop with p[0] to p[3], and the kernel closure. The class is
  // used for the label alone; the object decides what is called, so the two must be kept matching
  // by hand.
  const std::vector<MemberKernelRow> rows = {
      ROW(CAxZyl, axZyl, 4, KernelB1OuterTop, axFace(0, AxE::kOuter, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelB1InnerTop, axFace(0, AxE::kInner, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelB1OuterBottom, axFace(0, AxE::kOuter, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelB1InnerBottom, axFace(0, AxE::kInner, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelB2OuterTop, axFace(1, AxE::kOuter, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelB2InnerTop, axFace(1, AxE::kInner, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelB2OuterBottom, axFace(1, AxE::kOuter, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelB2InnerBottom, axFace(1, AxE::kInner, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelB3OuterTop, axFace(2, AxE::kOuter, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelB3InnerTop, axFace(2, AxE::kInner, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelB3OuterBottom, axFace(2, AxE::kOuter, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelB3InnerBottom, axFace(2, AxE::kInner, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelWallInnerBottom, axWall(AxE::kInner, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelWallInnerTop, axWall(AxE::kInner, AxF::kTop)),
      ROW(CAxZyl, axZyl, 4, KernelWallOuterBottom, axWall(AxE::kOuter, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 4, KernelWallOuterTop, axWall(AxE::kOuter, AxF::kTop)),
      ROW(CAxZyl, axZyl, 5, KernelSideStartBottom, axSide(false, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 5, KernelSideStartTop, axSide(false, AxF::kTop)),
      ROW(CAxZyl, axZyl, 5, KernelSideEndBottom, axSide(true, AxF::kBottom)),
      ROW(CAxZyl, axZyl, 5, KernelSideEndTop, axSide(true, AxF::kTop)),

      // clang-format on
      ROW(CAxSeg, axSeg, 4, BrTopOuter, segFace(0, AxE::kOuter, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BrTopInner, segFace(0, AxE::kInner, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BrBottomOuter, segFace(0, AxE::kOuter, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BrBottomInner, segFace(0, AxE::kInner, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BphiTopOuter, segFace(1, AxE::kOuter, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BphiTopInner, segFace(1, AxE::kInner, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BphiBottomOuter, segFace(1, AxE::kOuter, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BphiBottomInner, segFace(1, AxE::kInner, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BzTopOuter, segFace(2, AxE::kOuter, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BzTopInner, segFace(2, AxE::kInner, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BzBottomOuter, segFace(2, AxE::kOuter, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BzBottomInner, segFace(2, AxE::kInner, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BzWallInnerBottom, segWall(AxE::kInner, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BzWallInnerTop, segWall(AxE::kInner, AxF::kTop)),
      ROW(CAxSeg, axSeg, 4, BzWallOuterBottom, segWall(AxE::kOuter, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 4, BzWallOuterTop, segWall(AxE::kOuter, AxF::kTop)),
      ROW(CAxSeg, axSeg, 5, BzSideStartBottom, segSide(false, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 5, BzSideStartTop, segSide(false, AxF::kTop)),
      ROW(CAxSeg, axSeg, 5, BzSideEndBottom, segSide(true, AxF::kBottom)),
      ROW(CAxSeg, axSeg, 5, BzSideEndTop, segSide(true, AxF::kTop)),

      ROW(CAlZyl, alZyl, 4, FaceBphiBottomInner, alFace(1, AlF::kBottom, AlL::kInner)),
      ROW(CAlZyl, alZyl, 4, FaceBphiBottomOuter, alFace(1, AlF::kBottom, AlL::kOuter)),
      ROW(CAlZyl, alZyl, 4, FaceBphiTopInner, alFace(1, AlF::kTop, AlL::kInner)),
      ROW(CAlZyl, alZyl, 4, FaceBradBottomOuter, alFace(0, AlF::kBottom, AlL::kOuter)),
      ROW(CAlZyl, alZyl, 4, FaceBradTopInner, alFace(0, AlF::kTop, AlL::kInner)),
      ROW(CAlZyl, alZyl, 4, FaceBzBottomInner, alFace(2, AlF::kBottom, AlL::kInner)),
      ROW(CAlZyl, alZyl, 4, FaceBzTopInner, alFace(2, AlF::kTop, AlL::kInner)),
      ROW(CAlZyl, alZyl, 5, VolumeBphiInner, alVolume(AlV::kPhi, AlL::kInner)),
      ROW(CAlZyl, alZyl, 5, VolumeBradCosOuter, alVolume(AlV::kRadialCos, AlL::kOuter)),
      ROW(CAlZyl, alZyl, 5, VolumeBradRadiusInner, alVolume(AlV::kRadialRadius, AlL::kInner)),
      ROW(CAlZyl, alZyl, 5, VolumeBzOuter, alVolume(AlV::kZ, AlL::kOuter)),

      ROW(CRadZyl, radZyl, 4, FaceB1InnerLower, radFace(0, false, false)),
      ROW(CRadZyl, radZyl, 4, FaceB1InnerUpper, radFace(0, false, true)),
      ROW(CRadZyl, radZyl, 4, FaceB2InnerLower, radFace(1, false, false)),
      ROW(CRadZyl, radZyl, 4, FaceB2OuterLower, radFace(1, true, false)),
      ROW(CRadZyl, radZyl, 4, FaceB2OuterUpper, radFace(1, true, true)),
      ROW(CRadZyl, radZyl, 5, PlaneB1EndLower, radPlane(0, true, false)),
      ROW(CRadZyl, radZyl, 5, PlaneB1StartLower, radPlane(0, false, false)),
      ROW(CRadZyl, radZyl, 5, PlaneB2EndUpper, radPlane(1, true, true)),
      ROW(CRadZyl, radZyl, 5, PlaneB2StartUpper, radPlane(1, false, true)),

      ROW(CLaZyl, laZyl, 4, WallAxialInnerUpper, laWallPlain(2, false, true)),
      ROW(CLaZyl, laZyl, 4, WallAxialOuterLower, laWallPlain(2, true, false)),
      ROW(CLaZyl, laZyl, 4, WallRadialOuterUpper, laWallPlain(0, true, true)),
      ROW(CLaZyl, laZyl, 4, WallTangentialInnerLower, laWallPlain(1, false, false)),
      ROW(CLaZyl, laZyl, 4, WallTangentialOuterLower, laWallPlain(1, true, false)),
      ROW(CLaZyl, laZyl, 4, NormWallAxialInnerLower, laWall(2, false, false)),
      ROW(CLaZyl, laZyl, 4, NormWallAxialInnerUpper, laWall(2, false, true)),
      ROW(CLaZyl, laZyl, 4, NormWallAxialOuterLower, laWall(2, true, false)),
      ROW(CLaZyl, laZyl, 4, NormWallAxialOuterUpper, laWall(2, true, true)),
      ROW(CLaZyl, laZyl, 4, NormWallRadialInnerUpper, laWall(0, false, true)),
      ROW(CLaZyl, laZyl, 4, NormWallRadialOuterLower, laWall(0, true, false)),
      ROW(CLaZyl, laZyl, 4, NormWallRadialOuterUpper, laWall(0, true, true)),
      ROW(CLaZyl, laZyl, 4, NormWallTangentialInnerLower, laWall(1, false, false)),
      ROW(CLaZyl, laZyl, 4, NormWallTangentialOuterLower, laWall(1, true, false)),
      ROW(CLaZyl, laZyl, 4, NormWallTangentialOuterUpper, laWall(1, true, true)),
      ROW(CLaZyl, laZyl, 5, DistVolumeTangentialUpper, laDistVolume),
      ROW(CLaZyl, laZyl, 5, VolumeTangentialPlane, laVolumePlane),

      ROW(CHalbach, halbach, 7, SegmentSideBr, halbachKernel(false, 0)),
      ROW(CHalbach, halbach, 7, SegmentWallBphi, halbachKernel(true, 1)),
      ROW(CHalbach, halbach, 7, SegmentSideBz, halbachKernel(false, 2)),

      // The sheet kernel of the linear system and the line kernel are one expression.
      ROW(CLinSys, linSys, 6, KernelSheetX, lineX),
      ROW(CCubSeg, cubSeg, 6, LineEndFieldX, lineX),
      ROW(CCubSeg, cubSeg, 6, LineEndFieldY, sheetY),
      ROW(CCubSeg, cubSeg, 4, LineEndFieldZ, lineOffset),
      ROW(CCubSeg, cubSeg, 4, WidthLineLog, logWidthA),
      ROW(CCubSeg, cubSeg, 4, WidthEdgeLog, logWidthC),

      // The machines' harmonics at the orders 1 (the ratio's own case), 3 and 5.
      MACHINE(Mu2D, mu2D, PoleArcSincUpper),
      MACHINE(Mu2D, mu2D, PoleArcSincLower),
      MACHINE(Mu2D, mu2D, RadialMagnetization),
      MACHINE(Mu2D, mu2D, TangentialMagnetization),
      MACHINE(Mu2D, mu2D, MagnetizationAmplitude),
      MACHINE(Mu2D, mu2D, MagnetizationRatio),
      MACHINE(Rad2D, rad2D, RadialMagnetization),
      MACHINE(Rad2D, rad2D, TangentialMagnetization),
      MACHINE(Rad2D, rad2D, MagnetizationAmplitude),
      MACHINE(Rad2D, rad2D, MagnetizationRatio),
  };
#undef MEMBER4
#undef MEMBER5
#undef MEMBER6
#undef MEMBER7
#undef ROW
#undef MACHINE
  // A point in the bore, one just above the top face near the outer edge, one outside.
  const std::vector<P> points = {{3.0, 0.4, 0.5, 0.3, 1.1, -0.7, 1},
                                 {9.9, 0.05, 2.01, 0.02, 9.5, 1.9, 3},
                                 {14.0, 2.5, -6.0, 1.7, 7.0, 0.8, 5}};
  // The checks are EXPECT and not ASSERT, so a run goes on after a mismatch and lists all failing
  // rows and points.
  for (const MemberKernelRow& row : rows) {
    // The same three vectors serve all arities. Their seventh values 1, 3 and 5 are whole numbers,
    // so the cast to int in the machine rows is exact.
    for (const P& p : points) {
      const double member = row.member(p), kernel = row.kernel(p);
      // Needed beside the comparison of bits, which would accept a NaN or an infinity that both
      // sides return alike.
      EXPECT_TRUE(std::isfinite(kernel)) << row.name << " at r=" << p[0];
      // Compares the 64 bits, not the values: a difference in the last digit fails, and so does
      // 0.0 against -0.0, which == would accept. A member must therefore compute exactly as its
      // kernel does; a rearranged formula, though equal on paper, can round differently and fail
      // here.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(member), std::bit_cast<std::uint64_t>(kernel))
          << row.name << " at r=" << p[0] << ": " << member << " vs " << kernel;
    }
  }
}
