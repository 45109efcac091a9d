// The command ids of the application's own commands and of the status-bar indicators, by name:
// the one place of their numbers. Each command's texts, menu place, toolbar slot, icon,
// handler and update rule stand in its row of the command table (app/AppCommands.cpp); the
// magnet types' input commands are rows of the type table (magnets/Registry.cpp).
//
// The framework's standard commands keep their usual numbers.
#pragma once

// ---- framework commands --------------------------------------------------------------------
inline constexpr unsigned ID_FILE_NEW = 57600;
// These numbers have gaps (57602 and 57605 carry no name here), so code walking the File commands
// has to go by name, not by counting up.
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
// The four recent files, newest first: ID_FILE_MRU_FILE1 + i for entry i.
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;
inline constexpr unsigned ID_FILE_MRU_FILE2 = 57617;
inline constexpr unsigned ID_FILE_MRU_FILE3 = 57618;
inline constexpr unsigned ID_FILE_MRU_FILE4 = 57619;
// Not a command id but the number of entries, so i runs from 0 to 3: id 57618 is 57618 - 57616 =
// 2, the third newest file. CQuelix2EApp gives its recent-file list the capacity 4 as a literal of
// its own; a change here has to be made there too, with another id directly after
// ID_FILE_MRU_FILE4.
inline constexpr unsigned ID_FILE_MRU_COUNT = 4;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;
inline constexpr unsigned ID_HELP_FINDER = 57667;
inline constexpr unsigned ID_CONTEXT_HELP = 57669;
inline constexpr unsigned ID_HELP = 57670;
inline constexpr unsigned ID_DEFAULT_HELP = 57671;
inline constexpr unsigned ID_VIEW_TOOLBAR = 59392;
inline constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// ---- status-bar indicators -----------------------------------------------------------------
inline constexpr unsigned ID_INDICATOR_MAGNET = 61447;
inline constexpr unsigned ID_INDICATOR_PATH = 61448;
inline constexpr unsigned ID_INDICATOR_RESULTS = 61449;
// Lies far outside the ranges of the other indicators, so a range test on the id doesn't recognise
// every status pane.
inline constexpr unsigned ID_INDICATOR_ZOOM = 103;
inline constexpr unsigned ID_INDICATOR_CAPS = 59137;
inline constexpr unsigned ID_INDICATOR_NUM = 59138;
inline constexpr unsigned ID_INDICATOR_SCRL = 59139;

// ---- the program's commands ----------------------------------------------------------------
inline constexpr unsigned ID_EXPORT_FIELDS = 32784;
inline constexpr unsigned ID_EXPORT_ANGLES = 33014;
inline constexpr unsigned ID_DESCRIPTION = 32844;
inline constexpr unsigned ID_PERSONAL_DATA = 32797;
inline constexpr unsigned ID_VIEW_OPTIONS_BAR = 32884;
inline constexpr unsigned ID_VIEW_EVALUATIONS = 32920;
inline constexpr unsigned ID_GRAPHICS_STANDARD = 32993;
inline constexpr unsigned ID_GRAPHICS_3D = 32994;
inline constexpr unsigned ID_GRAPHICS_SWITCH = 32997;

// The ids rise while the percentages fall, in uneven steps: 32785 is 200, 32786 is 150, 32787 is
// 125. The percentage can't be calculated from the id.
inline constexpr unsigned ID_ZOOM_200 = 32785;
inline constexpr unsigned ID_ZOOM_150 = 32786;
inline constexpr unsigned ID_ZOOM_125 = 32787;
inline constexpr unsigned ID_ZOOM_100 = 32788;
inline constexpr unsigned ID_ZOOM_75 = 32789;
inline constexpr unsigned ID_ZOOM_50 = 32790;
inline constexpr unsigned ID_ZOOM_25 = 32791;
// Follows directly on the fixed steps, which end at 32791; a range meant for fixed percentages has
// to stop before this one.
inline constexpr unsigned ID_ZOOM_FACTOR = 32792;
inline constexpr unsigned ID_ZOOM_PLUS = 32793;
inline constexpr unsigned ID_ZOOM_MINUS = 32794;

inline constexpr unsigned ID_ANGULAR_WIDTH = 32800;
inline constexpr unsigned ID_PATH_LENGTH = 32799;
inline constexpr unsigned ID_COLOUR_OF_GRAPHS = 32850;
inline constexpr unsigned ID_FOURIER_CURVE_SELECTION = 32852;
inline constexpr unsigned ID_WAVE_LIMITS = 32937;
inline constexpr unsigned ID_OUTPUT_OPTIONS = 32961;
inline constexpr unsigned ID_SAVE_OPTIONS = 32885;
inline constexpr unsigned ID_LOAD_OPTIONS = 32890;
inline constexpr unsigned ID_DEFAULTS = 32889;

