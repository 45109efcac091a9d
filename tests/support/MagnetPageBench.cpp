#include "support/MagnetPageBench.h"

MagnetPageLayout MagnetPageLayout::Screen() {
  // The page view's screen layout for a 300 mm screen, zoom 0.9, maximised window.
  MagnetPageLayout l;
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
  m_activeView.reset();
  m_activeDoc.reset();
  m_doc.RemoveView(&m_view);
}

CMuZyl& MagnetPageBench::MakeMagnet(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints,
                                    bool bCompute) {
  auto* m = new CMuZyl;
  m->m_dInnerRadius = 5.0;
  m->m_dOuterRadius = 10.0;
  m->m_dHeight = 10.0;
  m->m_dRemanence = 1.2;
  m->m_nPoles = nPoles;
  m->m_nPoints = nPoints;
  m->m_strDescription = "Reference cylinder for the page tests.";
  if (bLinear) {
    m->m_dStartX = -20.0;
    m->m_dStartY = 12.0;
    m->m_dStartZ = 1.0;
    m->m_dEndX = 20.0;
    m->m_dEndY = 12.0;
    m->m_dEndZ = 1.0;
  } else {
    m->m_dMeasRadius = 12.0;
    m->m_dMeasHeight = 1.0;
  }
  delete m_doc.m_pMagnet;
  m_doc.m_pMagnet = m;
  m_doc.m_nMagnetType = CMuZyl::kTypeCode;
  m_doc.m_nPathType = bLinear ? 0 : 1;
  m_doc.m_nResultCsys = nResultCsys;
  m_doc.m_nPathPoints = bLinear ? nPoints : nPoints * static_cast<unsigned>(nPoles);
  m_doc.m_dAccuracy = 1e-4;
  m_doc.m_strFilePath = "/home/engineer/cylinder.qlx";
  m_doc.m_strFileDate = "Saturday, December, 12, 2026";
  m->ResetResults();
  if (bCompute) {
    m_doc.m_bIdle = 0;
    if (bLinear)
      m->ComputeLinear();
    else
      m->ComputeCircular();
    m_doc.m_bIdle = 1;
  }
  m_pMagnet = m;
  return *m;
}
