/*
 * Holds the magnet types in one table that is built and checked at compile time, and answers every
 * question about a type from it. Each row joins facts taken from the magnet class with the texts,
 * icon and input command written beside it. The lookups by type code all go through
 * MagnetTypeRowOf and pass on its null result in their own form. The document does not read the
 * table directly: it gets two of these lookup functions, which have to be installed before it can
 * use them.
 */
#include "magnets/Registry.h"

#include <array>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AlZyl/AlZylInput.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/AxSeg/AxSegInput.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/AxZyl/AxZylInput.h"
#include "magnets/cuboid/CubKit/CubKitScene.h"
#include "magnets/cuboid/CubKit/CubKitInput.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CubSeg/CubSegInput.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/DiZyl/DiZylInput.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/Halbach/HalbachInput.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/LaZyl/LaZylInput.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/LinSys/LinSysInput.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/MSeg/MSegInput.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Mu2D/Mu2DInput.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/MuZyl/MuZylInput.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/RadSeg/RadSegInput.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/cylinder/RadZyl/RadZylInput.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/machine2d/Rad2D/Rad2DInput.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAl/SensAlInput.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensAx/SensAxInput.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "magnets/sensor/SensDi/SensDiInput.h"
#include "magnets/cuboid/CuboidScene.h"
#include "magnets/cylinder/CylinderScene.h"
#include "magnets/machine2d/MachineScene.h"

