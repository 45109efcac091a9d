/*
 * Provides the mesh toolkit shared by the body classes. Build runs the virtual BuildMesh, uploads
 * the arrays and frees them, after which Draw needs just the buffers and the triangle count.
 * Within BuildMesh, AllocateMesh has to come first: it fixes the sizes and resets the running
 * position that AppendQuad advances, and sectors, boxes and cross-sections all end in AppendQuad.
 * The ring methods read radii and pole count from the members, so the description step that sets
 * them has to precede the mesh.
 */
#include "view3d/CMagKoerpX.h"

#include <cmath>
#include <sstream>
#include <utility>

#include "magnet/CMagnet.h"
#include "platform/Exceptions.h"
#include "view3d/SceneConstants.h"
#include "view3d/SceneMagnetParams.h"

namespace {

constexpr int kRingSectorSteps = 96;
// A sector of 96 steps takes 96 outer, 96 inner and 2 x 96 face quads plus the start and end
// faces: 386 quads, or 1544 vertices.
constexpr std::uint32_t kRingVerticesPerPole = 2304;  // allocated; 1544 are written per sector
constexpr std::uint32_t kRingTrianglesPerPole = 1152;

// The machine cross-section: 96 quads per pole sector, disc and ring; its pole colours.
constexpr int kSectionSteps = 96;
constexpr Material kSectionFirstPole{0.35f, 0.0f, 0.0f, 1.5f};
constexpr Material kSectionSecondPole{0.0f, 0.0f, 0.25f, 1.5f};

}  // namespace

void CMagKoerpX::BuildMesh(const CMagnet* /*pMagnet*/) {}

void CMagKoerpX::Build(SceneDevice* pDevice, const CMagnet* pMagnet) {
  BuildMesh(pMagnet);
  m_buffers.Create(pDevice, m_vertices, m_indices);
  // Assigning new vectors gives the memory back, which clear() would not do. It has to follow the
  // upload; the counts stay set because Draw still needs them.
  m_vertices = std::vector<Vertex>();
  m_indices = std::vector<std::uint32_t>();
}

// The count is the allocated one, so the zero tail is submitted as well.
void CMagKoerpX::Draw() { m_buffers.Draw(3u * m_nTriangles); }

void CMagKoerpX::AllocateMesh(std::uint32_t nVertices, std::uint32_t nTriangles) {
  m_nVertices = nVertices;
  m_nTriangles = nTriangles;
  m_vertices.assign(nVertices, Vertex{});
  // Widening before the multiplication keeps 3 x nTriangles from wrapping at 32 bits.
  m_indices.assign(static_cast<std::size_t>(nTriangles) * 3, 0u);
  // Resetting the positions lets a second BuildMesh on the same body start again at the first
  // quad.
  m_nWrittenVertices = 0;
  m_nWrittenIndices = 0;
}

void CMagKoerpX::AppendQuad(const float p[4][3], float nx, float ny, float nz,
                            const Material& mat) {
  const std::uint32_t v = m_nWrittenVertices;
  // The check precedes the writes, so a quad that does not fit leaves the arrays unchanged. A mesh
  // of 4 vertices and 6 indices takes exactly one quad.
  if (v + 4 > m_vertices.size() || m_nWrittenIndices + 6 > m_indices.size()) {
    throw CInvalidArgException();  // a body writing past its own allocation
  }
  for (int k = 0; k < 4; ++k)
    m_vertices[v + k] = MakeVertex(p[k][0], p[k][1], p[k][2], nx, ny, nz, mat);
  // The quad is split along the diagonal from corner 0 to corner 2, so callers must pass the
  // corners in order round the outline.
  for (std::uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) m_indices[m_nWrittenIndices++] = v + k;
  m_nWrittenVertices += 4;
}

