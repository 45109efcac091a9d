/*
 * Holds the fixed layout of the main menus and of three toolbars, with the prompt and menu text of
 * their commands. The menus, the main toolbar and the prompts also draw on the magnet type table,
 * so a new row there appears in all three. Each public function builds its data at its first call,
 * in a function-local static, and later calls read that same data. The magnet table must therefore
 * be complete before the first call, since later changes to it are not picked up. MenuTextOf reads
 * the finished menus, so the menu texts have a single source.
 */
#include "app/FrameLayout.h"

#include <iterator>
#include <map>
#include <utility>

#include "app/CommandIds.h"
#include "magnets/Registry.h"

namespace {

// The node has to keep its own copy of the text: the magnet loop in BuildMenus passes a pointer
// into a temporary string that is gone once its statement ends.
MenuNode Cmd(unsigned id, const char* text) { return {MenuNode::Kind::command, id, text, {}}; }
MenuNode Sep() { return {MenuNode::Kind::separator, 0, "", {}}; }
// The items are taken by value and moved into the node, so submenus can be written inline as
// nested calls.
MenuNode Sub(const char* title, std::vector<MenuNode> items) {
  return {MenuNode::Kind::submenu, 0, title, std::move(items)};
}

// Page kinds with their menu text, prompt and tooltip.
struct PageText {
  // Also the index into kPageCommandIds, which gives the page's command id.
  int kind;
  const char* menu;
  // Status text and tooltip in one string, parted by the first line break; PromptOf splits them. A
  // blank before the break stays in the status text.
  const char* prompt;
};
// Row n must hold kind n. PageCmd uses the kind as a subscript here, while BuildPrompts reads the
// kind field, so a row out of place would give a page the menu text of one kind and the prompt of
// another.
constexpr PageText kPageTexts[34] = {
    {0, "Parameters", "List of magnets input parameters \nListing of Current Parameters"},
    {1, "Br (Bx)", "Listing of r- or x-component \nListing Br or Bx"},
    {2, "Bphi (By)", "Listing of phi- or y-component \nListing Bphi or By"},
    {3, "Bz", "Listing of z-component \nListing Bz"},
    {4, "Graph Br (Bx)", "Gaphical distribution of r- or x-component \nDiagram Br or Bx"},
    {5, "Graph Bphi (By)", "Gaphical distribution of phi- or y-component \nDiagram Bphi or By"},
    {6, "Graph Bz", "Gaphical distribution of z-component \nDiagram Bz"},
    {7, "Bsum", "Listing of field sum \nListing Bsum"},
    {8, "Graph Bsum", "Graphical distribution of field sum \nDiagram Bsum"},
    {9, "Alpha",
     "Listing of field angle with r- or x-axis in the r-phi or x-y plane  \nListing of angle "
     "Alpha"},
    {10, "Graph Alpha",
     "Graph of  field angle with r- or x-axis in the r-phi or x-y plane  \nGraph of angle Alpha"},
    {11, "Beta",
     "Listing of field angle with phi- or y-axis in the phi-z or y-z plane  \nListing of angle "
     "Beta"},
    {12, "Graph Beta",
     "Graph of field angle with phi- or y-axis in the phi-z or y-z plane  \nGraph of angle Beta"},
    {13, "Gamma",
     "Listing of field angle with z-axis in the r-z or x-z plane  \nListing of angle Gamma"},
    {14, "Graph Gamma",
     "Graph of field angle with z-axis in the r-z or x-z plane  \nGraph of angle Gamma"},
    {15, "Graph harmonic approx. Br (Bx)",
     "Graph of harmonic approximation Br (Bx) \nGraph of harmonic approximation Br (Bx)"},
    {16, "Graph harmonic approx. Bphi (By)",
     "Graph of harmonic approximation Bphi (By)\nGraph of harmonic approximation Bphi (By)"},
    {17, "Graph harmonic approx. Bz",
     "Graph of harmonic approximation Bz \nGraph of harmonic approximation Bz"},
    {18, "Graph harmonic approx. Bsum",
     "Graph of harmonic approximation Bsum \nGraph of harmonic approximation Bsum"},
    {19, "List Fourier coefficients Br (Bx)",
     "List of Fourier coefficients Br (Bx) \nList of Fourier coefficients Br (Bx)"},
    {20, "List Fourier coefficients Bphi (By)",
     "List of Fourier coefficients Bphi (By) \nList of Fourier coefficients Bphi (By)"},
    {21, "List Fourier coefficients Bz",
     "List of Fourier coefficients Bz \nList of Fourier coefficients Bz"},
    {22, "List Fourier coefficients Bsum",
     "List of Fourier coefficients Bsum \nList of Fourier coefficients Bsum"},
    {23, "Graph Fourier coefficients Br (Bx)",
     "Graphics of distribution of Fouriercoefficients Br (Bx) \nGraphics of Fouriercoefficients "
     "Br (Bx)  "},
    {24, "Graph Fourier coefficients Bphi (By)",
     "Graphics of distribution of Fouriercoefficients Bphi (By) \nGraphics of "
     "Fouriercoefficients Bphi (By)  "},
    {25, "Graph Fourier coefficients Bz",
     "Graphics of distribution of Fouriercoefficients Bz \nGraphics of Fouriercoefficients Bz  "},
    {26, "Graph Fourier coefficients Bsum",
     "Graphics of distribution of Fouriercoefficients Bsum\nGraphics of Fouriercoefficients "
     "Bsum "},
    {27, "Motor Characteristics", "Output of motor characteristics \nMotor characteristics"},
    {28, "List Bxy", "Listing Bxy or Brt \nListing Bxy or Brt"},
    {29, "List Bxz", "Listing Bxz or Brz \nListing Bxz or Brz"},
    {30, "List Byz", "Listing Byz or Btz \nListing Byz or Btz"},
    {31, "Graph Bxy", "Graph Bxy or Brt \nGraph Bxy or Brt"},
    {32, "Graph Bxz", "Graph Bxz or Brz \nGraph Bxz or Brz"},
    {33, "Graph Byz", "Graph Byz or Btz \nGraph Byz or Btz"},
};

// View-menu order of the page kinds.
constexpr int kViewMenuPageOrder[34] = {0,  27, 1,  2,  3,  7,  4,  5,  6,  8,  9,  11,
                                        13, 10, 12, 14, 19, 20, 21, 22, 23, 24, 25, 26,
                                        15, 16, 17, 18, 28, 29, 30, 31, 32, 33};

// Takes a kind from 0 to 33 without checking it, and uses it as subscript of both tables. The
// second value of kViewMenuPageOrder is 27, for example, which gives the command id
// kPageCommandIds[27] with the text "Motor Characteristics".
MenuNode PageCmd(int kind) { return Cmd(kPageCommandIds[kind], kPageTexts[kind].menu); }

// Fills the vector in the order the menus are to stand in. That order matters to MenuTextOf as
// well: where a command occurs twice, the text of the earlier menu is the one it reports.
std::vector<TopMenu> BuildMenus() {
  std::vector<TopMenu> menus;
  // The recent files are a single node without id or text that marks their place between two
  // separators; the file names themselves are not part of this layout.
  menus.push_back({"&File",
                   {Cmd(ID_FILE_NEW, "&New\tCtrl+N"), Cmd(ID_FILE_OPEN, "&Open...\tCtrl+O"),
                    Cmd(ID_FILE_SAVE, "&Save\tCtrl+S"), Cmd(ID_FILE_SAVE_AS, "Save &As\tCtrl+A"),
                    Cmd(ID_EXPORT_FIELDS, "Export Fields"), Cmd(ID_EXPORT_ANGLES, "Export Angles"),
                    Sep(), Cmd(ID_FILE_PRINT, "&Print...\tCtrl+P"),
                    Cmd(ID_FILE_PRINT_PREVIEW, "Print Pre&view"),
                    Cmd(ID_FILE_PRINT_SETUP, "P&rint Setup..."), Sep(),
                    {MenuNode::Kind::recentFiles, 0, "", {}}, Sep(),
                    Cmd(ID_APP_EXIT, "E&xit")}});
  TopMenu magnets{"Magnets", {}};
  // One command for each magnet type, in table order and without separators between the groups;
  // only the main toolbar parts the groups.
  for (const MagnetTypeRow& row : MagnetTypeRows())
    magnets.items.push_back(Cmd(row.nCommandId, std::string(row.menuText).c_str()));
  // The analysis description is not a magnet type, so it is set apart from the types above.
  magnets.items.push_back(Sep());
  magnets.items.push_back(Cmd(ID_DESCRIPTION, "Description of Analysis"));
  menus.push_back(std::move(magnets));
  TopMenu view{"View",
               {Cmd(ID_VIEW_TOOLBAR, "&Toolbar"), Cmd(ID_VIEW_OPTIONS_BAR, "Options Bar"),
                Cmd(ID_VIEW_EVALUATIONS, "Evaluations"), Cmd(ID_VIEW_STATUS_BAR, "&Status Bar")}};
  // Appends the 34 page commands after the four bar switches, which makes 38 entries.
  // kViewMenuPageOrder has to name each kind exactly once: a kind left out would have no entry in
  // the menu, and one named twice would show up twice.
  for (int kind : kViewMenuPageOrder) view.items.push_back(PageCmd(kind));
  menus.push_back(std::move(view));
  menus.push_back({"Graphics",
                   {Cmd(ID_GRAPHICS_STANDARD, "Standard"), Cmd(ID_GRAPHICS_3D, "3D-View"),
                    Cmd(ID_GRAPHICS_SWITCH, "Switch")}});
  // ID_ZOOM_FACTOR stands here as "Zoom Fact." and again in the View Options submenu as "Zoom
  // Factor". Both entries carry the same id and so are one command with two texts.
  menus.push_back({"Zoom",
                   {Cmd(ID_ZOOM_200, "200%"), Cmd(ID_ZOOM_150, "150%"), Cmd(ID_ZOOM_125, "125%"),
                    Cmd(ID_ZOOM_100, "100%"), Cmd(ID_ZOOM_75, "75%"), Cmd(ID_ZOOM_50, "50%"),
                    Cmd(ID_ZOOM_25, "25%"), Cmd(ID_ZOOM_FACTOR, "Zoom Fact."),
                    Cmd(ID_ZOOM_PLUS, "+ Plus"), Cmd(ID_ZOOM_MINUS, "- Minus")}});
  menus.push_back(
      {"Options",
       {Sub("View Options",
            {Cmd(ID_ANGULAR_WIDTH, "Angular Width"), Cmd(ID_PATH_LENGTH, "Path Length"),
             Cmd(ID_COLOUR_OF_GRAPHS, "Colour of Graphs "),
             Cmd(ID_FOURIER_CURVE_SELECTION, "Fourier Curve Selection"),
             Cmd(ID_WAVE_LIMITS, "Wave no. Limits"), Cmd(ID_ZOOM_FACTOR, "Zoom Factor"),
             Cmd(ID_OUTPUT_OPTIONS, "Output Options")}),
        Sub("Computational Options",
            {Cmd(ID_PATH_TYPE, "Path type"), Cmd(ID_RESULT_CSYS, "Result coordinate system"),
             Cmd(ID_PATH_POINTS, "No. of Path Points"), Cmd(ID_ACCURACY, "Accuracy"),
             Cmd(ID_FORCE_DISCRETIZATION, "Force discretization")}),
        Sub("3D-Options",
            {Cmd(ID_3D_COORDINATE_SYSTEM, "Coordinate System"),
             Cmd(ID_3D_TRANSPARENCY, "Transparency"), Cmd(ID_3D_ARROWS, "Arrows"),
             Cmd(ID_3D_DEFAULT, "Default3D")}),
        Cmd(ID_SAVE_OPTIONS, "Save Options"), Cmd(ID_LOAD_OPTIONS, "Load Options"),
        Cmd(ID_DEFAULTS, "Defaults")}});
  menus.push_back({"Extras", {Cmd(ID_PERSONAL_DATA, "Personal Data")}});
  menus.push_back({"Computation",
                   {Cmd(ID_START_COMPUTATION, "Start Computation"),
                    Cmd(ID_CANCEL_COMPUTATION, "Cancel Computation")}});
  menus.push_back({"&Help",
                   {Cmd(ID_HELP_FINDER, "&Help Topics"), Sep(),
                    Cmd(ID_APP_ABOUT, "&About VX-Quelix...")}});
  return menus;
}

// Gathers the prompts by command id from three sources: the list below, the page table and the
// magnet type table. The last two are written by assignment, so where an id occurred in more than
// one source the later source would win.
std::map<unsigned, std::string> BuildPrompts() {
  std::map<unsigned, std::string> p = {
      // The framework's own commands.
      {ID_FILE_NEW, "Create a new document\nNew"},
      {ID_FILE_OPEN, "Open an existing document\nOpen"},
      {ID_FILE_SAVE, "Save the active document\nSave"},
      {ID_FILE_SAVE_AS, "Save the active document with a new name\nSave As"},
      {ID_FILE_PRINT, "Print the active document\nPrint"},
      {ID_FILE_PRINT_PREVIEW, "Display full pages\nPrint Preview"},
      {ID_FILE_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
      {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
      {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
      {ID_HELP_FINDER, "List Help topics\nHelp Topics"},
      {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
      {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
      // The program's commands.
      {ID_EXPORT_FIELDS, "ASCII export of field results \nASCII export of field results"},
      {ID_EXPORT_ANGLES, "ASCII export of field angles \nASCII export of field angles"},
      {ID_PERSONAL_DATA, "Input of personal user data \nInput of name, company etc."},
      {ID_START_COMPUTATION, "Start of the computation procedure \nStart Computation"},
      {ID_CANCEL_COMPUTATION, "Cancel running computation \nCancel Computation"},
      {ID_PATH_POINTS, "Number of path points \nNumber of path points"},
      {ID_ACCURACY, "Accuracy of field values\nAccuracy"},
      {ID_DESCRIPTION,
       "Input of a description text for current analysis \nDescription text of analyis "},
      {ID_VIEW_OPTIONS_BAR, "Show or hide the Options Bar \nToggle Options Bar"},
      {ID_VIEW_EVALUATIONS, "Show or hide the Evaluations Bar \nToggle Evaluations Bar"},
      {ID_FORCE_DISCRETIZATION, "Discretization for attraction force \nForce discretization"},
      {ID_PATH_TYPE, "Path type \nPath type"},
      {ID_RESULT_CSYS, "Result coordinate system \nResult coordinate system"},
      {ID_GRAPHICS_STANDARD,
       "Switches to standard graphics \n Switches from 3D models of magnets to standard "
       "display"},
      {ID_GRAPHICS_3D,
       "Switches to 3D graphics \n Switches from normal display mode to 3D models of magnets"},
      {ID_GRAPHICS_SWITCH,
       "Switches between 2D display and 3D graphics \n Switches between standard display and "
       "3D models of magnets"},
      // Display settings and zoom.
      {ID_FOURIER_CURVE_SELECTION,
       "Selection of Curves for Fourier Analysis \nFourier Curve Selection"},
      {ID_COLOUR_OF_GRAPHS, "Colour of Graphs \nGraph Colour"},
      {ID_ANGULAR_WIDTH, "Angular width of path diagrams \nAngular Width"},
      {ID_PATH_LENGTH, "Length of path diagrams  \nPath Length"},
      {ID_WAVE_LIMITS,
       "Wave number selection for display of Fourier coefficients \nWave no. limits for graph "
       "of Fourier coefficients"},
      {ID_OUTPUT_OPTIONS,
       "Output adjustments for diagrams and listings \nOutput adjustments for diagrams and "
       "listings"},
      {ID_ZOOM_FACTOR, "Adjustable view size \nAdjustable Zoom"},
      {ID_ZOOM_200, "Increase of view size to 200% \nZoom 200%"},
      {ID_ZOOM_150, "Increase of view size to 150% \nZoom 150%"},
      {ID_ZOOM_125, "Increase of view size to 125% \nZoom 125%"},
      {ID_ZOOM_100, "Increase of view size to 100% \nZoom 100%"},
      {ID_ZOOM_75, "Decrease of view size to 75% \nZoom 75%"},
      {ID_ZOOM_50, "Decrease of view size to 50% \nZoom 50%"},
      {ID_ZOOM_25, "Decrease of view size to 25% \nZoom 25%"},
      {ID_ZOOM_PLUS, "Increase of view size stepwise \nIncrease of Zoom"},
      {ID_ZOOM_MINUS, "Decrease of view size stepwise \nDecrease of Zoom"},
      {ID_SAVE_OPTIONS, "Save the display options to the hard disk\nSave Options"},
      {ID_LOAD_OPTIONS, "Load the display options from the hard disk\nLoad Options"},
      {ID_DEFAULTS, "Restore the initial default options\nDefaults"},
      // 3D options.
      {ID_3D_COORDINATE_SYSTEM, "Switch ccordinate system on or off \nCoordinate system on/off"},
      {ID_3D_TRANSPARENCY, "Switch transparency on or off \nTransparency on/off"},
      {ID_3D_ARROWS,
       "Switches Magnetisation Arrows On or Off \n Switches Magnetization Arrows"},
      {ID_3D_DEFAULT, "Switches to default 3D position \nDefault 3D position"},
  };
  // Goes by the kind field to find the command id, so pages need no entries of their own in the
  // list above.
  for (const PageText& t : kPageTexts) p[kPageCommandIds[t.kind]] = t.prompt;
  for (const MagnetTypeRow& row : MagnetTypeRows()) p[row.nCommandId] = row.prompt;
  return p;
}

// Walks the nodes depth first in menu order and records command texts only; separators, the
// recent-file mark and submenu titles carry id 0 and are passed over.
void CollectTexts(const std::vector<MenuNode>& nodes, std::map<unsigned, std::string>& out) {
  for (const MenuNode& n : nodes) {
    // The first text found for an id is kept. ID_ZOOM_FACTOR therefore maps to "Zoom Fact.",
    // because the Zoom menu comes before Options; plain assignment would leave "Zoom Factor"
    // instead.
    if (n.kind == MenuNode::Kind::command && !out.count(n.id)) out[n.id] = n.text;
    if (n.kind == MenuNode::Kind::submenu) CollectTexts(n.children, out);
  }
}

}  // namespace

// The reference stays valid until the program's statics are destroyed, so callers may keep it and
// pointers to its nodes.
const std::vector<TopMenu>& MainMenuLayout() {
  static const std::vector<TopMenu> menus = BuildMenus();
  return menus;
}

// A flat list of command ids from left to right, where 0 stands for a separator. It joins a fixed
// head, the magnet types and a fixed tail.
const std::vector<unsigned>& MainToolBarLayout() {
  static const std::vector<unsigned> ids = [] {
    // The head ends with a 0 of its own, so the magnet buttons start a new group. With an empty
    // magnet table that same 0 parts the head from the tail.
    std::vector<unsigned> v = {ID_FILE_NEW,      ID_FILE_OPEN,  ID_FILE_SAVE, ID_EXPORT_FIELDS,
                               ID_EXPORT_ANGLES, ID_FILE_PRINT, 0,            kPageCommandIds[0],
                               ID_DESCRIPTION,   0};
    // The magnet types in their table's order, a separator after each group.
    const auto rows = MagnetTypeRows();
    // Compares each row with the next one only. Toolbar groups 1, 1, 2 give id, id, 0, id, 0,
    // while 1, 2, 1 would give three separate blocks, so the rows of a group must be neighbours in
    // the table.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      v.push_back(rows[i].nCommandId);
      // The test for the last row has to come first, as it keeps rows[i + 1] from being read past
      // the end. It also closes the last group, which parts the magnets from the tail.
      if (i + 1 == rows.size() || rows[i + 1].nToolBarGroup != rows[i].nToolBarGroup)
        v.push_back(0);
    }
    // Begins and ends without a separator: the 0 before it is already in the list, and nothing
    // follows it on the bar. The numbers are command ids written out, so they have to be kept in
    // step with the ids in use elsewhere.
    const unsigned tail[] = {32778, 32779, 32780, 32829, 0,     32781, 32816, 32783, 32827, 0,
                             ID_CANCEL_COMPUTATION, ID_START_COMPUTATION};
    v.insert(v.end(), std::begin(tail), std::end(tail));
    return v;
  }();
  return ids;
}

// Eight groups with a single 0 between neighbours and none at either end. Moving a button means
// moving its id, and a group that becomes empty must lose one 0 too, or two separators would meet.
const std::vector<unsigned>& OptionsBarLayout() {
  static const std::vector<unsigned> ids = {
      32852, 0,     32800, 32799, 32937, 32850, 32961, 0,     32948, 32951, 32803, 32939,
      32804, 0,     32797, 0,     32890, 32885, 32889, 0,     32792, 32793, 32794, 0,
      32997, 0,     33000, 33004, 33039, 33005};
  return ids;
}

// Built like the options bar: eight groups parted by single zeros, with the order of the ids
// giving the order of the buttons.
const std::vector<unsigned>& EvaluationsBarLayout() {
  static const std::vector<unsigned> ids = {
      32834, 32835, 32836, 0,     32831, 32832, 32833, 0,     32894, 32895, 32896, 32897,
      0,     32924, 32926, 32927, 32928, 0,     32846, 32847, 32848, 32854, 0,     32953,
      0,     33044, 33045, 33046, 0,     33050, 33051, 33052};
  return ids;
}

// Looks up a command's prompt and cuts it at the first line break. "Create a new document\nNew"
// gives the status text "Create a new document" and the tooltip "New". An id without a prompt
// gives an empty result and not an error.
CommandPrompt PromptOf(unsigned nID) {
  static const std::map<unsigned, std::string> prompts = BuildPrompts();
  const auto it = prompts.find(nID);
  if (it == prompts.end()) return {};
  const std::string& s = it->second;
  const std::size_t nl = s.find('\n');
  // A prompt without a line break is all status text and leaves the tooltip empty.
  if (nl == std::string::npos) return {s, {}};
  // A break at the very end is fine too: nl + 1 then equals the length, for which substr returns
  // an empty string and does not throw.
  return {s.substr(0, nl), s.substr(nl + 1)};
}

// Gives the text as written in the menu, with the "&" and the shortcut part still in it:
// ID_FILE_NEW yields "&New\tCtrl+N". A caller that shows it outside a menu has to strip these
// itself.
std::string MenuTextOf(unsigned nID) {
  static const std::map<unsigned, std::string> texts = [] {
    std::map<unsigned, std::string> out;
    for (const TopMenu& m : MainMenuLayout()) CollectTexts(m.items, out);
    return out;
  }();
  // An id that stands in no menu, such as one found on a toolbar only, gives an empty string.
  const auto it = texts.find(nID);
  return it == texts.end() ? std::string() : it->second;
}