namespace {

// Gives each class a plain function whose address fits the row's create pointer, since a
// constructor has no address. The returned pointer converts to CMagnet*, so T must derive from
// CMagnet, and the new object belongs to the caller.
template <class T>
CMagnet* Make() {
  return new T;
}

using Icon = ToolIconRecipe;
using Pic = ToolIconRecipe::Picture;
using Mark = ToolIconRecipe::Mark;

// The row of the class T: its type code, its maker and its point layout taken from the class,
// the rest as given.
template <class T>
constexpr MagnetTypeRow Row(unsigned nCommandId, std::string_view menuText, std::string_view prompt,
                            std::string_view statusText, int nToolBarGroup, ToolIconRecipe icon,
                            MagnetTypeFacts facts, MagnetSceneReader scene) {
  // The layout comes from the class, whatever the row's braces say, so the two cannot disagree.
  // facts is a by-value copy; its other members keep what the row gave or their defaults. LayoutOf
  // must be usable at compile time, because the check below the table reads the result there.
  facts.layout = LayoutOf<T>();
  // The members are filled by position and must follow the order of their declaration in
  // MagnetTypeRow. The four string_view members stand side by side or nearly so, and swapped texts
  // would compile without complaint.
  return {T::kTypeCode,  nCommandId, menuText, prompt, statusText,
          nToolBarGroup, icon,       &Make<T>, facts,  scene};
}

// One row per magnet type, in the order of the Magnets menu and the main toolbar:
//   Row<CClass>(command id, menu text, prompt "status\ntooltip", status-pane text, toolbar
//   group, icon, {its input command and the facts where they are not the plain ones}, its
//   family's scene reader), with the class's and the input command's headers above.
constexpr std::array kRows{
    // clang-format off
    Row<CDiZyl>(32771, "Cylinder diametrical",
        "Input of a magnet: Cylinder diametrical\nCylinder diametrical",
        "Cylinder diametrical", 1, Icon{Pic::kSectors, 2, 0.0},
        {.input = &OnCylinderDiametrical}, CylinderSceneReader<CDiZyl>()),
    Row<CMuZyl>(32773, "Cylinder circumferentially multipolar",
        "Input of a magnet: Cylinder circumferentially multipolar\n"
        "Cylinder circumferentially multipolar",
        "Cylinder circumferentially multipolar", 1, Icon{Pic::kSectors, 6},
        {.input = &OnCylinderCircumferentiallyMultipolar},
        CylinderSceneReader<CMuZyl>()),
    Row<CMSeg>(33029, "Segments homogenously multipolar",
        "Input of a magnet: Segments homogenously multipolar\n"
        "Segments homogenously multipolar",
        "Homogenously magnetized segements", 1, Icon{Pic::kSegments, 5},
        {.input = &OnSegmentsHomogenouslyMultipolar}, CylinderSceneReader<CMSeg>()),
    Row<CRadZyl>(32985, "Cylinder radially multipolar",
        "Input multipolar cylinder magnetized radially alternating at circumference  \n"
        "Input cylinder radially multipolar",
        "Cylinder radially multipolar", 1, Icon{Pic::kRing, 4},
        {.input = &OnCylinderRadiallyMultipolar, .bOnePoleRotationallySymmetric = true},
        CylinderSceneReader<CRadZyl>()),
    Row<CRadSeg>(32988, "Segments radially multipolar",
        "Input of a magnet: Segments radially multipolar\nSegments radially multipolar",
        "Radially magnetized segments", 1, Icon{Pic::kSegments, 4},
        {.input = &OnSegmentsRadiallyMultipolar}, CylinderSceneReader<CRadSeg>()),
    Row<CLaZyl>(32775, "Cylinder laterally multipolar",
        "Input multipolar cylinder magnetized laterally alternating at circumference \n"
        "Input cylinder laterally multipolar",
        "Cylinder laterally multipolar", 1, Icon{Pic::kStripes},
        {.input = &OnCylinderLaterallyMultipolar}, CylinderSceneReader<CLaZyl>()),
    Row<CAxZyl>(32772, "Cylinder axially multipolar",
        "Input of a magnet: Cylinder axially multipolar\nCylinder axially multipolar",
        "Cylinder axially multipolar", 1, Icon{Pic::kLayers, 4},
        {.input = &OnCylinderAxiallyMultipolar, .bOnePoleRotationallySymmetric = true},
        CylinderSceneReader<CAxZyl>()),
    Row<CAxSeg>(32972, "Segments axially multipolar",
        "Input axially multipolar segments \nInput segments axially multipolar ",
        "Axially magnetized segments", 1, Icon{Pic::kSegments, 3},
        {.input = &OnSegmentsAxiallyMultipolar}, CylinderSceneReader<CAxSeg>()),
    Row<CAlZyl>(33009, "Cylinder axially lateral",
        "Input axially lateral cylinder \nInput cylinder axially lateral ",
        "Cylinder axially-laterral", 1, Icon{Pic::kRing, 2, 90.0, Mark::kAxisLine},
        {.input = &OnCylinderAxiallyLateral}, CylinderSceneReader<CAlZyl>()),
    Row<CLinSys>(32776, "Cuboid multipolar",
        "Input multipolar cuboid magnetized homogeneously in z-direction \n"
        "Input cuboid multipolar",
        "Cuboid multi polar", 1, Icon{Pic::kBlocks, 4},
        {.input = &OnCuboidMultipolar, .bOldFilesOnStraightPath = true},
        CuboidSceneReader<CLinSys>()),
    Row<CCubSeg>(32983, "Segmented cuboid multipolar",
        "Input of a magnet: Segmented cuboid multipolar\nSegmented cuboid multipolar",
        "Segmented cuboid", 2, Icon{Pic::kSpacedBlocks, 3},
        {.input = &OnSegmentedCuboidMultipolar}, CuboidSceneReader<CCubSeg>()),
    Row<CHalbach>(32984, "Halbach cylinder",
        "Input of inward field Halbach cylinder \nInput Halbach cylinder",
        "Halbach cylinder ", 2, Icon{Pic::kRing, 8},
        {.input = &OnHalbachCylinder}, CylinderSceneReader<CHalbach>()),
    Row<CSensDi>(33020, "Sensormagnet diametrical",
        "Input of general senormagnet diametrical \n"
        "Input of general sensormagnet diametrical",
        "Sensormagnet diametrical", 3, Icon{Pic::kSectors, 2, 0.0, Mark::kCentreHole},
        {.input = &OnSensormagnetDiametrical}, CylinderSceneReader<CSensDi>()),
    Row<CSensAx>(33023, "Sensormagnet two pole axial",
        "Input of general senormagnet two pole axial \n"
        "Input of general sensormagnet two pole axial",
        "Sensormagnet axial", 3, Icon{Pic::kLayers, 4, 90.0, Mark::kTopRecess},
        {.input = &OnSensormagnetTwoPoleAxial}, CylinderSceneReader<CSensAx>()),
    Row<CSensAl>(33026, "Sensormagnet two pole axial-lateral",
        "Input of general senormagnet two pole axial-lateral \n"
        "Input of general sensormagnet two pole axial-lateral",
        "Sensormagnet axially lateral", 3,
        Icon{Pic::kSectors, 2, 45.0, Mark::kCentreRecess},
        {.input = &OnSensormagnetTwoPoleAxialLateral},
        CylinderSceneReader<CSensAl>()),
    Row<CCubKit>(33036, "Cuboid kit",
        "Input of a magnet: Cuboid kit\nCuboid kit",
        "Cuboid kit", 3, Icon{Pic::kKit},
        {.input = &OnCuboidKit}, CubKitSceneReader()),
    Row<CMu2D>(32941, "2D machine circumferentially multipolar",
        "Input of a magnet: 2D machine circumferentially multipolar\n"
        "2D machine circumferentially multipolar",
        "2D Machine circumferentially multipolar", 4, Icon{Pic::kMachine, 4},
        {.input = &On2DMachineCircumferentiallyMultipolar, .nFieldComponents = 2,
         .bMotorCharacteristics = true},
        MachineSceneReader<CMu2D>()),
    Row<CRad2D>(32943, "2D machine radially multipolar",
        "Input of a magnet: 2D machine radially multipolar\n"
        "2D machine radially multipolar",
        "2D Machine radially multipolar", 4, Icon{Pic::kMachine, 8},
        {.input = &On2DMachineRadiallyMultipolar, .nFieldComponents = 2,
         .bMotorCharacteristics = true}, MachineSceneReader<CRad2D>()),
};
// clang-format on

// Each code and each command once, every code a type code with a point-layout group.
static_assert([] {
  // This runs in the compiler, so a bad row stops the build instead of failing at run time. A new
  // type needs no change here, as the loop takes its length from the table.
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    // A row whose class yields no point-layout group fails here, even when its code is valid.
    if (!IsMagnetTypeCode(kRows[i].nCode) || kRows[i].document.layout.group == LayoutGroup::kNone)
      return false;
    // Comparing only with earlier rows meets each pair once and never compares a row with itself:
    // the third row is tested against the first two. The 18 rows make 18 * 17 / 2 = 153 pairs.
    for (std::size_t j = 0; j < i; ++j)
      if (kRows[j].nCode == kRows[i].nCode || kRows[j].nCommandId == kRows[i].nCommandId)
        return false;
  }
  return true;
}());

}  // namespace

