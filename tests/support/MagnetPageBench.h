// Helpers for the magnet page tests: a document and a page view without windows, a computed
// circumferentially multipolar cylinder on either path, and the page view's screen and print
// layout values.
#pragma once

#include <functional>
#include <memory>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "support/CylinderTestSupport.h"
#include "view2d/CQuelix2EView.h"

// The layout the page view passes: screen (zoom 0.9 on a 300 mm screen, maximised) or an A4
// printer page.
struct MagnetPageLayout {
  int nPageWidth = 0, nPageHeight = 0;
  int nLeft = 0, nRight = 0, nTop = 0, nBottom = 0, nLineHeight = 0;
  int nGraphWidth = 0, nGraphHeight = 0, nGraphX = 0, nGraphY = 0;

  static MagnetPageLayout Screen();
  static MagnetPageLayout Print();
  static MagnetPageLayout For(bool bPrint) { return bPrint ? Print() : Screen(); }
};

// A document with a page view, both active while the object lives.
class MagnetPageBench {
 public:
  MagnetPageBench();
  ~MagnetPageBench();
  MagnetPageBench(const MagnetPageBench&) = delete;
  MagnetPageBench& operator=(const MagnetPageBench&) = delete;

  CQuelix2EDoc& Doc() { return m_doc; }
  CQuelix2EView& View() { return m_view; }

  // A cylinder Ri 5, Ro 10, h 10 mm, Br 1.2 T with p poles: on the circular path (radius
  // 12 mm, height 1 mm, N points per pole) or on the straight path from (-20, 12, 1) to
  // (20, 12, 1) with N intervals. Results are reset for the path and result coordinates, and
  // computed when bCompute. The document's path settings follow; it owns the magnet.
  CMuZyl& MakeMagnet(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints,
                     bool bCompute = true);
  // The same cylinder as a magnet of any cylinder class; `prepare` adds the type's own values
  // before the results are reset and computed.
  template <class Magnet>
  Magnet& MakeCylinder(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints,
                       bool bCompute = true, const std::function<void(Magnet&)>& prepare = {}) {
    Magnet& m = PutCylinder<Magnet>(m_doc, ReferenceCylinder(bLinear, nPoles, nPoints));
    if (prepare) prepare(m);
    PrepareAndCompute(bLinear, nResultCsys, nPoles, nPoints, bCompute);
    return m;
  }
  // A magnet of a class that is no cylinder, its values all from `prepare` (both paths' values:
  // the reset keeps those of the document's path); reset and computed as above.
  template <class Magnet>
  Magnet& MakeOther(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints, bool bCompute,
                    const std::function<void(Magnet&)>& prepare) {
    auto* m = new Magnet;
    m->m_nPoles = nPoles;
    m->m_nPoints = nPoints;
    if (prepare) prepare(*m);
    Put(m, Magnet::kTypeCode);
    PrepareAndCompute(bLinear, nResultCsys, nPoles, nPoints, bCompute);
    return *m;
  }
  // A default-constructed magnet of the registered type nCode with p poles and N points, its
  // results reset for the path in Cartesian results (not computed): arrays of the type's own
  // sizes for the layout of its pages.
  CMagnet& MakeOfType(int nCode, bool bLinear, int nPoles, unsigned nPoints);
  CMuZyl& Magnet() { return *m_pMagnet; }

 private:
  static CylinderValues ReferenceCylinder(bool bLinear, int nPoles, unsigned nPoints);
  // The document takes the magnet m of type nCode in place of its own.
  void Put(CMagnet* m, int nCode);
  // The document's path settings for the cylinder just put, its results reset and computed.
  void PrepareAndCompute(bool bLinear, int nResultCsys, int nPoles, unsigned nPoints,
                         bool bCompute);

  CQuelix2EDoc m_doc{CQuelix2EDoc::NoPersonalData{}};
  CQuelix2EView m_view;
  CMuZyl* m_pMagnet = nullptr;
  std::unique_ptr<ScopedActiveDocument> m_activeDoc;
  std::unique_ptr<ScopedActiveOutputView> m_activeView;
};

// A coordinate as the pages truncate it to device units.
inline int Tr(double v) { return static_cast<int>(v); }