void CMagKoerpX::AppendRingSector(float ro, float ri, float y0, float y1, float a0, float a1,
                                  int steps, const Material& outerMat, const Material& innerMat,
                                  const Material* pBottomMat, const Material* pTopMat) {
  // The step count is a divisor and must be at least 1.
  const float d = (a1 - a0) / static_cast<float>(steps);
  // One entry more than there are steps: quad j uses entries j and j + 1, so neighbouring quads
  // share identical edge coordinates and leave no cracks.
  std::vector<float> c(static_cast<std::size_t>(steps) + 1), s(c.size());
  for (int j = 0; j <= steps; ++j) {
    const float t = static_cast<float>(j) * d + a0;
    c[j] = static_cast<float>(std::cos(static_cast<double>(t)));
    s[j] = static_cast<float>(std::sin(static_cast<double>(t)));
  }
  // Each quad takes the normal of its starting edge for all four corners, so the mantle is shaded
  // in flat facets.
  for (int j = 0; j < steps; ++j) {  // outer mantle
    // clang-format off
    const float p[4][3] = {{ro * c[j], y0, ro * s[j]}, {ro * c[j], y1, ro * s[j]},
                           {ro * c[j + 1], y1, ro * s[j + 1]}, {ro * c[j + 1], y0, ro * s[j + 1]}};
    // clang-format on
    AppendQuad(p, c[j], 0.0f, s[j], outerMat);
  }
  // The negated normals point towards the axis, away from the material.
  for (int j = 0; j < steps; ++j) {  // inner mantle
    // clang-format off
    const float p[4][3] = {{ri * c[j], y0, ri * s[j]}, {ri * c[j], y1, ri * s[j]},
                           {ri * c[j + 1], y1, ri * s[j + 1]}, {ri * c[j + 1], y0, ri * s[j + 1]}};
    // clang-format on
    AppendQuad(p, -c[j], 0.0f, -s[j], innerMat);
  }
  for (int face = 0; face < 2; ++face) {  // bottom face, then top face
    const float y = face == 0 ? y0 : y1;
    for (int j = 0; j < steps; ++j) {
      // clang-format off
      const float p[4][3] = {{ri * c[j], y, ri * s[j]}, {ri * c[j + 1], y, ri * s[j + 1]},
                             {ro * c[j + 1], y, ro * s[j + 1]}, {ro * c[j], y, ro * s[j]}};
      // clang-format on
      const Material* pFaceMat = face == 0 ? pBottomMat : pTopMat;
      // A null pointer falls back to the side material for its own face, so one face can be
      // coloured without the other.
      AppendQuad(p, 0.0f, face == 0 ? -1.0f : 1.0f, 0.0f, pFaceMat ? *pFaceMat : kSideMaterial);
    }
  }
  // Start and end faces; both normals point into the sector.
  const float c0 = static_cast<float>(std::cos(static_cast<double>(a0)));
  const float s0 = static_cast<float>(std::sin(static_cast<double>(a0)));
  // The end angle is evaluated directly, not taken from the last table entry, where steps x d + a0
  // may round slightly differently.
  const float c1 = static_cast<float>(std::cos(static_cast<double>(a1)));
  const float s1 = static_cast<float>(std::sin(static_cast<double>(a1)));
  // clang-format off
  const float start[4][3] = {{ri * c0, y0, ri * s0}, {ri * c0, y1, ri * s0},
                             {ro * c0, y1, ro * s0}, {ro * c0, y0, ro * s0}};
  // clang-format on
  AppendQuad(start, -s0, 0.0f, c0, kSideMaterial);
  // clang-format off
  const float end[4][3] = {{ri * c1, y0, ri * s1}, {ri * c1, y1, ri * s1},
                           {ro * c1, y1, ro * s1}, {ro * c1, y0, ro * s1}};
  // clang-format on
  AppendQuad(end, s1, 0.0f, -c1, kSideMaterial);
}

void CMagKoerpX::WritePathLines(std::ostream& text, bool bCircular, double dMeasRadius,
                                double dMeasHeight, const std::array<double, 6>& line) {
  if (bCircular) {
    text << "Path system: Cylindric \n";
    text << "Path radius (mm): " << static_cast<float>(dMeasRadius) << "\n";
    text << "Axial path position (mm): " << static_cast<float>(dMeasHeight) << "\n";
    return;
  }
  text << "Path system: Linear \n";
  const char* labels[6] = {"Start x (mm): ", "Start y (mm): ", "Start z (mm): ",
                           "End x (mm): ",   "End y (mm): ",   "End z (mm): "};
  for (int i = 0; i < 6; ++i) text << labels[i] << static_cast<float>(line[i]) << "\n";
}

void CMagKoerpX::WritePlateLines(std::ostream& text) const {
  const char* position = "-";
  // The flags are compared with 1, so any other value prints "-". The bottom test runs last and
  // therefore overrides the top.
  if (m_bPlateTop == 1) position = "Top";
  if (m_bPlateBottom == 1) position = "Bottom";
  text << "Position softmagnetic plate: " << position << "\n";
  text << "Distance softmagnetic plate: " << m_fPlateDistance << "\n";
}

