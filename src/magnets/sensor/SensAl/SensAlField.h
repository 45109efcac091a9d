// Field model of the two-pole axial-lateral sensor magnet (plain functions, no state).
//
// A solid cylinder (radius R, height H, -H/2 <= z <= H/2) with up to four coaxial recesses: a
// central bore (Vol1) and a rim step (Vol2) cut into the top face, the same (Vol3, Vol4) into
// the bottom face. Its magnetisation circulates about the focal line y = 0, z = zF = H/2 + z0
// (parallel to x, z0 above the top face):
//
//          z        focal line (y = 0, z = zF)
//          |            o                     M = Br E t,  t = (y' e_z - zeta' e_y) / rho,
//          |        /  ...  \                 zeta' = z' - zF,  rho = sqrt(y'^2 + zeta'^2),
//   H/2  --+------------------------- y        E = exp(-0.25 (rho - z0)^2 / w^2)
//          |  body
//
// M is tangential to the circles about the focal line and its magnitude depends on rho alone,
// so it has no divergence: the body carries surface charges only, sigma = M.n, on the faces
// (+-E y'/rho per Br) and on the cylindrical walls (-+E zeta' sin(phi')/rho per Br). The flux
// density outside the body is B = -(1/4 pi) sum of the surface integrals of sigma grad(1/S).
//
// Field point (r, phi, z), source point (r', phi', z'), S the distance between them. Lengths in
// mm, angles in rad, fields in tesla; the densities are per unit of Br.
#pragma once

#include <memory>
#include <vector>

#include "magnets/sensor/SensorBody.h"

// The surfaces' charges as fixed point charges for one magnetisation (SensAlField.cpp).
struct SensAlClouds;

// The charged surfaces of a sensor body as the field model integrates them: its flat faces and
// its cylindrical walls (SensorBody.h), and its height (the focal line's reference). With
// clouds, a surface far enough from a field point is summed as fixed point charges (see
// SensAlField3) for the magnetisation they were formed for; the clouds are shared by copies
// and safe to use from any number of threads.
struct SensAlSurfaces {
  std::vector<SensorFace> faces;
  std::vector<SensorMantle> walls;
  double dHeight = 0.0;
  std::shared_ptr<SensAlClouds> clouds;
};
SensAlSurfaces SensAlSurfacesOf(const SensorBody& body);
// The same with the point-charge clouds of the magnetisation about the focal line z0 above the
// top face with the band width w: a computation forms them once for all its points.
SensAlSurfaces SensAlSurfacesOf(const SensorBody& body, double z0, double w);

// The open parameters of the magnetisation as the computation supplies them: the focal line
// lies half the height above the top face and the band is a third of the height wide.
double SensAlFocalDistance(double dHeight);  // z0 = H/2
double SensAlBandWidth(double dHeight);      // w = H/3

// Cylinder components of grad(1/S) at the field point (the field of a unit point charge at the
// source point, sign reversed), 1/mm^2: radial, (1/r) d/dphi and axial. Undefined where the two
// points coincide.
double PointKernelR(double r, double phi, double z, double rSrc, double phiSrc, double zSrc);
double PointKernelPhi(double r, double phi, double z, double rSrc, double phiSrc, double zSrc);
double PointKernelZ(double r, double phi, double z, double rSrc, double phiSrc, double zSrc);

// Surface charge per Br of a face facing +z (E y'/rho) and of a wall facing the axis
// (E zeta' sin(phi')/rho), for a body of height dHeight. Undefined on the focal line (rho = 0).
double FaceChargeDensity(double dHeight, double rSrc, double phiSrc, double zSrc, double z0,
                         double w);
double WallChargeDensity(double dHeight, double rSrc, double phiSrc, double zSrc, double z0,
                         double w);

// Density times the point kernel of the same component (X = R, Phi, Z), 1/mm^2.
double FaceIntegrandR(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,
                      double zSrc, double z0, double w);
double FaceIntegrandPhi(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,
                        double zSrc, double z0, double w);
double FaceIntegrandZ(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,
                      double zSrc, double z0, double w);
double WallIntegrandR(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,
                      double zSrc, double z0, double w);
double WallIntegrandPhi(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,
                        double zSrc, double z0, double w);
double WallIntegrandZ(double dHeight, double r, double phi, double z, double rSrc, double phiSrc,
                      double zSrc, double z0, double w);

// Component nComponent (0 B_R, 1 B_Phi, 2 B_Z) of the flux density (T) at (r, phi, z), within
// dAccuracy: the charges of every face and wall of the body with its recesses, each surface
// integrated over both of its coordinates by nested adaptive Gauss-Kronrod rules
// (GaussKronrod.h) graded towards the field point: the source angle outside (one turn from the
// field point's angle, shared by all surfaces), the radius of a face or the height of a wall
// inside. Inside the material it gives H, not B. 0 without charged surfaces or with Br = 0.
// With clouds formed for (z0, w) and these surfaces, a surface far from the point (compared
// with its node spacing) is first summed as point charges at the nodes of a fixed product rule:
// the trapezoidal rule over the turn (2N angles) times 15-point Kronrod panels over the radius
// or height. The same sum with every second angle (N) and with the 7-point Gauss nodes gives two
// coarser rules; the point-charge sum is taken when its differences to both are within the
// surface's share of a quarter of dAccuracy (N = 16, 32, 64 in turn), else the surface is
// integrated as above.
double SensAlField(const SensAlSurfaces& surfaces, double z0, double w, double dRemanence,
                   double dAccuracy, int nComponent, double r, double phi, double z);
// All three components at once into b[0..2], each within dAccuracy: the rules integrate the
// three together.
void SensAlField3(const SensAlSurfaces& surfaces, double z0, double w, double dRemanence,
                  double dAccuracy, double r, double phi, double z, double b[3]);
// The same for a body (its surfaces formed for this one call).
double SensAlField(const SensorBody& body, double z0, double w, double dRemanence, double dAccuracy,
                   int nComponent, double r, double phi, double z);
