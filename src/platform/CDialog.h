// Modal dialogs with data exchange and validation, usable from plain C++.
//
// A dialog class derives from CDialog, declares its controls by id in its constructor (the
// order of declaration is the tab order, and the order on screen unless the controls are placed
// on the dialog's template, see Place), and overrides DoDataExchange to move values between its
// members and the controls:
//
//   class CZoomDlg : public CDialog {
//    public:
//     CZoomDlg() : CDialog(141, "Zoom factor (perc.)") { AddEdit(1050, "Zoom factor (perc.):"); }
//     double m_dZoom = 100;
//    protected:
//     void DoDataExchange(CDataExchange* pDX) override {
//       DDX_Text(pDX, 1050, m_dZoom);
//       DDV_MinMaxDouble(pDX, m_dZoom, 25, 200);
//     }
//   };
//   CZoomDlg dlg;  dlg.m_dZoom = 150;
//   if (dlg.DoModal() == IDOK) use(dlg.m_dZoom);
//
// The dialog holds the state of its controls itself (texts, checks, selections); whatever shows
// it (a Qt dialog in the program, a script in tests) reads and writes that state through the
// "runner interface" below. DoModal goes through a replaceable runner (SetDialogRunner): the
// program's default builds a QDialog from the declared controls.
//
// Modal session, as the framework does it: every DoModal starts from the declared control
// state, calls OnInitDialog (default: UpdateData(FALSE), members -> controls), and ends when
// EndDialog is called: OK calls OnOK (default: UpdateData(TRUE), then EndDialog(IDOK) when the
// values passed), Cancel and closing the window call OnCancel (default: EndDialog(IDCANCEL)).
// A failed exchange or check shows its message box (AfxMessageBox), puts the focus on the
// control, and leaves the dialog open; nothing after the failing control is read. Members
// keep the values read before the failure. A command that runs its own checks after IDOK and
// calls DoModal again shows the values just entered, since the members hold them.
#pragma once

#include <functional>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/Types.h"

class CDC;
class CDialog;

// Control id of texts that are never addressed.
inline constexpr int IDC_STATIC = -1;

// A place on a dialog's template in dialog units (a quarter of the font's average character
// width across, an eighth of its height down): left, top, width, height.
struct DuRect {
  int x = 0, y = 0, cx = 0, cy = 0;
  constexpr bool IsEmpty() const { return cx <= 0 || cy <= 0; }
};

// The framework's check states of a check box.
inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;

// One control of a dialog: what it is and its current state.
struct DialogControl {
  enum class Kind {
    staticText,     // label: a text on a row of its own
    edit,           // label + single-line edit (text)
    multiLineEdit,  // label + multi-line edit; Enter makes a new line (text)
    check,          // check box (checked)
    radio,          // radio button of a group (checked; groupStart on the first of a group)
    combo,          // label + combo box (text, items, selection)
    button,         // push button; pressing it calls CDialog::OnCommand(id)
    groupBox,       // frame with a title around the controls up to its end marker
    groupEnd,       // end of the innermost group box
    paintArea,      // drawing surface; painting calls CDialog::OnPaint
  };

  int id = IDC_STATIC;
  Kind kind = Kind::staticText;
  CString label;  // the control's own text (check box, radio, button, frame) or
                  // the label beside it (edit, combo)
  // State.
  CString text;                // edit and combo text
  bool checked = false;        // check box, radio button
  int selection = -1;          // combo: index of the selected item, -1 none
  std::vector<CString> items;  // combo list (kept sorted when `sorted`)
  bool enabled = true;
  int maxChars = 0;  // edit: longest text that can be typed, 0 = no limit
  // Declaration.
  bool groupStart = false;  // radio: first button of its group
  bool sorted = false;      // combo: sorted list
  bool dropList = false;    // combo: list only, no typing
  bool readOnly = false;    // edit
  bool labelAfter = false;  // edit: its label follows it on its line, the field standing for
                            // the label's first word ("[12] th Fourier Order")
  int widthDu = 0;          // paint area: minimum size in dialog units
  int heightDu = 0;
  DuRect place;              // where the template puts the control (a group box: its frame); empty:
                             // not placed
  DuRect labelPlace;         // edit, combo: where the template puts the label beside it (across: it
                             // stands on its control's line); a check box with one shows its text
                             // there, left of the box, instead of beside it
  std::vector<int> enables;  // check box: the controls enabled exactly while it is checked
};

