/*
 * Offers the same list of colour names in a combo box for each graph curve; one index ties label,
 * control id and m_strColours entry together, so all three must keep the same order.
 */
#include "view2d/CColourDlg.h"

#include <string>
#include <vector>

#include "view2d/ColourNames.h"

CColourDlg::CColourDlg() : CDialog(IDD, "Graph Colours") {
  std::vector<CString> names;
  for (const NamedColour& c : kNamedColours) names.emplace_back(c.name);
  // clang-format off
  static constexpr const char* kLabels[kColours] = {
      "Field Component r,x:", "Field Component phi,y:", "Field Component z:", "Field sum:",
      "Angle alpha:",         "Angle beta:",            "Angle gamma:",       "Fourier 1:",
      "Fourier 2:",           "Fourier 3:",             "Fourier 4:"};
  // clang-format on
  for (int i = 0; i < kColours; ++i) AddCombo(kComboIds[i], kLabels[i], names, true, false);
}

void CColourDlg::DoDataExchange(CDataExchange* pDX) {
  // The choice travels as the colour's name, not its list position.
  for (int i = 0; i < kColours; ++i) DDX_CBString(pDX, kComboIds[i], m_strColours[i]);
}