bool CMagKoerpX::DescribeCylinderRing(const CMagnet* pMagnet, int nType, const char* title,
                                      bool bPoleLine, CylinderParams* pParams) {
  CylinderParams c;
  // A failed read returns before any member is touched, so earlier parameters and the earlier
  // description remain.
  if (!pMagnet || !GetCylinderParams(pMagnet, nType, c)) return false;
  m_fOuterRadius = static_cast<float>(c.dOuterRadius);
  m_fInnerRadius = static_cast<float>(c.dInnerRadius);
  m_fHeight = static_cast<float>(c.dHeight);
  m_fRemanence = static_cast<float>(pMagnet->m_dRemanence);
  // The count is copied unchecked and printed as it is; limiting it for the mesh is left to the
  // caller.
  m_nPoles = pMagnet->m_nPoles;
  m_nPathType = pMagnet->m_nPathType;
  m_bPlateBottom = c.bPlateBottom;
  m_bPlateTop = c.bPlateTop;
  m_fPlateDistance = static_cast<float>(c.dPlateDistance);
  m_bRepulsiveBottom = c.bCounterBottom;
  m_bRepulsiveTop = c.bCounterTop;
  m_fMutualDistance = static_cast<float>(c.dCounterDistance);
  m_dDistortion = c.dDistortion;

  std::stringstream text;
  text << title << "\n";
  text << "Inner radius (mm): " << m_fInnerRadius << "\n";
  text << "Outer radius (mm): " << m_fOuterRadius << "\n";
  text << "Height (mm): " << m_fHeight << "\n";
  text << "Remanence (T): " << m_fRemanence << "\n";
  if (bPoleLine) text << "Number of poles: " << m_nPoles << "\n";
  text << "\n";
  WritePathLines(text, m_nPathType == 1, c.dMeasRadius, c.dMeasHeight,
                 {c.dStartX, c.dStartY, c.dStartZ, c.dEndX, c.dEndY, c.dEndZ});
  m_strDescription = text.str();
  // The move comes last because the path lines above still read c.
  if (pParams != nullptr) *pParams = std::move(c);
  return true;
}

// Needs the pole count and both radii in the members and an allocation with room for 386 quads per
// pole.
void CMagKoerpX::AppendCylinderRing(float y0, float y1, int firstSign, RingPoles poles) {
  const int p = m_nPoles;
  // Pitch in radians: four poles give 90 degrees, about 1.5708.
  const float pitch = (360.0f / static_cast<float>(p)) * kPiF / 180.0f;
  int sign = firstSign;
  for (int k = 0; k < p; ++k) {
    // With firstSign 1 the first sector gets -1 and shows north outside and south inside, the next
    // one the reverse. An odd pole count makes the last sector match the first, so two equal
    // colours meet at +x.
    sign = -sign;
    const Material& first = sign == -1 ? kNorthMaterial : kSouthMaterial;
    const Material& second = sign == -1 ? kSouthMaterial : kNorthMaterial;
    // Both limits come from the index instead of a running sum, so one sector ends exactly where
    // the next begins and rounding does not build up.
    const float a0 = static_cast<float>(k) * pitch;
    const float a1 = static_cast<float>(k + 1) * pitch;
    if (poles == RingPoles::kOnMantles)
      AppendRingSector(m_fOuterRadius, m_fInnerRadius, y0, y1, a0, a1, kRingSectorSteps, first,
                       second);
    else  // top face `first`, bottom face `second`
      AppendRingSector(m_fOuterRadius, m_fInnerRadius, y0, y1, a0, a1, kRingSectorSteps,
                       kSideMaterial, kSideMaterial, &second, &first);
  }
}

bool CMagKoerpX::BuildCylinderRing(const CMagnet* pMagnet, int nType, const char* title,
                                   bool bPoleLine, int nMaxPoles) {
  if (!DescribeCylinderRing(pMagnet, nType, title, bPoleLine)) {
    // Zero counts make Draw ask for no indices.
    AllocateMesh(0, 0);
    return false;
  }
  // A pole count below 1 or far beyond what the dialogs accept (only a damaged file could
  // hold one; its mesh would need gigabytes) builds no mesh.
  const int p = (m_nPoles > 0 && m_nPoles <= nMaxPoles) ? m_nPoles : 0;
  const auto up = static_cast<std::uint32_t>(p);
  AllocateMesh(kRingVerticesPerPole * up, kRingTrianglesPerPole * up);
  // This return is needed because AppendCylinderRing reads the raw m_nPoles: a refused count of
  // 5000 would otherwise write into the empty arrays and throw. The result is still true, since
  // the description is valid and callers may extend it.
  if (p == 0) return true;
  AppendCylinderRing(-m_fHeight / 2.0f, m_fHeight / 2.0f, pMagnet->m_dRemanence < 0.0 ? -1 : 1,
                     RingPoles::kOnMantles);
  return true;
}

