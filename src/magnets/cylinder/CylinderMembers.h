// The parameters every cylinder-shaped magnet has: the ring about the z axis and both paths.
// A type's class derives from it beside its plumbing; what a type adds (poles of its own,
// plates, recesses) stays in the type.
//
// Users: the cylinder types, the sensor magnets and the ring segments; the cylinder pages,
// records, jobs and checks read these members by name.
#pragma once

struct CylinderMembers {
  // mm.
  double m_dInnerRadius = 0.0;                               // Ri; 0 for a solid cylinder
  double m_dOuterRadius = 0.0;                               // Ro
  double m_dHeight = 0.0;                                    // h; the magnet fills -h/2 <= z <= h/2
  double m_dMeasRadius = 0.0;                                // radius of the circular path
  double m_dMeasHeight = 0.0;                                // height of the circular path
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;  // start of the straight path
  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;        // end of the straight path
};