// The span refers to the constant table itself, which exists for the whole run, so callers may
// keep it or pointers to its rows and must not free them.
std::span<const MagnetTypeRow> MagnetTypeRows() { return kRows; }

// A linear search is enough for a table this short. Since the compile-time check rules out
// repeated codes, the first match is the only one, and the order of the rows affects menus but not
// lookups.
const MagnetTypeRow* MagnetTypeRowOf(int nCode) {
  for (const MagnetTypeRow& row : kRows)
    if (row.nCode == nCode) return &row;
  // Reached for a code that no row has, such as one read from an unsuitable file. The functions
  // below test for this null before touching the row.
  return nullptr;
}

// Each call makes a separate object, which the caller has to delete. Because a code without a row
// gives null, the result must be tested before use, above all when the code comes from a file.
CMagnet* CreateMagnetOfType(int nCode) {
  const MagnetTypeRow* row = MagnetTypeRowOf(nCode);
  return row ? row->create() : nullptr;
}

// Asks the table only, so testing a code does not construct a magnet.
bool IsRegisteredMagnetType(int nCode) { return MagnetTypeRowOf(nCode) != nullptr; }

// The list is built anew for the caller, who may sort or change it without touching the table. It
// follows the menu order and is not sorted by code.
std::vector<int> RegisteredMagnetTypes() {
  std::vector<int> codes;
  for (const MagnetTypeRow& row : kRows) codes.push_back(row.nCode);
  return codes;
}

const MagnetSceneReader* SceneReaderOfType(int nCode) {
  const MagnetTypeRow* row = MagnetTypeRowOf(nCode);
  // Points into the row rather than to a copy, so it stays valid for the whole run and needs no
  // release.
  return row ? &row->scene : nullptr;
}

const MagnetTypeFacts* MagnetTypeFactsOf(int nCode) {
  const MagnetTypeRow* row = MagnetTypeRowOf(nCode);
  // The row's document member holds these facts, including the input command and the layout that
  // Row filled in. Callers must test for null before running the command.
  return row ? &row->document : nullptr;
}

void InstallMagnetTypeTable() {
  // Functions are handed over, not rows, so the document can make magnets without knowing the
  // classes or this table. Both are installed together because they answer for the same set of
  // codes: a type the document can create is one whose facts it can also find.
  CQuelix2EDoc::SetMagnetFactory(CreateMagnetOfType);
  CQuelix2EDoc::SetMagnetTypeFacts(MagnetTypeFactsOf);
}
