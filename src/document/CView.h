// CView: the plain-C++ base of the document's views (the page view and the 3D view).
//
// A view belongs to at most one document; CDocument::AddView attaches it and sets
// m_pDocument. The document tells its views of changes through OnUpdate (UpdateAllViews).
// Widgets that show a view hold it (or derive from it) in the app and view3d layers.
#pragma once

class CDocument;
class CQuelix2EDoc;

class CView {
 public:
  CView() = default;
  // Detaches the view from its document.
  virtual ~CView();

  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;

  // The document the view shows; NULL before it is attached.
  CQuelix2EDoc* GetDocument() const;
  CDocument* GetBaseDocument() const { return m_pDocument; }

  // Called once after the view is attached to its document, and after every New and Open.
  // The base calls OnUpdate(NULL, 0, NULL).
  virtual void OnInitialUpdate();
  // Called by CDocument::UpdateAllViews for every view except pSender. lHint and pHint are
  // the caller's (0 and NULL throughout the system).
  virtual void OnUpdate(CView* pSender, long lHint, void* pHint);

  // The document's settings a view may keep a copy of, and what the input commands ask of it.
  enum class DocumentChange {
    kPathType,        // m_nPathType changed
    kResultCsys,      // m_nResultCsys changed
    kAccuracy,        // m_dAccuracy changed
    kForceDivisions,  // m_nForceDivR and m_nForceDivPhi changed
    kMagnetInput,     // a magnet's input was accepted: show the parameter page
    // "Path type" changed the path and asks for the magnet's new one: until the switch ends a
    // view keeps the settings it fits to the path as they were, fitting them to the states on
    // the way only to draw them, and gives the document none of those.
    kPathSwitch,
    // The switch has ended (its magnet input accepted, or cancelled and the previous path
    // back): the settings as they were before it, to be fitted to the path it left.
    kPathSwitchEnds,
  };
  // Called by the document after the change, before UpdateAllViews; the base does nothing.
  virtual void OnDocumentChange(DocumentChange change);

 private:
  friend class CDocument;
  CDocument* m_pDocument = nullptr;
};