// The exchange in progress: direction and the control that a failure puts the focus on.
class CDataExchange {
 public:
  CDataExchange(CDialog* pDlg, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlg) {}

  // TRUE: controls -> members and validate (OK); FALSE: members -> controls.
  BOOL m_bSaveAndValidate;
  CDialog* m_pDlgWnd;
  int m_idLastControl = 0;  // the control the last DDX exchanged; DDV checks refer to it

  // Marks `id` as the control being exchanged (DDX functions call it).
  void PrepareCtrl(int id) { m_idLastControl = id; }
  void PrepareEditCtrl(int id) { m_idLastControl = id; }
  // Ends the exchange as failed: the focus goes to the last control, UpdateData returns FALSE.
  // Call after the message box. Does not return.
  [[noreturn]] void Fail();

  // Thrown by Fail and caught by UpdateData; never escapes it.
  struct Failure {};
};

// What a showing runner offers the dialog while it is on screen. The dialog calls it after it
// changed a control's state itself (SetDlgItemText, UpdateData(FALSE) ...), so the widgets
// follow.
class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void ControlChanged(int id) = 0;  // show the new state of control `id`
  virtual void FocusControl(int id) = 0;    // give `id` the focus (and select an edit's text)
  virtual void Invalidate() {}              // repaint the paint areas
  virtual void DialogEnded() {}             // EndDialog was called: close the window
};

// Shows the dialog modally and returns EndDialog's result (IDOK, IDCANCEL ...).
using DialogRunner = std::function<int(CDialog&)>;

// Installs the runner for every later DoModal and returns the previous one; an empty runner
// restores the program's default (a QDialog built from the declared controls).
DialogRunner SetDialogRunner(DialogRunner runner);

class CDialog {
 public:
  // `nIDTemplate` is the dialog's resource number (kept for reference), `caption` its title.
  explicit CDialog(unsigned nIDTemplate = 0, const CString& caption = CString());
  virtual ~CDialog();
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  // Shows the dialog modally through the runner; IDOK or IDCANCEL (or another EndDialog code).
  virtual int DoModal();

  // TRUE: controls -> members with validation; FALSE: members -> controls. FALSE when an
  // exchange or check failed (its message was shown and the focus is on the control).
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Ends the modal session with `nResult` (returned by DoModal).
  void EndDialog(int nResult);

  unsigned GetTemplateId() const { return m_nIDTemplate; }
  const CString& GetCaption() const { return m_strCaption; }
  void SetWindowText(const CString& caption) { m_strCaption = caption; }
  // Minimum client size in dialog units (0: as the controls need).
  int GetWidthDu() const { return m_cxDu; }
  int GetHeightDu() const { return m_cyDu; }
  // Whether the standard OK and Cancel buttons are shown (both by default).
  bool HasOkButton() const { return m_bOkButton; }
  bool HasCancelButton() const { return m_bCancelButton; }
  // Where the template puts OK and Cancel (empty: not placed).
  const DuRect& GetOkPlace() const { return m_okPlace; }
  const DuRect& GetCancelPlace() const { return m_cancelPlace; }
  // Whether the dialog is laid out from its template: it has a size, every control (a group
  // box's end aside) and every shown button has its place, and every label beside an edit or
  // combo box has one. Other dialogs flow their controls into columns.
  bool IsPlaced() const;

