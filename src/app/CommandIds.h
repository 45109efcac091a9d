// Command ids of the menus, toolbars and status panes. The framework's standard commands keep
// their usual numbers; the program's own commands are those of its menus and bars.
#pragma once

// ---- framework commands --------------------------------------------------------------------
inline constexpr unsigned ID_FILE_NEW = 57600;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
inline constexpr unsigned ID_FILE_PRINT = 57607;
inline constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr unsigned ID_FILE_MRU_FILE1 = 57616;  // .. 57619, the four recent files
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

inline constexpr unsigned ID_ZOOM_200 = 32785;
inline constexpr unsigned ID_ZOOM_150 = 32786;
inline constexpr unsigned ID_ZOOM_125 = 32787;
inline constexpr unsigned ID_ZOOM_100 = 32788;
inline constexpr unsigned ID_ZOOM_75 = 32789;
inline constexpr unsigned ID_ZOOM_50 = 32790;
inline constexpr unsigned ID_ZOOM_25 = 32791;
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
inline constexpr unsigned ID_PATH_POINTS = 32803;
inline constexpr unsigned ID_ACCURACY = 32804;
inline constexpr unsigned ID_FORCE_DISCRETIZATION = 32939;

inline constexpr unsigned ID_START_COMPUTATION = 32801;
inline constexpr unsigned ID_CANCEL_COMPUTATION = 32802;

inline constexpr unsigned ID_3D_COORDINATE_SYSTEM = 33000;
inline constexpr unsigned ID_3D_TRANSPARENCY = 33004;
inline constexpr unsigned ID_3D_ARROWS = 33039;
inline constexpr unsigned ID_3D_DEFAULT = 33005;

// Page commands, indexed by page kind 0..33.
inline constexpr unsigned kPageCommandIds[34] = {
    32777, 32778, 32779, 32780, 32781, 32816, 32783, 32829, 32827, 32834, 32831, 32835,
    32832, 32836, 32833, 32846, 32847, 32848, 32854, 32894, 32895, 32896, 32897, 32924,
    32926, 32927, 32928, 32953, 33044, 33045, 33046, 33050, 33051, 33052,
};
inline constexpr unsigned ID_MOTOR_CHARACTERISTICS = 32953;

// The page kind of a page command, -1 for other ids.
constexpr int PageKindOfCommand(unsigned nID) {
  for (int k = 0; k < 34; ++k)
    if (kPageCommandIds[k] == nID) return k;
  return -1;
}
