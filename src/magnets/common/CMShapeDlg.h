// CMShapeDlg: the modal preview of a distorted pole magnetisation, shown by the input commands
// of the laterally multipolar cylinder, the axially lateral cylinder and the multipolar cuboid
// with bow-shaped magnetisation before they accept the magnet.
// It plots the two components and the magnitude of the magnetisation over two pole pitches
// (cylinders) or one pole (cuboid) and asks "Magnetization shape ok ?"; OK accepts.
#pragma once

#include "magnets/common/MagnetisationShape.h"
#include "platform/CDialog.h"

class CMShapeDlg : public CDialog {
 public:
  // Id of the drawing surface.
  static constexpr int kPaintArea = 1000;

  explicit CMShapeDlg(void* pParent = nullptr);

  double m_dRemanence = 0.0;    // T
  double m_dDeformation = 0.0;  // 0 .. 1
  int m_nPoles = 0;
  // Two pole pitches of a cylinder, or one pole of the cuboid's length m_dLength (mm).
  MagnetisationSpan m_span = MagnetisationSpan::kTwoPolePitches;
  double m_dLength = 0.0;

 protected:
  void OnPaint(CDC* pDC) override;
};
