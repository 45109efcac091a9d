/*
 * Builds the two sets of page measures and puts test magnets into a document that has one view
 * attached. The Make functions follow one path: the magnet goes into the document, the path
 * settings are written around it, its results are reset, and the field is computed if asked. That
 * order matters, because the reset and the computation work on whatever magnet and path the
 * document holds at that moment.
 */
#include "support/MagnetPageBench.h"

#include "magnets/Registry.h"

MagnetPageLayout MagnetPageLayout::Screen() {
  // The page view's screen layout for a 300 mm screen, zoom 0.9, maximised window.
  MagnetPageLayout l;
  // Gives 1890 high and, times 1.7, 3213 wide. Heights run downwards as negative numbers, and the
  // integer divisions cut towards zero, so nTop is -9450 / 1000 = -9.
  l.nPageHeight = static_cast<int>(300 * 10 * 0.7 * 1.0 * 0.9);
  l.nPageWidth = static_cast<int>(l.nPageHeight * 1.7);
  const int W = l.nPageWidth, H = l.nPageHeight;
  l.nLeft = W / 40;
  l.nRight = W * 975 / 1000;
  l.nTop = -5 * H / 1000;
  l.nBottom = -975 * H / 1000;
  l.nLineHeight = static_cast<int>(H * 25.0 / 1000.0);
  l.nGraphHeight = static_cast<int>(H * 0.8);
  l.nGraphWidth = static_cast<int>(l.nGraphHeight * 1.7);
  l.nGraphX = static_cast<int>(l.nGraphWidth * 12.5 / 100.0);
  l.nGraphY = l.nTop - static_cast<int>(l.nGraphHeight * 0.97);
  return l;
}

MagnetPageLayout MagnetPageLayout::Print() {
  // A4 portrait, 210 x 297 mm.
  MagnetPageLayout l;
  // Tenths of a millimetre, so nTop = -148, the graph is 1336 high and nGraphY = -1484.
  l.nPageWidth = 2100;
  l.nPageHeight = 2970;
  const int W = l.nPageWidth, H = l.nPageHeight;
  l.nLeft = 3 * W / 40;
  l.nRight = 95 * W / 100;
  l.nTop = -50 * H / 1000;
  l.nBottom = -975 * H / 1000;
  l.nLineHeight = 15 * H / 1000;
  l.nGraphWidth = static_cast<int>(W * 0.9);
  l.nGraphHeight = static_cast<int>(H * 0.45);
  l.nGraphX = l.nGraphWidth * 15 / 100;
  l.nGraphY = l.nTop - l.nGraphHeight;
  return l;
}

MagnetPageBench::MagnetPageBench() {
  m_doc.AddView(&m_view);
  m_activeDoc = std::make_unique<ScopedActiveDocument>(&m_doc);
  m_activeView = std::make_unique<ScopedActiveOutputView>(&m_view);
}

MagnetPageBench::~MagnetPageBench() {
  // Both scopes were given pointers to members, so they end before the view is detached.
  m_activeView.reset();
  m_activeDoc.reset();
  m_doc.RemoveView(&m_view);
}

CylinderValues MagnetPageBench::ReferenceCylinder(bool bLinear, int nPoles, unsigned nPoints) {
  CylinderValues v{.dRemanence = 1.2,
                   .dInnerRadius = 5.0,
                   .dOuterRadius = 10.0,
                   .dHeight = 10.0,
                   .nPoles = nPoles,
                   .nPoints = nPoints,
                   .strDescription = "Reference cylinder for the page tests."};
  // Either path passes 2 mm outside the outer radius at its closest; the other path's values keep
  // their defaults.
  if (bLinear) {
    v.dStartX = -20.0, v.dStartY = 12.0, v.dStartZ = 1.0;
    v.dEndX = 20.0, v.dEndY = 12.0, v.dEndZ = 1.0;
  } else {
    v.dMeasRadius = 12.0, v.dMeasHeight = 1.0;
  }
  return v;
}

void MagnetPageBench::PrepareAndCompute(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints,
                                        bool bCompute) {
  m_doc.m_nPathType = bLinear ? 0 : 1;
  m_doc.m_nResultCsys = nResultCsys;
  // On the circle nPoints counts per pole: 4 poles with 10 points give 40.
  m_doc.m_nPathPoints = bLinear ? nPoints : nPoints * static_cast<unsigned>(nPoles);
  m_doc.m_dAccuracy = 1e-4;
  m_doc.m_strFilePath = FilePath("/home/engineer/cylinder.qlx");
  m_doc.m_strFileDate = "Saturday, December, 12, 2026";
  m_doc.m_pMagnet->ResetResults();
  if (bCompute) ComputeOnDocumentPath(m_doc);
}

void MagnetPageBench::Put(CMagnet* m, int nCode) {
  // The old magnet dies here, so references to it from earlier calls become invalid; m must be a
  // different heap object.
  delete m_doc.m_pMagnet;
  m_doc.m_pMagnet = m;
  m_doc.m_nMagnetType = nCode;
}

CMagnet& MagnetPageBench::MakeOfType(int nCode, bool bLinear, int nPoles, unsigned nPoints) {
  CMagnet* m = CreateMagnetOfType(nCode);
  // Set before the reset in PrepareAndCompute, which works with these counts.
  m->m_nPoles = nPoles;
  m->m_nPoints = nPoints;
  Put(m, nCode);
  PrepareAndCompute(bLinear, 0, nPoles, nPoints, false);
  return *m;
}

CMuZyl& MagnetPageBench::MakeMagnet(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints,
                                    bool bCompute) {
  m_pMagnet = &MakeCylinder<CMuZyl>(bLinear, nResultCsys, nPoles, nPoints, bCompute);
  return *m_pMagnet;
}
