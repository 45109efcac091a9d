/*
 * Holds a dialog's controls as a list of records and moves values between them and the caller's
 * variables. A session starts in BeginModalSession, which restores the declared controls and calls
 * OnInitDialog to load them through UpdateData(FALSE). The User... methods then bring in what the
 * user does, change the records and call the overridable handlers, while the program's own setters
 * only tell the view. OK runs UpdateData(TRUE), in which the DDX_ functions read the controls and
 * the DDV_ functions check the values. A refused value throws out of DoDataExchange, so the dialog
 * stays open with the focus on the control at fault.
 */
#include "platform/CDialog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <string_view>
#include <system_error>

#include "platform/Exceptions.h"

namespace {

// "%1" and "%2" of a framework message replaced.
CString Format(CString text, const CString& a1, const CString& a2 = CString()) {
  // A placeholder the message lacks is passed over, so a message with "%1" alone works with a2
  // left at its default.
  for (const auto& [key, value] :
       {std::pair<const char*, const CString*>{"%1", &a1}, {"%2", &a2}}) {
    const auto pos = text.find(key);
    if (pos != CString::npos) text.replace(pos, 2, *value);
  }
  return text;
}

// The message is shown first, because Fail() throws. Nothing after this call in DoDataExchange
// runs, so the user sees one message per attempt, and callers need no return after it.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message) {
  AfxMessageBox(message, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The result points into the caller's text and must not outlive it. Only spaces and tabs go; a
// line break stays and makes the number parsers refuse the text.
std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A whole decimal integer with an optional sign, blanks around it; false for anything else
// and for values outside [lo, hi].
bool ParseInteger(std::string_view text, long long lo, long long hi, long long& out) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  // The sign is taken here because the digits are read as unsigned, for which from_chars accepts
  // no sign. A second one, as in "--5" or "+-5", is therefore refused below.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // Both tests are needed: "12a" gives 12 without an error but stops at the "a", and a number too
  // large for the type is reported in ec.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  // Keeps the conversion to long long and the negation below from overflowing.
  if (magnitude > static_cast<unsigned long long>(LLONG_MAX)) return false;
  const long long v =
      negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

// A finite real number in decimal or exponential notation with a full stop, blanks around it.
bool ParseReal(std::string_view text, double& out) {
  std::string_view s = TrimBlanks(text);
  // from_chars takes a minus sign but no plus sign; take one sign here.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // Without this test "+-5" would be read as -5 once the plus is gone.
    if (!s.empty() && s.front() == '-') return false;
  }
  if (s.empty()) return false;
  double v = 0;
  const auto [end, ec] =
      std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
  // from_chars also reads "inf" and "nan" as numbers; isfinite refuses them.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

CString RealText(double value, int digits) {
  // The general format drops trailing zeros and turns to an exponent for very large or small
  // values. With the 6 to 17 digits asked for here, sign, point and exponent included, the text
  // stays far below 64 characters.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
  return CString(buf, r.ptr);
}

}  // namespace

// ---- CDataExchange ---------------------------------------------------------------------------

void CDataExchange::Fail() { throw Failure{}; }

// ---- CDialog ---------------------------------------------------------------------------------

CDialog::CDialog(unsigned nIDTemplate, const CString& caption)
    : m_nIDTemplate(nIDTemplate), m_strCaption(caption) {}

CDialog::~CDialog() = default;

// A failure is not rolled back: variables exchanged before the refused one keep their new values.
// A value refused by a DDV_ check has itself been stored already by the DDX_ call before it, so
// after FALSE the variables may be a mixture of old and new.
BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  try {
    DoDataExchange(&dx);
  } catch (const CDataExchange::Failure&) {
    m_idFocus = dx.m_idLastControl;
    if (m_pView && m_idFocus != 0) m_pView->FocusControl(m_idFocus);
    return FALSE;
  }
  return TRUE;
}

void CDialog::EndDialog(int nResult) {
  // The state is complete before the view hears of it, so the view can read the result from within
  // DialogEnded.
  m_bEnded = true;
  m_nModalResult = nResult;
  if (m_pView) m_pView->DialogEnded();
}