  // ---- controls: state -----------------------------------------------------------------
  // Throw CInvalidArgException for an id that names no control.
  CString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const CString& text);
  unsigned IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, unsigned nCheck);
  // Checks `idCheck` and unchecks the other radio buttons with ids from idFirst to idLast.
  void CheckRadioButton(int idFirst, int idLast, int idCheck);
  // The checked radio button among the ids idFirst..idLast, 0 when none.
  int GetCheckedRadioButton(int idFirst, int idLast) const;
  void EnableDlgItem(int id, BOOL bEnable);
  BOOL IsDlgItemEnabled(int id) const;
  // Combo boxes: add an item (sorted into place when the combo is sorted; returns its index),
  // select an item (-1: none; the text becomes the item's), read the selection.
  int AddComboString(int id, const CString& item);
  void SetComboSelection(int id, int index);
  int GetComboSelection(int id) const;
  // Longest text that can be typed into edit `id` (0: no limit). A longer text already in the
  // edit, or set by the program, stays.
  void SetTextLimit(int id, int nChars);
  // Repaints the paint areas (when shown).
  void Invalidate();

  const std::vector<DialogControl>& GetControls() const { return m_controls; }
  const DialogControl* FindControl(int id) const;
  bool HasControl(int id) const { return FindControl(id) != nullptr; }
  // Size of the paint area in device pixels while shown (0 x 0 otherwise).
  void GetClientRect(int* pWidth, int* pHeight) const;

  // ---- runner interface ----------------------------------------------------------------
  // For DialogRunner implementations (the Qt runner and the scripted test runner).
  // Starts a modal session: resets the controls to their declared state, runs OnInitDialog.
  void BeginModalSession(DialogView* pView);
  // Ends the session's link to the view (call when the window is gone).
  void EndModalSession();
  bool IsSessionEnded() const { return m_bEnded; }
  int GetModalResult() const { return m_nModalResult; }
  // The control focused after the last failed exchange (0 none).
  int GetFocusControl() const { return m_idFocus; }
  // The user changed a control: the new state is stored and OnControlChanged(id) is called.
  // For radio buttons `checked` true selects that button in its group.
  void UserSetText(int id, const CString& text);
  void UserSetCheck(int id, bool checked);
  void UserSelectCombo(int id, int index);
  // The user pressed a button (IDOK, IDCANCEL, or a declared push button).
  void UserPressButton(int id);
  // Paint request from the view: `dc` draws on the paint area, `width` x `height` pixels.
  void Paint(CDC& dc, int width, int height);

 protected:
  // ---- declaration (in the derived constructor) -----------------------------------------
  void AddStatic(const CString& text, int id = IDC_STATIC);
  void AddEdit(int id, const CString& label, bool readOnly = false);
  // An edit whose label follows it on its line; an unlabelled check box declared just before
  // it starts that line.
  void AddEditLabelAfter(int id, const CString& label);
  void AddMultiLineEdit(int id, const CString& label);
  void AddCheck(int id, const CString& text);
  // The controls `ids` (declared already) are enabled exactly while check box `idBox` is
  // checked, however it comes to be: a click or a key, CheckDlgButton, an exchange. The box
  // alone decides: no exchange runs when it is toggled, so that a value refused elsewhere in
  // the dialog neither stops the box nor leaves its fields in the state before.
  void EnableWhileChecked(int idBox, const std::vector<int>& ids);
  // A radio button; `groupStart` begins a new group (the first button of every group).
  void AddRadio(int id, const CString& text, bool groupStart = false);
  // A combo box with its list; `dropList`: list only, no typing.
  void AddCombo(int id, const CString& label, const std::vector<CString>& items,
                bool sorted = false, bool dropList = false);
  void AddButton(int id, const CString& text);
  void BeginGroupBox(const CString& title);
  void EndGroupBox();
  void AddPaintArea(int id, int widthDu, int heightDu);
  // clang-format off
  void SetSizeDu(int cxDu, int cyDu) { m_cxDu = cxDu; m_cyDu = cyDu; }
  // Places the control declared last on the template, with the label beside it.
  // clang-format on
  void Place(const DuRect& place, const DuRect& labelPlace = {});
  void PlaceStandardButtons(const DuRect& ok, const DuRect& cancel) {
    m_okPlace = ok;
    m_cancelPlace = cancel;
  }
  // clang-format off
  void SetStandardButtons(bool ok, bool cancel) { m_bOkButton = ok; m_bCancelButton = cancel; }

  // clang-format on
  // ---- overrides -----------------------------------------------------------------------
  virtual void DoDataExchange(CDataExchange* pDX);
  // Default: UpdateData(FALSE). Return value: TRUE (the framework's focus convention).
  virtual BOOL OnInitDialog();
  // Default: UpdateData(TRUE) and EndDialog(IDOK) when it succeeded.
  virtual void OnOK();
  // Default: EndDialog(IDCANCEL).
  virtual void OnCancel();
  // A declared push button was pressed; default: IDOK -> OnOK, IDCANCEL -> OnCancel.
  virtual void OnCommand(int id);
  // The user changed control `id` (typed, toggled, selected); default: nothing.
  virtual void OnControlChanged(int id);
  // Draws the paint areas; GetClientRect gives their size. Default: nothing.
  virtual void OnPaint(CDC* pDC);

 private:
  DialogControl& Control(int id);
  const DialogControl& Control(int id) const;
  DialogControl& Add(DialogControl c);
  void Notify(int id);
  // The controls a check box enables follow its state.
  void FollowCheck(const DialogControl& box);

  unsigned m_nIDTemplate;
  CString m_strCaption;
  int m_cxDu = 0;
  int m_cyDu = 0;
  bool m_bOkButton = true;
  bool m_bCancelButton = true;
  DuRect m_okPlace;
  DuRect m_cancelPlace;
  std::vector<DialogControl> m_controls;
  std::vector<DialogControl> m_declared;  // the controls as declared, restored per session
  bool m_bDeclaredSaved = false;
  DialogView* m_pView = nullptr;
  bool m_bEnded = true;
  int m_nModalResult = IDCANCEL;
  int m_idFocus = 0;
  int m_paintWidth = 0;
  int m_paintHeight = 0;
};