inline constexpr unsigned ID_PATH_TYPE = 32948;
inline constexpr unsigned ID_RESULT_CSYS = 32951;
// 32799 to 32804 is one unbroken run of numbers across three groups of this list: path length and
// angular width, start and cancel, then path points and accuracy. The groups are an order for the
// reader, not number ranges.
inline constexpr unsigned ID_PATH_POINTS = 32803;
inline constexpr unsigned ID_ACCURACY = 32804;
inline constexpr unsigned ID_FORCE_DISCRETIZATION = 32939;

inline constexpr unsigned ID_START_COMPUTATION = 32801;
inline constexpr unsigned ID_CANCEL_COMPUTATION = 32802;

inline constexpr unsigned ID_3D_COORDINATE_SYSTEM = 33000;
inline constexpr unsigned ID_3D_TRANSPARENCY = 33004;
// A range from 33000 up to this id would also take in ID_EXPORT_ANGLES (33014).
inline constexpr unsigned ID_3D_ARROWS = 33039;
inline constexpr unsigned ID_3D_DEFAULT = 33005;

// ---- page commands, one per page kind of the page view ---------------------------------
inline constexpr unsigned ID_PARAMETERS = 32777;
// The block holds 34 ids, as many as the page kinds 0..33 that CQuelix2EApp::OnPageCommand
// accepts.
inline constexpr unsigned ID_BR_BX = 32778;
inline constexpr unsigned ID_BPHI_BY = 32779;
inline constexpr unsigned ID_BZ = 32780;
inline constexpr unsigned ID_GRAPH_BR_BX = 32781;
// Breaks the run that starts at ID_PARAMETERS: 32816 - 32777 = 39 is already beyond the last page
// kind, 33. A kind therefore can't be had by subtracting the first id.
inline constexpr unsigned ID_GRAPH_BPHI_BY = 32816;
inline constexpr unsigned ID_GRAPH_BZ = 32783;
inline constexpr unsigned ID_BSUM = 32829;
inline constexpr unsigned ID_GRAPH_BSUM = 32827;
// For the three angles the graph's id is the list's minus 3 (32834 and 32831), but for Bz it is
// plus 3 (32780 and 32783) and for Bsum minus 2.
inline constexpr unsigned ID_ALPHA = 32834;
inline constexpr unsigned ID_GRAPH_ALPHA = 32831;
inline constexpr unsigned ID_BETA = 32835;
inline constexpr unsigned ID_GRAPH_BETA = 32832;
inline constexpr unsigned ID_GAMMA = 32836;
inline constexpr unsigned ID_GRAPH_GAMMA = 32833;
inline constexpr unsigned ID_HARMONIC_BR_BX = 32846;
inline constexpr unsigned ID_HARMONIC_BPHI_BY = 32847;
inline constexpr unsigned ID_HARMONIC_BZ = 32848;
// Not next to the other three harmonic ids: 32850 and 32852, in between, are option commands.
inline constexpr unsigned ID_HARMONIC_BSUM = 32854;
inline constexpr unsigned ID_FOURIER_LIST_BR_BX = 32894;
inline constexpr unsigned ID_FOURIER_LIST_BPHI_BY = 32895;
inline constexpr unsigned ID_FOURIER_LIST_BZ = 32896;
inline constexpr unsigned ID_FOURIER_LIST_BSUM = 32897;
// 32925 is left out, so the distance from the matching Fourier list is 30 for this id and 31 for
// the next three.
inline constexpr unsigned ID_FOURIER_GRAPH_BR_BX = 32924;
inline constexpr unsigned ID_FOURIER_GRAPH_BPHI_BY = 32926;
inline constexpr unsigned ID_FOURIER_GRAPH_BZ = 32927;
inline constexpr unsigned ID_FOURIER_GRAPH_BSUM = 32928;
inline constexpr unsigned ID_MOTOR_CHARACTERISTICS = 32953;
inline constexpr unsigned ID_LIST_BXY = 33044;
inline constexpr unsigned ID_LIST_BXZ = 33045;
inline constexpr unsigned ID_LIST_BYZ = 33046;
// Each of these three graphs is its list's id plus 6, as 33044 + 6 = 33050.
inline constexpr unsigned ID_GRAPH_BXY = 33050;
inline constexpr unsigned ID_GRAPH_BXZ = 33051;
inline constexpr unsigned ID_GRAPH_BYZ = 33052;