const DialogControl* CDialog::FindControl(int id) const {
  // Controls without an id of their own share IDC_STATIC, so a search for it could only give an
  // arbitrary one of them.
  if (id == IDC_STATIC) return nullptr;
  for (const DialogControl& c : m_controls) {
    if (c.id == id && c.kind != DialogControl::Kind::groupEnd) return &c;
  }
  return nullptr;
}

DialogControl& CDialog::Control(int id) {
  // Casting const away is allowed because this overload runs only on a dialog that is not const;
  // the lookup and its exception stay in one place.
  return const_cast<DialogControl&>(static_cast<const CDialog&>(*this).Control(id));
}

const DialogControl& CDialog::Control(int id) const {
  const DialogControl* c = FindControl(id);
  if (!c) throw CInvalidArgException();
  return *c;
}

void CDialog::Notify(int id) {
  if (m_pView) m_pView->ControlChanged(id);
}

// Edits and combos give their content; for the other kinds the text is the label, such as the
// caption of a check box.
CString CDialog::GetDlgItemText(int id) const {
  const DialogControl& c = Control(id);
  switch (c.kind) {
    case DialogControl::Kind::edit:
    case DialogControl::Kind::multiLineEdit:
    case DialogControl::Kind::combo: return c.text;
    default: return c.label;
  }
}

void CDialog::SetDlgItemText(int id, const CString& text) {
  DialogControl& c = Control(id);
  switch (c.kind) {
    case DialogControl::Kind::edit:
    case DialogControl::Kind::multiLineEdit:
    case DialogControl::Kind::combo: c.text = text; break;
    default: c.label = text; break;
  }
  // The selection must follow the text. The match is exact, including case, and a text that is not
  // in the list stays in the control with selection -1, even for a list-only combo.
  if (c.kind == DialogControl::Kind::combo) {
    const auto it = std::find(c.items.begin(), c.items.end(), text);
    c.selection = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
  }
  Notify(id);
}

unsigned CDialog::IsDlgButtonChecked(int id) const {
  return Control(id).checked ? BST_CHECKED : BST_UNCHECKED;
}

void CDialog::CheckDlgButton(int id, unsigned nCheck) {
  DialogControl& c = Control(id);
  // Whatever is not BST_UNCHECKED counts as checked. On a radio button this leaves the rest of its
  // group alone, unlike UserSetCheck.
  c.checked = nCheck != BST_UNCHECKED;
  Notify(id);
  FollowCheck(c);
}

// Goes one level deep: a dependent check box is enabled or disabled, but the controls that it
// governs itself are not touched.
void CDialog::FollowCheck(const DialogControl& box) {
  for (int id : box.enables) {
    Control(id).enabled = box.checked;
    Notify(id);
  }
}

// Goes by the range of ids and ignores groupStart. An idCheck outside the range unchecks all radio
// buttons within it; only those that change are reported to the view.
void CDialog::CheckRadioButton(int idFirst, int idLast, int idCheck) {
  for (DialogControl& c : m_controls) {
    if (c.kind == DialogControl::Kind::radio && c.id >= idFirst && c.id <= idLast) {
      const bool now = c.id == idCheck;
      if (c.checked != now) {
        c.checked = now;
        Notify(c.id);
      }
    }
  }
}

int CDialog::GetCheckedRadioButton(int idFirst, int idLast) const {
  for (const DialogControl& c : m_controls) {
    if (c.kind == DialogControl::Kind::radio && c.id >= idFirst && c.id <= idLast && c.checked)
      return c.id;
  }
  // 0 stands for no button checked in the range.
  return 0;
}

void CDialog::EnableDlgItem(int id, BOOL bEnable) {
  Control(id).enabled = bEnable != FALSE;
  Notify(id);
}

BOOL CDialog::IsDlgItemEnabled(int id) const { return Control(id).enabled ? TRUE : FALSE; }

