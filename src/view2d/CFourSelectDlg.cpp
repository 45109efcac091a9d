/*
 * Lets the user tick which Fourier orders to graph, with one extra order entered as a number.
 */
#include "view2d/CFourSelectDlg.h"

#include "document/OptionTable.h"

CFourSelectDlg::CFourSelectDlg() : CDialog(IDD, "Grade of Graphical Fourier approximation") {
  // Entry 0 is the field component, so order n sits at index n + 1: m_nChecks[5] holds order 4.
  static constexpr const char* kTexts[kChecks] = {
      "Field Component",   "Fourier 0. Order", "Fourier 1. Order", "Fourier 2. Order",
      "Fourier 3. Order",  "Fourier 4. Order", "Fourier 5. Order", "Fourier 6. Order",
      "Fourier 7. Order",  "Fourier 8. Order", "Fourier9. Order",  "Fourier 10. Order",
      "Fourier 11. Order", "Fourier 12. Order"};
  for (int i = 0; i < kChecks; ++i) AddCheck(kCheckIds[i], kTexts[i]);
  // No caption, as the number field and its trailing label serve as one.
  AddCheck(kFurtherCheck, "");
  AddEditLabelAfter(kFurtherOrder, "th Fourier Order");
}

void CFourSelectDlg::DoDataExchange(CDataExchange* pDX) {
  for (int i = 0; i < kChecks; ++i) DDX_Check(pDX, kCheckIds[i], m_nChecks[i]);
  DDX_Check(pDX, kFurtherCheck, m_bFurther);
  DDX_Text(pDX, kFurtherOrder, m_nFurtherOrder);
  // Follows the transfer, so it checks the number just typed.
  DDV_MinMaxInt(pDX, m_nFurtherOrder, option_table::kFurtherOrder.min,
                option_table::kFurtherOrder.max);
}
