// The texts every page kind of the axial, the axial-lateral and the diametrical sensor magnet
// draws: the cylinder pages under the type's title, without plate, with the four recesses on
// every page; on both paths, in both result systems, on the screen and on paper.
#include <gtest/gtest.h>

#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "support/PageTextTable.h"

namespace {

// Vol1 (1.5, 1) and Vol3 (2, 1.2) cut, Vol2 and Vol4 not.
template <class Magnet>
void CutRecesses1And3(Magnet& m) {
  m.m_bVol[0] = 1, m.m_dVolRadius[0] = 1.5, m.m_dVolHeight[0] = 1;
  m.m_bVol[2] = 1, m.m_dVolRadius[2] = 2, m.m_dVolHeight[2] = 1.2;
}

void AddRecessRows(PageTextTable& t) {
  const std::vector<std::string> rows = {"Vol1 (r,h):  1.5 , 1.", "Vol2 (r,h):  - , -",
                                         "Vol3 (r,h):  2. , 1.2", "Vol4 (r,h):  - , -"};
  t.push_back({Kinds({kParameterKind, kValueKinds, kFourierListKinds}), kEvery, rows});
  t.push_back({GraphKinds(), kEvery, rows});
  t.push_back({kParameterKind, kEvery, {"Soft magnetic plate:", "Plate distance [mm]:", "-"}});
  // clang-format off
  t.push_back({kCurveKinds, kEvery,
               {"Soft magnetic plate:", "Plate distance [mm]:", "Attracting force [N]:", "-"}});
  // clang-format on
}

// The parameter page's title ends in a colon on the circle.
void ParameterTitles(PageTextTable& t, const std::string& word) {
  for (PageTextRow& row : t)
    if (row.kinds == kParameterKind) std::erase(row.texts, word);
  t.push_back({kParameterKind, Only(kCircle), {word + ":"}});
  t.push_back({kParameterKind, Only(kLine), {word}});
}

template <class Magnet>
void Check(const char* title, std::initializer_list<AxisTitleChange> changes) {
  PageTextTable t = CylinderPageRows(title, changes);
  ParameterTitles(t, title);
  AddRecessRows(t);
  CheckPageTexts<Magnet>(t,
                         [](Magnet& m) {
                           // The reference cylinder of the bench, solid (R 10, H 8 there) with two
                           // recesses.
                           m.m_dInnerRadius = 0;
                           CutRecesses1And3(m);
                         },
                         {.nPoles = 2});
}

}  // namespace

TEST(SensorPageTexts, Axial) {
  Check<CSensAx>("SENSORMAGNET AXIAL", {{24, kLine | kCyl, "Fourier Transform Bphi [T*mm]"}});
}

TEST(SensorPageTexts, AxialLateral) {
  Check<CSensAl>("SENSORMAGNET AXIAL-LATERAL",
                 {{24, kLine | kCyl, "Fourier Transform Bphi [T*mm]"}});
}

TEST(SensorPageTexts, Diametrical) { Check<CSensDi>("SENSORMAGNET DIAMETRICAL", {}); }