int CDialog::AddComboString(int id, const CString& item) {
  DialogControl& c = Control(id);
  if (c.kind != DialogControl::Kind::combo) throw CInvalidArgException();
  // An unsorted list appends. In a sorted one upper_bound puts an item after those equal to it, so
  // equal items keep the order in which they were added.
  auto pos = c.items.end();
  if (c.sorted) {
    // Sorted lists compare without regard to case, as list controls do.
    pos = std::upper_bound(c.items.begin(), c.items.end(), item,
                           [](const CString& a, const CString& b) {
                             return std::lexicographical_compare(
                                 a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                                   // The casts are needed because tolower is undefined for
                                   // negative values, which characters above 0x7F have where char
                                   // is signed.
                                   return std::tolower(static_cast<unsigned char>(x)) <
                                          std::tolower(static_cast<unsigned char>(y));
                                 });
                           });
  }
  // Taken before the insertion, which invalidates pos.
  const int index = static_cast<int>(pos - c.items.begin());
  c.items.insert(pos, item);
  // Keeps the same item selected. With "a" and "c" in a sorted list and "c" selected (1), adding
  // "b" gives index 1 and moves the selection to 2. A selection of -1 stays, as index is never
  // negative.
  if (c.selection >= index) ++c.selection;
  Notify(id);
  return index;
}

void CDialog::SetComboSelection(int id, int index) {
  DialogControl& c = Control(id);
  if (c.kind != DialogControl::Kind::combo) throw CInvalidArgException();
  // Any index outside the list, such as -1, clears both the selection and the text.
  if (index < 0 || index >= static_cast<int>(c.items.size())) {
    c.selection = -1;
    c.text.clear();
  } else {
    c.selection = index;
    c.text = c.items[static_cast<std::size_t>(index)];
  }
  Notify(id);
}

int CDialog::GetComboSelection(int id) const { return Control(id).selection; }

void CDialog::SetTextLimit(int id, int nChars) {
  DialogControl& c = Control(id);
  // Limits typing only; a longer text already there stays (the check on OK refuses it).
  c.maxChars = nChars > 0 ? nChars : 0;
  Notify(id);
}

void CDialog::Invalidate() {
  if (m_pView) m_pView->Invalidate();
}

// Gives the size passed to the latest Paint, so it is meant for use within OnPaint;
// EndModalSession sets it back to 0. Either pointer may be null.
void CDialog::GetClientRect(int* pWidth, int* pHeight) const {
  if (pWidth) *pWidth = m_paintWidth;
  if (pHeight) *pHeight = m_paintHeight;
}

// ---- runner interface --------------------------------------------------------------------------

void CDialog::BeginModalSession(DialogView* pView) {
  // The first session saves the controls as declared, before OnInitDialog can change them. Each
  // later session starts from that copy, so texts, checks and combo items of the session before
  // are gone. Controls declared after the first session has begun are not in the copy and vanish
  // at the next start.
  if (!m_bDeclaredSaved) {
    m_declared = m_controls;
    m_bDeclaredSaved = true;
  } else {
    m_controls = m_declared;
  }
  // All of this must be set before OnInitDialog, which may already change controls, fail an
  // exchange or call EndDialog; a later reset would lose that. IDCANCEL is the result unless
  // EndDialog sets another.
  m_pView = pView;
  m_bEnded = false;
  m_nModalResult = IDCANCEL;
  m_idFocus = 0;
  OnInitDialog();
}

void CDialog::EndModalSession() {
  // Without a view the notifications do nothing, while the controls keep their contents and can
  // still be read until the next session begins.
  m_pView = nullptr;
  m_paintWidth = m_paintHeight = 0;
}

void CDialog::UserSetText(int id, const CString& text) {
  DialogControl& c = Control(id);
  CString t = text;
  // Cut before the combo lookup, so that the shortened text is what is matched: with a limit of 5,
  // "abcdefg" becomes "abcde".
  if (c.maxChars > 0 && t.size() > static_cast<std::size_t>(c.maxChars))
    t.resize(static_cast<std::size_t>(c.maxChars));
  if (c.kind == DialogControl::Kind::combo) {
    const auto it = std::find(c.items.begin(), c.items.end(), t);
    if (c.dropList && it == c.items.end()) return;  // a list-only combo takes only its items
    c.selection = it == c.items.end() ? -1 : static_cast<int>(it - c.items.begin());
  }
  c.text = t;
  // Only the user's changes call this handler. SetDlgItemText and the other setters do not, so an
  // override may set controls through them without being called again.
  OnControlChanged(id);
}