// All six material pointers are dereferenced, so none may be null. The normals are fixed per face,
// which makes them point outwards only while lo is below hi on each axis.
void CMagKoerpX::AppendBox(const float lo[3], const float hi[3], const Material* faces[6]) {
  const float xm = lo[0], xp = hi[0], yl = lo[1], yh = hi[1], zm = lo[2], zp = hi[2];
  const struct {
    float n[3];
    float p[4][3];
  } quads[6] = {
      {{0, 0, -1}, {{xm, yl, zm}, {xm, yh, zm}, {xp, yh, zm}, {xp, yl, zm}}},
      {{1, 0, 0}, {{xp, yl, zm}, {xp, yh, zm}, {xp, yh, zp}, {xp, yl, zp}}},
      {{0, 0, 1}, {{xp, yl, zp}, {xp, yh, zp}, {xm, yh, zp}, {xm, yl, zp}}},
      {{-1, 0, 0}, {{xm, yl, zp}, {xm, yh, zp}, {xm, yh, zm}, {xm, yl, zm}}},
      {{0, -1, 0}, {{xm, yl, zm}, {xm, yl, zp}, {xp, yl, zp}, {xp, yl, zm}}},
      {{0, 1, 0}, {{xm, yh, zm}, {xm, yh, zp}, {xp, yh, zp}, {xp, yh, zm}}},
  };
  for (int f = 0; f < 6; ++f)
    AppendQuad(quads[f].p, quads[f].n[0], quads[f].n[1], quads[f].n[2], *faces[f]);
}

void CMagKoerpX::AppendPlateSlab(float yl, float yh, float w) {
  const float lo[3] = {-w / 2.0f, yl, -w / 2.0f}, hi[3] = {w / 2.0f, yh, w / 2.0f};
  const Material* iron[6] = {&kIronMaterial, &kIronMaterial, &kIronMaterial,
                             &kIronMaterial, &kIronMaterial, &kIronMaterial};
  AppendBox(lo, hi, iron);
}

void CMagKoerpX::AppendRingPlate(float h, float dp, bool bBottom) {
  // With an outer radius of 10, a distance of 5 gives a side of 40 and a distance of 10 already
  // gives 80.
  const float w = m_fOuterRadius > dp ? 4.0f * m_fOuterRadius : 8.0f * m_fOuterRadius;
  // For h = 8 and dp = 1 the thickness is 2: the top slab spans 5 to 7, the bottom slab -7 to -5.
  const float thickness = h / 4.0f;
  if (bBottom)
    AppendPlateSlab(-h / 2.0f - dp - thickness, -h / 2.0f - dp, w);
  else
    AppendPlateSlab(h / 2.0f + dp, h / 2.0f + dp + thickness, w);
}

