// The table of magnet types: one row per type, in the order of the Magnets menu.
//
// A type's row is its whole description outside its own folder: the class (factory), the type
// code, the Magnets-menu command id, menu text, status prompt and tooltip, the status-pane text,
// the main toolbar's group and icon, what the document reads of the type (its input command
// and facts, document/MagnetTypeFacts.h) and how the 3D view reads the magnet (the scene
// reader of MagnetScene.h). The document makes the magnet of a file's type code, runs the
// input command of a type and reads its facts through this table, once the program has
// installed it (InstallMagnetTypeTable); the application builds the Magnets menu, its commands
// and update rules, the main toolbar's magnet buttons, their icons and prompts and the status
// pane from it. A code without a row is a file the program cannot read.
//
// The row takes the type's code, its maker and its point layout (magnet/MagnetTypes.h
// TypeLayout) from the class. One fact of a type lives elsewhere, because the layer that
// reads it lies above this one: its body in the 3D view (view3d/SceneBodies.cpp, one row per
// type code with its camera; the 3D view reads this table, not the other way).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "document/MagnetTypeFacts.h"
#include "magnets/MagnetScene.h"

class CMagnet;
class CQuelix2EDoc;

// How the main toolbar draws a type's button: a picture of the magnet on the 16 x 15 icon
// grid, north and south poles in two colours, with an optional mark on top.
struct ToolIconRecipe {
  enum class Picture {
    kSectors,       // a disc in nParts pole sectors, the first at dStartDeg
    kLayers,        // side view of a cylinder in nParts axial layers
    kStripes,       // a disc with two lateral stripes
    kBlocks,        // nParts blocks in a row, touching
    kSpacedBlocks,  // nParts blocks in a row with gaps
    kMachine,       // nParts pole sectors around a rotor with its hub
    kRing,          // a ring of nParts pole sectors (dStartDeg) around a bore
    kSegments,      // nParts separated ring segments
    kKit,           // loose blocks
  };
  enum class Mark {
    kNone,
    kCentreHole,    // a round hole in the middle
    kTopRecess,     // a square recess at the top
    kCentreRecess,  // a square recess in the middle
    kAxisLine,      // the axis across the picture
  };
  Picture picture = Picture::kSectors;
  int nParts = 0;
  double dStartDeg = 90.0;
  Mark mark = Mark::kNone;
};

struct MagnetTypeRow {
  int nCode;                    // the document's m_nMagnetType, the class's kTypeCode
  unsigned nCommandId;          // Magnets-menu command
  std::string_view menuText;    // Magnets-menu text
  std::string_view prompt;      // status prompt, a line break, the tooltip
  std::string_view statusText;  // status pane while the document holds the type
  int nToolBarGroup;            // main toolbar: a separator between groups and after the last
  ToolIconRecipe icon;          // its button on the main toolbar
  CMagnet* (*create)();         // a new magnet of the class (default-constructed)
  MagnetTypeFacts document;     // its input command (in the type's folder) and facts
  MagnetSceneReader scene;      // what the 3D view reads of the class
};

// Every row, in the order of the Magnets menu and the main toolbar.
std::span<const MagnetTypeRow> MagnetTypeRows();

// The row of type code nCode; NULL for a code without a row.
const MagnetTypeRow* MagnetTypeRowOf(int nCode);

// A new magnet of the class of `nCode` (default-constructed), or NULL when the program has no
// class for that code (0, above 18, or a type without a row).
CMagnet* CreateMagnetOfType(int nCode);

// True when CreateMagnetOfType(nCode) makes a magnet.
bool IsRegisteredMagnetType(int nCode);

// The type codes that have a row, in the table's order.
std::vector<int> RegisteredMagnetTypes();

// How the 3D view reads a magnet of type nCode; NULL for a code without a row.
const MagnetSceneReader* SceneReaderOfType(int nCode);

// What the document reads of type nCode (input command and facts); NULL without a row.
const MagnetTypeFacts* MagnetTypeFactsOf(int nCode);

// Installs the table in the document: the maker of a file's magnet (CreateMagnetOfType) and
// the facts of each type. The program does it at start, the test and fuzz programs likewise.
void InstallMagnetTypeTable();