void CDialog::UserSetCheck(int id, bool checked) {
  DialogControl& c = Control(id);
  if (c.kind == DialogControl::Kind::radio) {
    if (!checked) return;  // a radio button is unchecked only by checking another of its group
    // Uncheck the other buttons of the group.
    auto self = std::find_if(m_controls.begin(), m_controls.end(),
                             [&](const DialogControl& x) { return &x == &c; });
    auto first = self;
    // A group is defined by the order of declaration, not by ids. For radios A (group start), B, C
    // (group start), D, checking B walks back to A here, and the loop below goes over A and B and
    // stops at C.
    while (!first->groupStart && first != m_controls.begin()) {
      auto prev = std::prev(first);
      if (prev->kind != DialogControl::Kind::radio) break;
      first = prev;
    }
    for (auto it = first; it != m_controls.end() && it->kind == DialogControl::Kind::radio; ++it) {
      if (it != first && it->groupStart) break;
      // Only buttons whose state changes are reported to the view, though OnControlChanged runs
      // even when the button was checked already.
      if (it->checked != (it == self)) {
        it->checked = it == self;
        Notify(it->id);
      }
    }
  } else {
    c.checked = checked;
    FollowCheck(c);
  }
  OnControlChanged(id);
}

void CDialog::UserSelectCombo(int id, int index) {
  DialogControl& c = Control(id);
  if (c.kind != DialogControl::Kind::combo) throw CInvalidArgException();
  // An index outside the list drops the selection but leaves the text, unlike SetComboSelection.
  if (index < 0 || index >= static_cast<int>(c.items.size())) {
    c.selection = -1;
  } else {
    c.selection = index;
    c.text = c.items[static_cast<std::size_t>(index)];
  }
  OnControlChanged(id);
}

void CDialog::UserPressButton(int id) {
  // A second press of OK after the dialog has ended must not exchange the data again.
  if (m_bEnded) return;
  OnCommand(id);
}

void CDialog::Paint(CDC& dc, int width, int height) {
  // Stored first, so that OnPaint gets the current size from GetClientRect.
  m_paintWidth = width;
  m_paintHeight = height;
  OnPaint(&dc);
}

// ---- declaration -------------------------------------------------------------------------------

DialogControl& CDialog::Add(DialogControl c) {
  if (c.id != IDC_STATIC && FindControl(c.id)) throw CInvalidArgException();  // ids are unique
  m_controls.push_back(std::move(c));
  return m_controls.back();
}

namespace {

DialogControl MakeControl(int id, DialogControl::Kind kind, const CString& label = CString()) {
  DialogControl c;
  c.id = id;
  c.kind = kind;
  c.label = label;
  return c;
}

}  // namespace

void CDialog::AddStatic(const CString& text, int id) {
  Add(MakeControl(id, DialogControl::Kind::staticText, text));
}

void CDialog::AddEdit(int id, const CString& label, bool readOnly) {
  Add(MakeControl(id, DialogControl::Kind::edit, label)).readOnly = readOnly;
}

void CDialog::AddEditLabelAfter(int id, const CString& label) {
  Add(MakeControl(id, DialogControl::Kind::edit, label)).labelAfter = true;
}

void CDialog::AddMultiLineEdit(int id, const CString& label) {
  Add(MakeControl(id, DialogControl::Kind::multiLineEdit, label));
}

void CDialog::AddCheck(int id, const CString& text) {
  Add(MakeControl(id, DialogControl::Kind::check, text));
}

