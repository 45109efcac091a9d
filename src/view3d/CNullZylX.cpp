/*
 * Fills the scene with a fixed sample ring and a welcome text, reading no magnet. The dimensions
 * are stored in the members first, because the sector loop takes its count and radii from them.
 */
#include "view3d/CNullZylX.h"

#include <sstream>

void CNullZylX::BuildMesh(const CMagnet* /*pMagnet*/) {
  std::stringstream text;
  text << "Software for the Fast and Easy Analysis of Permanent Magnetic Systems \n"
       << "\n"
       << "Please use the mouse with its left or right button to turn or move the magnets \n"
       << "Please use the shift key together with the left mouse button to rotate them \n"
       << "Please use the mouse wheel to zoom in or out ! \n"
       << "\n"
       << "Please define a new magnet by using the tool or menu bar !";
  m_strDescription = text.str();

  m_nPoles = 16;
  m_fOuterRadius = 12.0f;
  m_fInnerRadius = 10.0f;
  m_fHeight = 5.0f;
  // Room for 1152 vertices and 576 triangles per pole; a sector of 48 steps writes 194 quads, or
  // 776 vertices.
  AllocateMesh(18432, 9216);
  constexpr float kPolePitch = 0.3926991f;  // pi / 8
  for (int c = 0; c < m_nPoles; ++c) {
    const float a0 = static_cast<float>(c) * kPolePitch;
    const float a1 = static_cast<float>(c + 1) * kPolePitch;
    const Material& pole = (c % 2 == 0) ? kNorthMaterial : kSouthMaterial;
    // The same material goes to both mantles, unlike the magnet rings, whose inner wall takes the
    // opposite colour.
    AppendRingSector(m_fOuterRadius, m_fInnerRadius, -2.5f, 2.5f, a0, a1, 48, pole, pole);
  }
}