// ---- data exchange -------------------------------------------------------------------------
// Numbers are shown as the framework shows them: int "%d", unsigned "%u", double "%.15g",
// float "%.6g" (C locale, decimal point); a double whose 15-digit text would read as no number
// (within a rounding of the largest double) shows 17 digits, so that every shown number reads
// back. Reading accepts blanks around the number; a text
// that is no number of the type shows "Enter an integer." (int), "Enter a positive integer."
// (unsigned), "Enter a number." (double, float) and fails. Reals must be finite.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A count kept in a double (a number of poles or blocks that the dialog's member holds as a
// real): shown as a double, read as an int is, so that a text that is no integer ("2.5",
// "abc", "1e3") shows "Enter an integer." and fails; its range is the member's, checked with
// DDV_MinMaxDouble and its message.
void DDX_TextInteger(CDataExchange* pDX, int nIDC, double& value);
// Check box: 0 unchecked, 1 checked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Radio group starting at nIDC (a button with groupStart): index of the checked button in the
// group, -1 when none is checked; loading checks the button of that index (none for -1).
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo box text / index of the selected item.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);

// ---- validation (only when saving; they check the control of the last DDX) ----------------
// Range checks, both bounds inclusive: "Enter a number between %1 and %2." (reals, bounds as
// "%.15g"), "Enter an integer between %1 and %2." (integers). DDV_MaxChars: "Enter no more
// than %1 characters."; when loading it limits what can be typed into the edit.
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal);
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);

// The number texts of the exchange (also for dialogs that show numbers by hand).
CString DialogNumberText(double value);
CString DialogNumberText(int value);
CString DialogNumberText(unsigned value);