void CDialog::EnableWhileChecked(int idBox, const std::vector<int>& ids) {
  DialogControl& box = Control(idBox);
  if (box.kind != DialogControl::Kind::check) throw CInvalidArgException();
  // Looking up every id before the box is changed means that an undeclared one throws with the
  // box's list still as it was. The controls must therefore be declared before this call.
  for (int id : ids) Control(id);  // each must be declared
  box.enables.insert(box.enables.end(), ids.begin(), ids.end());
  // Brings the dependents into line at once; without it they would keep their declared state until
  // the box is next set.
  FollowCheck(box);
}

void CDialog::AddRadio(int id, const CString& text, bool groupStart) {
  // A radio button that does not follow another one always starts a group.
  const bool afterRadio =
      !m_controls.empty() && m_controls.back().kind == DialogControl::Kind::radio;
  // afterRadio had to be worked out before this Add, after which the last control is the new
  // button itself.
  Add(MakeControl(id, DialogControl::Kind::radio, text)).groupStart = groupStart || !afterRadio;
}

void CDialog::AddCombo(int id, const CString& label, const std::vector<CString>& items, bool sorted,
                       bool dropList) {
  DialogControl& c = Add(MakeControl(id, DialogControl::Kind::combo, label));
  c.sorted = sorted;
  c.dropList = dropList;
  // The sorted flag must be set by now, since AddComboString reads it for each item to find its
  // place.
  for (const CString& item : items) AddComboString(id, item);
}

void CDialog::AddButton(int id, const CString& text) {
  Add(MakeControl(id, DialogControl::Kind::button, text));
}

void CDialog::BeginGroupBox(const CString& title) {
  Add(MakeControl(IDC_STATIC, DialogControl::Kind::groupBox, title));
}

void CDialog::EndGroupBox() { Add(MakeControl(IDC_STATIC, DialogControl::Kind::groupEnd)); }

// Applies to the control declared last, so it must directly follow that control's Add call.
void CDialog::Place(const DuRect& place, const DuRect& labelPlace) {
  if (m_controls.empty()) throw CInvalidArgException();
  m_controls.back().place = place;
  m_controls.back().labelPlace = labelPlace;
}

// One missing rectangle is enough for false. The end marker of a group box needs none, and an edit
// or combo needs a second one only if it has a label.
bool CDialog::IsPlaced() const {
  if (m_cxDu <= 0 || m_cyDu <= 0) return false;
  if ((m_bOkButton && m_okPlace.IsEmpty()) || (m_bCancelButton && m_cancelPlace.IsEmpty()))
    return false;
  for (const DialogControl& c : m_controls) {
    if (c.kind == DialogControl::Kind::groupEnd) continue;
    if (c.place.IsEmpty()) return false;
    const bool labelled = c.kind == DialogControl::Kind::edit ||
                          c.kind == DialogControl::Kind::multiLineEdit ||
                          c.kind == DialogControl::Kind::combo;
    if (labelled && !c.label.empty() && c.labelPlace.IsEmpty()) return false;
  }
  return !m_controls.empty();
}

void CDialog::AddPaintArea(int id, int widthDu, int heightDu) {
  DialogControl& c = Add(MakeControl(id, DialogControl::Kind::paintArea));
  c.widthDu = widthDu;
  c.heightDu = heightDu;
}

// ---- overrides ---------------------------------------------------------------------------------

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::OnInitDialog() {
  // An override that skips this call leaves the controls as declared, without the variables'
  // values.
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // On failure the message has been shown and the focus set, so the dialog simply stays open.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

// Nothing is read from the controls, so this exchanges no edits into the variables.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnCommand(int id) {
  // clang-format off
  if (id == IDOK) OnOK();
  else if (id == IDCANCEL) OnCancel();
  // clang-format on
}

void CDialog::OnControlChanged(int) {}

void CDialog::OnPaint(CDC*) {}

// ---- data exchange -----------------------------------------------------------------------------