void CMagKoerpX::BuildMachineSection(const CMagnet* pMagnet, int nType, const char* title) {
  MachineParams c;
  // On failure the mesh is emptied but the members and the description keep their former values.
  if (!pMagnet || !GetMachineParams(pMagnet, nType, c)) {
    AllocateMesh(0, 0);
    return;
  }
  m_nPoles = pMagnet->m_nPoles;
  m_fRemanence = static_cast<float>(pMagnet->m_dRemanence);
  m_nPathType = pMagnet->m_nPathType;
  const float rm = static_cast<float>(c.dMagnetRadius);
  const float rr = static_cast<float>(c.dRotorRadius);
  const float ra = static_cast<float>(c.dArmatureRadius);
  const float f = static_cast<float>(c.dFillingFactor);

  std::stringstream text;
  text << title << "\n";
  text << "Open magnet radius (mm): " << rm << "\n";
  text << "Rotor radius (mm): " << rr << "\n";
  text << "Armature radius (mm): " << ra << "\n";
  text << "Remanence (T): " << m_fRemanence << "\n";
  text << "Number of poles: " << m_nPoles << "\n";
  text << "Filling factor:" << f << "\n";
  text << "\n";
  if (m_nPathType == 1) {
    text << "Path system: Cylindric \n";
    text << "Path radius (mm): " << static_cast<float>(c.dMeasRadius) << "\n";
  } else {
    text << "Path system: Linear \n";
    text << "Start x (mm): " << static_cast<float>(c.dStartX) << "\n";
    text << "Start y (mm): " << static_cast<float>(c.dStartY) << "\n";
    text << "End x (mm): " << static_cast<float>(c.dEndX) << "\n";
    text << "End y (mm): " << static_cast<float>(c.dEndY) << "\n";
  }
  m_strDescription = text.str();

  // Clamping before the cast matters: a negative count turned unsigned would become a huge sector
  // number. The disc and the ring are still drawn with no sectors.
  const std::uint32_t nSectors = m_nPoles > 0 ? static_cast<std::uint32_t>(m_nPoles) : 0u;
  // Four poles give 6 x 96 = 576 quads, hence 2304 vertices and 1152 triangles, and the three
  // loops below fill them completely.
  AllocateMesh((nSectors + 2) * 4 * kSectionSteps, (nSectors + 2) * 2 * kSectionSteps);
  // Inner rotor (armature outside the rotor body): magnets Rr..Rm, the rotor body as the disc,
  // the armature as the ring; else magnets Rm..Rr, the armature inside, the rotor body outside.
  const bool bInner = ra > rr;
  // Example: magnet radius 30, rotor 25 and armature 35 put the sectors at 25 to 30, the disc out
  // to 25 and the iron ring from 35 to 52.5.
  const float rIn = bInner ? rr : rm, rOut = bInner ? rm : rr;
  const float rDisc = bInner ? rr : ra, rRing = bInner ? ra : rr;
  // Takes the corners as radius and angle pairs and places them in the plane y = 0, so the whole
  // section is flat and faces +y.
  auto quad = [&](const float r[4], const float t[4], const Material& mat) {
    float p[4][3];
    for (int i = 0; i < 4; ++i) {
      p[i][0] = r[i] * static_cast<float>(std::cos(static_cast<double>(t[i])));
      p[i][1] = 0.0f;
      p[i][2] = r[i] * static_cast<float>(std::sin(static_cast<double>(t[i])));
    }
    AppendQuad(p, 0.0f, 1.0f, 0.0f, mat);
  };
  const float pi = 3.1415927f;
  // With a pole count of zero this quotient is of no use, but the sector loop that needs it does
  // not run.
  const float pitch = 360.0f / static_cast<float>(m_nPoles) * pi / 180.0f;
  // Half of the unfilled share goes to each end of the pitch. Four poles and a factor of 0.8 leave
  // about 0.157 radians at both ends, so the sector covers 80 percent and stays centred.
  const float gap = (1.0f - f) * pitch * 0.5f;
  int sign = pMagnet->m_dRemanence < 0.0 ? -1 : 1;
  for (std::uint32_t k = 0; k < nSectors; ++k) {
    const float a = static_cast<float>(k) * pitch + gap;
    const float b = static_cast<float>(k + 1) * pitch - gap;
    const float d = (b - a) / kSectionSteps;
    // Flipped before the colour is chosen, so a positive remanence gives sector 0 the first pole
    // colour.
    sign = -sign;
    const Material& mat = sign == -1 ? kSectionFirstPole : kSectionSecondPole;
    for (int j = 0; j < kSectionSteps; ++j) {
      const float t0 = static_cast<float>(j) * d + a, t1 = static_cast<float>(j + 1) * d + a;
      const float r[4] = {rIn, rIn, rOut, rOut};
      const float t[4] = {t0, t1, t1, t0};
      quad(r, t, mat);
    }
  }
  const float step = 0.06544985f;  // 2 pi / 96
  for (int j = 0; j < kSectionSteps; ++j) {
    const float t0 = static_cast<float>(j) * step, t1 = static_cast<float>(j + 1) * step;
    // Two corners on the centre: a triangle fan.
    const float r[4] = {0.0f, 0.0f, rDisc, rDisc};
    // Corners 0 and 1 coincide, so the quad's first triangle is empty and the second, through
    // corners 2, 3 and 0, draws the wedge.
    const float t[4] = {t0, t0, t1, t0};
    quad(r, t, kIronMaterial);
  }
  for (int j = 0; j < kSectionSteps; ++j) {
    const float t0 = static_cast<float>(j) * step, t1 = static_cast<float>(j + 1) * step;
    // The iron ring has no outer radius among the parameters, so it is drawn at one and a half
    // times its inner radius.
    const float r[4] = {rRing, rRing, 1.5f * rRing, 1.5f * rRing};
    const float t[4] = {t0, t1, t1, t0};
    quad(r, t, kIronMaterial);
  }
}
