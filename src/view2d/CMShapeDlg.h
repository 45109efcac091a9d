// CMShapeDlg: the modal preview of a distorted pole magnetisation, shown by the input commands
// of the laterally multipolar cylinder (type 4), the axially lateral cylinder (type 13) and
// the multipolar cuboid with bow-shaped magnetisation (type 5) before they accept the magnet.
// It plots the two components and the magnitude of the magnetisation over two pole pitches
// (cylinders) or one pole (cuboid) and asks "Magnetization shape ok ?"; OK accepts.
#pragma once

#include <array>

#include "platform/CDialog.h"

// The preview's curves: 201 points of the abscissa (deg, or mm for the cuboid), the component
// along the magnetisation's main direction, the cross component and the magnitude, in T.
struct MagnetisationShape {
  static constexpr int kPoints = 201;
  std::array<double, kPoints> x{};
  std::array<double, kPoints> main{};
  std::array<double, kPoints> cross{};
  std::array<double, kPoints> magnitude{};
};

// The factor c = 36 d^3 + 1 of the deformation d (0 .. 1): the distorted magnetisation's
// component along sin phi is c times that along cos phi, before normalising. The field models
// of the distorted types take it as their axis factor.
double MagnetisationShapeFactor(double dDeformation);

// The distorted magnetisation: with c = 36 d^3 + 1 and the pole angle phi, the direction
// (c sin phi, cos phi) normalised, times Br; its magnitude is |Br| everywhere. A pole count
// below 1 counts as 1.
MagnetisationShape ComputeMagnetisationShape(double dRemanence, double dDeformation, int nPoles,
                                             int nMagnetType, double dLength);

class CMShapeDlg : public CDialog {
 public:
  // Id of the drawing surface.
  static constexpr int kPaintArea = 1000;

  explicit CMShapeDlg(void* pParent = nullptr);

  double m_dRemanence = 0.0;    // T
  double m_dDeformation = 0.0;  // 0 .. 1
  int m_nPoles = 0;
  int m_nMagnetType = 0;        // 4, 13 or 5
  double m_dLength = 0.0;       // mm, cuboid length along the poles (type 5)

 protected:
  void OnPaint(CDC* pDC) override;
};