CString DialogNumberText(double value) {
  // A magnitude within a rounding of the largest double has a 15-digit text beyond it, which
  // reads as no number: the 17 digits read back as the value itself.
  CString text = RealText(value, 15);
  // Only receives the trial reading. The largest double, about 1.7976931348623157e308, becomes
  // 1.79769313486232e+308 at 15 digits, which is beyond the range and refused, so 17 digits are
  // used.
  double back = 0;
  if (std::isfinite(value) && !ParseReal(text, back)) text = RealText(value, 17);
  return text;
}
CString DialogNumberText(int value) { return std::to_string(value); }
CString DialogNumberText(unsigned value) { return std::to_string(value); }

namespace {

// An edit's number: loading shows `shown`; saving reads the control's text with `read`, which
// stores into `value` and returns false for a text it refuses (`message` is shown then).
template <class T, class Read>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, const CString& shown,
                    const char* message, Read read) {
  pDX->PrepareEditCtrl(nIDC);
  CDialog& dlg = *pDX->m_pDlgWnd;
  if (!pDX->m_bSaveAndValidate) {
    dlg.SetDlgItemText(nIDC, shown);
    return;
  }
  // The readers store into value only when they accept the text, so a refused one leaves the
  // variable as it was.
  if (!read(dlg.GetDlgItemText(nIDC), value)) FailWith(pDX, message);
}

// A text as it is: loading shows `value`, saving reads the control's text.
void ExchangeString(CDataExchange* pDX, int nIDC, CString& value) {
  CDialog& dlg = *pDX->m_pDlgWnd;
  if (!pDX->m_bSaveAndValidate) {
    dlg.SetDlgItemText(nIDC, value);
  } else {
    value = dlg.GetDlgItemText(nIDC);
  }
}

}  // namespace

namespace {

// A whole number in int's range, as the integer exchanges read it.
bool ReadInteger(const CString& text, int& v) {
  // Wider than int, so that a number just outside int's range can be compared with the limits; the
  // cast below is then exact.
  long long n = 0;
  if (!ParseInteger(text, INT_MIN, INT_MAX, n)) return false;
  v = static_cast<int>(n);
  return true;
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
  ExchangeNumber(pDX, nIDC, value, DialogNumberText(value), "Enter an integer.", ReadInteger);
}

// Accepts 0 up to UINT_MAX; a leading plus sign is allowed.
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned& value) {
  ExchangeNumber(pDX, nIDC, value, DialogNumberText(value), "Enter a positive integer.",
                 [](const CString& text, unsigned& v) {
                   long long n = 0;
                   // A minus sign is no positive integer, not even "-0".
                   if (TrimBlanks(text).starts_with('-') || !ParseInteger(text, 0, UINT_MAX, n))
                     return false;
                   v = static_cast<unsigned>(n);
                   return true;
                 });
}

// The double is shown as it is but read back as a whole number in int's range. A variable holding
// 2.5 is shown as "2.5", which OK refuses until the user changes it.
void DDX_TextInteger(CDataExchange* pDX, int nIDC, double& value) {
  ExchangeNumber(pDX, nIDC, value, DialogNumberText(value), "Enter an integer.",
                 [](const CString& text, double& v) {
                   int n = 0;
                   if (!ReadInteger(text, n)) return false;
                   v = n;
                   return true;
                 });
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  ExchangeNumber(pDX, nIDC, value, DialogNumberText(value), "Enter a number.",
                 [](const CString& text, double& v) {
                   double r = 0;
                   if (!ParseReal(text, r)) return false;
                   v = r;
                   return true;
                 });
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  // Six digits suit a float: 0.1f is shown as "0.1", where 15 digits would give 0.100000001490116.
  ExchangeNumber(pDX, nIDC, value, RealText(value, 6), "Enter a number.",
                 [](const CString& text, float& v) {
                   double r = 0;
                   // A text such as "1e39" is a finite double but too large for a float, hence the
                   // second test.
                   if (!ParseReal(text, r) || !std::isfinite(static_cast<float>(r))) return false;
                   v = static_cast<float>(r);
                   return true;
                 });
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  pDX->PrepareEditCtrl(nIDC);
  ExchangeString(pDX, nIDC, value);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  pDX->PrepareCtrl(nIDC);
  CDialog& dlg = *pDX->m_pDlgWnd;
  if (!pDX->m_bSaveAndValidate) {
    // Goes through CheckDlgButton, so the controls that depend on the box are enabled or disabled
    // on loading too.
    dlg.CheckDlgButton(nIDC, value != 0 ? BST_CHECKED : BST_UNCHECKED);
  } else {
    value = static_cast<int>(dlg.IsDlgButtonChecked(nIDC));
  }
}

// The variable holds a position within the group, not an id: for buttons 10, 11 and 12 with 11
// checked, saving gives 1. With none checked it gives -1, and loading -1 or any other position
// outside the group unchecks them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  pDX->PrepareCtrl(nIDC);
  CDialog& dlg = *pDX->m_pDlgWnd;
  const auto& controls = dlg.GetControls();
  auto first = std::find_if(controls.begin(), controls.end(), [&](const DialogControl& c) {
    return c.id == nIDC && c.kind == DialogControl::Kind::radio;
  });
  // nIDC must name the button that starts the group, or positions would be counted from the wrong
  // one.
  if (first == controls.end() || !first->groupStart) throw CInvalidArgException();
  std::vector<int> group;
  for (auto it = first; it != controls.end() && it->kind == DialogControl::Kind::radio; ++it) {
    if (it != first && it->groupStart) break;
    group.push_back(it->id);
  }
  if (!pDX->m_bSaveAndValidate) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      dlg.CheckDlgButton(group[i], static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
  } else {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (dlg.IsDlgButtonChecked(group[i])) value = static_cast<int>(i);
    }
  }
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  pDX->PrepareCtrl(nIDC);
  ExchangeString(pDX, nIDC, value);
}

// A text that matches no item saves as -1, so a combo that allows free text needs DDX_CBString to
// keep it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  pDX->PrepareCtrl(nIDC);
  CDialog& dlg = *pDX->m_pDlgWnd;
  if (!pDX->m_bSaveAndValidate) {
    dlg.SetComboSelection(nIDC, index);
  } else {
    index = dlg.GetComboSelection(nIDC);
  }
}

// ---- validation --------------------------------------------------------------------------------

namespace {

// Fails with `message` (the bounds shown as `loText` and `hiText`) unless lo <= value <= hi;
// written so that NaN fails too.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T lo, T hi, const char* message, const CString& loText,
                const CString& hiText) {
  // Nothing is checked on loading, so a variable outside the range is still shown and is refused
  // only on saving.
  if (!pDX->m_bSaveAndValidate) return;
  if (!(value >= lo && value <= hi)) FailWith(pDX, Format(message, loText, hiText));
}

constexpr const char* kRealRange = "Enter a number between %1 and %2.";
constexpr const char* kIntegerRange = "Enter an integer between %1 and %2.";

}  // namespace

// Must follow the DDX_ call for the same value, which reads it and determines the control that
// gets the focus on failure. Bounds 0 and 0.5 give "Enter a number between 0 and 0.5."
void DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kRealRange, RealText(minVal, 15), RealText(maxVal, 15));
}

void DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kRealRange, RealText(minVal, 6), RealText(maxVal, 6));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kIntegerRange, DialogNumberText(minVal),
             DialogNumberText(maxVal));
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minVal, unsigned maxVal) {
  CheckRange(pDX, value, minVal, maxVal, kIntegerRange, DialogNumberText(minVal),
             DialogNumberText(maxVal));
}

// Takes no id and works on the control exchanged last, so it must come directly after that
// control's DDX_ call. Loading sets the limit on typing; saving checks the length, as a text put
// in by the program may be longer.
void DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars) {
  CDialog& dlg = *pDX->m_pDlgWnd;
  if (!pDX->m_bSaveAndValidate) {
    dlg.SetTextLimit(pDX->m_idLastControl, nChars);
    return;
  }
  // A negative nChars switches the check off, while 0 refuses any text that is not empty.
  if (nChars >= 0 && value.size() > static_cast<std::size_t>(nChars)) {
    FailWith(pDX, Format("Enter no more than %1 characters.", DialogNumberText(nChars)));
  }
}
