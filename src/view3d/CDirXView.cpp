#include "view3d/CDirXView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLShaderProgram>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

#include "document/CCmdUI.h"
#include "document/CQuelix2EDoc.h"
#include "platform/Cp1252.h"
#include "platform/MessageBox.h"
#include "view2d/CZoomDlg.h"
#include "view3d/CCoordSysX.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/CPathX.h"
#include "view3d/EffectFile.h"

namespace {

constexpr const char* kEffectMissingText =
    "The FX file cannot be located.  Please run this executable from the directory that "
    "contains the FX file.";

// The vertex elements of the input layout: semantic, float count, byte offset.
struct VertexElement {
  const char* semantic;
  int components;
  int offset;
};
constexpr VertexElement kVertexElements[4] = {
    {"POSITION", 3, 0}, {"NORMAL", 3, 12}, {"DIFFUSE", 4, 24}, {"SPECULAR", 4, 40}};

std::vector<CDirXView*>& Instances() {
  static std::vector<CDirXView*> views;
  return views;
}

std::string& EffectFolderOverride() {
  static std::string folder;
  return folder;
}

void ShowError(const CMessageText& text) {
  AfxMessageBoxWithCaption(text, "Error", MB_OK | MB_ICONERROR);
}

// Ends the program the ordinary way: the application's quit request, which a running
// computation's message pump notices (the run then keeps nothing partial) and which closes
// the main window as a close would (a computation is cancelled first).
void Quit() { QCoreApplication::quit(); }

// The same once the current event is done: a failure found while the OpenGL canvas is being
// set up is reported after it, not from a message loop nested inside the set-up. bQuit: the
// program ends once the message is confirmed.
void ShowErrorLater(QObject* context, const CMessageText& text, bool bQuit = false) {
  QTimer::singleShot(0, context, [text, bQuit] {
    ShowError(text);
    if (bQuit) Quit();
  });
}

// clang-format off
void PostQuit() { QTimer::singleShot(0, QCoreApplication::instance(), [] { Quit(); }); }

// clang-format on
}  // namespace

// The SceneDevice on the widget's OpenGL 3.3 core context. Buffers are GL buffer objects;
// a draw binds one shared vertex array object and points the layout's attributes at the
// vertex buffer.
class CDirXView::GlDevice : public SceneDevice {
 public:
  class Buffer : public SceneBuffer {
   public:
    Buffer(QOpenGLFunctions_3_3_Core* f, GLuint id, std::size_t count)
        : m_f(f), m_id(id), m_count(count) {}
    ~Buffer() override {
      // Deleted with the context current (the view makes it so); otherwise the context's
      // own end frees it.
      if (QOpenGLContext::currentContext()) m_f->glDeleteBuffers(1, &m_id);
    }
    QOpenGLFunctions_3_3_Core* m_f;
    GLuint m_id;
    std::size_t m_count;
  };

  GlDevice(QOpenGLFunctions_3_3_Core* f, const int* layout) : m_f(f), m_layout(layout) {
    m_f->glGenVertexArrays(1, &m_vao);
  }
  ~GlDevice() override {
    if (QOpenGLContext::currentContext()) m_f->glDeleteVertexArrays(1, &m_vao);
  }

  SceneBuffer* CreateVertexBuffer(const Vertex* pData, std::size_t count) override {
    return Create(GL_ARRAY_BUFFER, pData, count * sizeof(Vertex), count);
  }
  SceneBuffer* CreateIndexBuffer(const std::uint32_t* pData, std::size_t count) override {
    return Create(GL_ELEMENT_ARRAY_BUFFER, pData, count * sizeof(std::uint32_t), count);
  }

  void DrawIndexed(SceneBuffer* pVertices, SceneBuffer* pIndices, std::uint32_t nIndices) override {
    auto* vb = static_cast<Buffer*>(pVertices);
    auto* ib = static_cast<Buffer*>(pIndices);
    // Never read beyond the index buffer.
    const std::size_t n = std::min<std::size_t>(nIndices, ib->m_count);
    m_f->glBindVertexArray(m_vao);
    m_f->glBindBuffer(GL_ARRAY_BUFFER, vb->m_id);
    for (int k = 0; k < 4; ++k) {
      const int loc = m_layout[k];
      if (loc < 0) continue;
      m_f->glEnableVertexAttribArray(static_cast<GLuint>(loc));
      m_f->glVertexAttribPointer(
          static_cast<GLuint>(loc), kVertexElements[k].components, GL_FLOAT, GL_FALSE,
          sizeof(Vertex),
          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(kVertexElements[k].offset)));
    }
    m_f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->m_id);
    m_f->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT, nullptr);
    m_f->glBindVertexArray(0);
  }

 private:
  SceneBuffer* Create(GLenum target, const void* data, std::size_t bytes, std::size_t count) {
    GLuint id = 0;
    m_f->glGenBuffers(1, &id);
    if (id == 0) return nullptr;
    m_f->glBindVertexArray(0);
    m_f->glBindBuffer(target, id);
    m_f->glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    m_f->glBindBuffer(target, 0);
    return new Buffer(m_f, id, count);
  }

  QOpenGLFunctions_3_3_Core* m_f;
  const int* m_layout;
  GLuint m_vao = 0;
};

// The OpenGL child that fills the view: its GL calls go to the view; mouse and wheel events
// it leaves to the view (they propagate to the parent).
class CDirXView::Canvas : public QOpenGLWidget {
 public:
  explicit Canvas(CDirXView& view) : QOpenGLWidget(&view), m_view(view) {
    QSurfaceFormat fmt = format();
    fmt.setVersion(3, 3);
    fmt.setProfile(QSurfaceFormat::CoreProfile);
    fmt.setDepthBufferSize(24);
    fmt.setStencilBufferSize(8);
    setFormat(fmt);
    // The frame stays when a repaint draws nothing (during a computation).
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    setMouseTracking(true);
  }

 protected:
  void initializeGL() override { m_view.initializeGL(); }
  void resizeGL(int w, int h) override { m_view.resizeGL(w, h); }
  void paintGL() override { m_view.paintGL(); }

 private:
  CDirXView& m_view;
};

CDirXView::CDirXView(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
    m_pCanvas = new Canvas(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pCanvas);
  }
  // "Zoom Factor": the zoom dialog, without a parent window.
  m_zoomPrompt = [](double percent) -> std::optional<double> {
    CZoomDlg dlg;
    dlg.m_dZoom = percent;
    if (dlg.DoModal() != IDOK) return std::nullopt;
    return dlg.m_dZoom;
  };
  Instances().push_back(this);
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

QOpenGLContext* CDirXView::context() const { return m_pCanvas ? m_pCanvas->context() : nullptr; }

void CDirXView::RequestFrame() {
  if (m_pCanvas) m_pCanvas->update();
}

QImage CDirXView::GrabFrame() { return m_pCanvas ? m_pCanvas->grabFramebuffer() : QImage(); }

void CDirXView::paintEvent(QPaintEvent* /*e*/) {
  // A repaint of the view (the application's idle repaint) is a new frame of the canvas.
  if (m_pCanvas) {
    m_pCanvas->update();
    return;
  }
  // Without a canvas: the empty background.
  QPainter p(this);
  p.fillRect(rect(), QColor::fromRgbF(0.9f, 0.9f, 0.9f));
}

CDirXView::~CDirXView() {
  auto& views = Instances();
  views.erase(std::remove(views.begin(), views.end(), this), views.end());
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  // The canvas (a child) outlives this destructor: its context must not call back.
  if (QOpenGLContext* ctx = context()) disconnect(ctx, nullptr, this, nullptr);
  ReleaseDevice();
}

void CDirXView::ReleaseDevice() {
  const bool bCurrent = context() && context()->isValid();
  if (bCurrent) m_pCanvas->makeCurrent();
  DeleteSceneObjects();
  delete m_pEffect;
  m_pEffect = nullptr;
  if (m_lightBuffer != 0 && bCurrent) {
    if (auto* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context())) {
      f->glDeleteBuffers(1, &m_lightBuffer);
    }
  }
  m_lightBuffer = 0;
  m_glDevice.reset();
  m_pDevice = nullptr;
  m_bFrameStale = true;
  if (bCurrent) m_pCanvas->doneCurrent();
}

CDirXView* CDirXView::GetActiveDirXView() {
  for (CDirXView* v : Instances()) {
    if (v->isVisible()) return v;
  }
  return nullptr;
}

void CDirXView::SetEffectFolder(const std::string& folder) { EffectFolderOverride() = folder; }

void CDirXView::OnInitialUpdate() {
  CView::OnInitialUpdate();  // runs OnUpdate, hence setup once the device exists
}

void CDirXView::OnUpdate(CView* /*pSender*/, long /*lHint*/, void* /*pHint*/) {
  if (!m_pDevice) {
    // The scene is built when the GL device comes up; the commands already follow the type.
    if (const CQuelix2EDoc* pDoc = GetDocument()) m_nSceneType = pDoc->m_nMagnetType;
    return;
  }
  m_pCanvas->makeCurrent();
  const bool ok = setup();
  m_pCanvas->doneCurrent();
  if (!ok) {
    ShowError("setup() - Failed");
    PostQuit();
  }
  RequestFrame();
}

float& CDirXView::DocZoom() {
  CQuelix2EDoc* pDoc = GetDocument();
  return pDoc ? pDoc->m_fZoom3D : m_fNoDocZoom;
}

float CDirXView::Zoom() const {
  const CQuelix2EDoc* pDoc = GetDocument();
  return pDoc ? pDoc->m_fZoom3D : m_fNoDocZoom;
}

bool CDirXView::setup() {
  if (!m_pDevice) return true;
  CQuelix2EDoc* pDoc = GetDocument();
  const CMagnet* pMagnet = pDoc ? pDoc->m_pMagnet : nullptr;
  const int nType = pDoc ? pDoc->m_nMagnetType : 0;
  SetupScene(m_pDevice, pMagnet, nType, DocZoom(), width(), height());
  m_bFrameStale = true;
  return true;
}

bool CDirXView::initD3D() {
  QOpenGLContext* ctx = context();
  if (!ctx || !ctx->isValid()) return false;
  const QSurfaceFormat fmt = ctx->format();
  if (fmt.majorVersion() < 3 || (fmt.majorVersion() == 3 && fmt.minorVersion() < 3)) return false;
  auto* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(ctx);
  if (!f) return false;
  m_glDevice = std::make_unique<GlDevice>(f, m_inputLayout);
  // A new top-level window brings a new context: free the old objects while it still exists.
  connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &CDirXView::ReleaseDevice,
          Qt::UniqueConnection);
  f->glGenBuffers(1, &m_lightBuffer);
  f->glBindBuffer(GL_UNIFORM_BUFFER, m_lightBuffer);
  f->glBufferData(GL_UNIFORM_BUFFER, 112, nullptr, GL_DYNAMIC_DRAW);  // 100 bytes, std140-padded
  f->glBindBuffer(GL_UNIFORM_BUFFER, 0);
  LoadEffect();
  m_pDevice = m_glDevice.get();
  return true;
}

void CDirXView::LoadEffect() {
  delete m_pEffect;
  m_pEffect = nullptr;
  for (int& loc : m_inputLayout) loc = -1;
  // The folder by its bytes, as the system names it (the toolkit holds the program's folder as
  // text); the messages show it as a name.
  const FilePath folder(
      EffectFolderOverride().empty()
          ? QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()
          : EffectFolderOverride());
  const FilePath path = folder.Joined(FilePath(kEffectFileName));
  const CMessageText name = CMessageText::Name(path);

  EffectFile file;
  std::string error;
  CMessageText reason;
  const EffectTechnique* tech = nullptr;
  auto program = std::make_unique<QOpenGLShaderProgram>();
  if (!LoadEffectFile(path.Bytes(), file, error)) {
    reason = name + ": " + error;
  } else if (!(tech = file.FindTechnique(kTechniqueName))) {
    reason = name + " has no technique " + kTechniqueName;
  } else if (!program->addShaderFromSourceCode(
                 QOpenGLShader::Vertex, QString::fromStdString(tech->passes[0].vertexSource)) ||
             !program->addShaderFromSourceCode(
                 QOpenGLShader::Fragment, QString::fromStdString(tech->passes[0].fragmentSource)) ||
             !program->link()) {
    // The driver's log, a text the toolkit holds: its letters (UTF-8) whatever the locale.
    reason = name + " does not compile:\n" +
             CMessageText::Utf8Reason(program->log().trimmed().toStdString());
  }
  if (reason.Empty()) {
    for (int k = 0; k < 4; ++k)
      m_inputLayout[k] = program->attributeLocation(kVertexElements[k].semantic);
    m_pfxWVP = program->uniformLocation("gWVP");
    m_pfxWorld = program->uniformLocation("gWorld");
    m_pfxEyePos = program->uniformLocation("gEyePosW");
    m_pfxLightType = program->uniformLocation("gLightType");
    auto* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context());
    m_pfxLight = f->glGetUniformBlockIndex(program->programId(), "gLight");
    if (m_inputLayout[0] < 0 || m_pfxWVP < 0 || m_pfxLight == GL_INVALID_INDEX) {
      reason = name + ": technique " + kTechniqueName +
               " lacks the vertex input POSITION or the variable gWVP or gLight";
    }
  }
  if (!reason.Empty()) {
    m_strEffectError = reason.Utf8();
    for (int& loc : m_inputLayout) loc = -1;
    ShowErrorLater(this, CMessageText(kEffectMissingText) + "\n\n" + reason);
    return;
  }
  m_strEffectError.clear();
  m_pEffect = program.release();
}

void CDirXView::DeviceFailed() {
  if (m_bDeviceFailed) return;
  m_bDeviceFailed = true;
  ShowErrorLater(this, "initD3D() - Failed", true);
}

void CDirXView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (!m_pCanvas) return;
  // Qt makes the context when the canvas is first shown; when it could not (no OpenGL on
  // this display), initializeGL never runs, so look once the show has been processed.
  QTimer::singleShot(0, this, [this] {
    if (isVisible() && !m_pDevice && (!context() || !context()->isValid())) DeviceFailed();
  });
}

void CDirXView::initializeGL() {
  if (m_pDevice || m_bDeviceFailed) return;
  if (!initD3D()) {
    DeviceFailed();
    return;
  }
  if (!setup()) {
    ShowError("setup() - Failed");
    PostQuit();
  }
}

void CDirXView::resizeGL(int w, int h) {
  SetProjection(w, h);
  m_bFrameStale = true;  // a new framebuffer
}

void CDirXView::paintGL() {
  if (!m_pDevice) {
    if (!context()) return;
    auto* f = context()->functions();
    f->glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
    f->glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  CQuelix2EDoc* pDoc = GetDocument();
  if (pDoc && pDoc->m_bIdle == 0) {
    // The last frame stays during a computation; the frame asked for follows after it.
    m_bFrameDeferred = true;
    return;
  }
  m_bFrameDeferred = false;
  UpdateScene(DocZoom());
  ++m_nFramesDrawn;
  std::vector<float> signature = FrameSignature();
  if (!m_bFrameStale && signature == m_lastSignature) return;  // the screen shows it already
  DrawScene();
  ++m_nFramesRendered;
  m_lastSignature = std::move(signature);
  m_bFrameStale = false;
  // Something moved: the next frame shows whether it still moves (a held button keeps the
  // camera turning); once a frame equals the last, no further frame is drawn.
  RequestFrame();
}

void CDirXView::OnIdleAfterComputation() {
  if (m_bFrameDeferred && isVisible()) RequestFrame();
}

std::vector<float> CDirXView::FrameSignature() const {
  std::vector<float> s;
  s.reserve(80);
  for (const Matrix4* m : {&m_matWorld, &m_matPathWorld, &m_matView, &m_matProj}) {
    s.insert(s.end(), m->Data(), m->Data() + 16);
  }
  const Light& light = m_lights[std::clamp(m_nLightType, 0, 2)];
  const float* l = &light.position[0];
  s.insert(s.end(), l, l + sizeof(Light) / sizeof(float));
  s.insert(s.end(), {static_cast<float>(m_nLightType), m_vEyePos.x, m_vEyePos.y, m_vEyePos.z,
                     BodyBlendFactor(), AxesShown() ? 1.0f : 0.0f, ArrowsShown() ? 1.0f : 0.0f,
                     static_cast<float>(width()), static_cast<float>(height())});
  return s;
}

void CDirXView::DrawScene() {
  auto* f = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context());
  f->glClearColor(m_clearColor[0], m_clearColor[1], m_clearColor[2], m_clearColor[3]);
  f->glClearDepth(1.0);
  f->glClearStencil(0);
  f->glDepthMask(GL_TRUE);
  f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  f->glEnable(GL_DEPTH_TEST);
  f->glDepthFunc(GL_LESS);
  f->glEnable(GL_DEPTH_CLAMP);  // no depth clipping
  f->glDisable(GL_CULL_FACE);
  f->glDisable(GL_BLEND);
  f->glDisable(GL_SCISSOR_TEST);
  f->glDisable(GL_STENCIL_TEST);

  // Without the effect nothing of the scene can be drawn; the texts still are.
  if (m_pEffect && m_pEffect->bind()) {
    f->glUniform3f(m_pfxEyePos, m_vEyePos.x, m_vEyePos.y, m_vEyePos.z);
    f->glBindBuffer(GL_UNIFORM_BUFFER, m_lightBuffer);
    f->glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Light),
                       &m_lights[std::clamp(m_nLightType, 0, 2)]);
    f->glBindBuffer(GL_UNIFORM_BUFFER, 0);
    f->glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_lightBuffer);
    f->glUniformBlockBinding(m_pEffect->programId(), m_pfxLight, 0);
    f->glUniform1i(m_pfxLightType, m_nLightType);

    auto setTransforms = [&](const Matrix4& world) {
      m_matWVP = world * m_matView * m_matProj;
      f->glUniformMatrix4fv(m_pfxWVP, 1, GL_FALSE, m_matWVP.Data());
      f->glUniformMatrix4fv(m_pfxWorld, 1, GL_FALSE, world.Data());
    };
    if (m_pAxes && AxesShown()) {
      setTransforms(m_matWorld);
      m_pAxes->Draw();
    }
    if (m_pPath) {
      setTransforms(m_matPathWorld);
      m_pPath->Draw();
    }
    if (m_pArrows && ArrowsShown()) {
      setTransforms(m_matWorld);
      m_pArrows->Draw();
    }
    if (m_pBody) {
      setTransforms(m_matWorld);
      const float b = BodyBlendFactor();
      f->glEnable(GL_BLEND);
      f->glBlendColor(b, b, b, b);
      f->glBlendEquation(GL_FUNC_ADD);
      f->glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE, GL_ZERO);
      m_pBody->Draw();
      f->glDisable(GL_BLEND);
    }
    m_pEffect->release();
  }
  f->glDisable(GL_DEPTH_TEST);
  f->glDisable(GL_DEPTH_CLAMP);
  DrawTexts();
}

void CDirXView::DrawTexts() {
  const FrameTextLayout t = ComputeFrameTextLayout(width(), height());
  QPainter p(m_pCanvas);
  p.setRenderHint(QPainter::TextAntialiasing);
  auto font = [](int px) {
    QFont fnt(QStringLiteral("Arial"));
    fnt.setPixelSize(std::max(px, 1));
    fnt.setWeight(QFont::DemiBold);
    return fnt;
  };
  auto draw = [&](const CString& text, int x, int y, const QColor& c) {
    p.setPen(c);
    p.drawText(QRect(x, y, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
               Cp1252ToQString(text));
  };
  p.setFont(font(t.titleFontHeight));
  draw(m_strTitle, t.left, t.titleTop, QColor::fromRgbF(0.0f, 0.0f, 0.54f));
  p.setFont(font(t.textFontHeight));
  draw(m_strDescription, t.left, t.descriptionTop, Qt::black);
  draw(m_strXLabel, t.left, t.legendTop, Qt::red);
  draw(m_strYLabel, t.left + t.legendStep, t.legendTop, Qt::green);
  draw(m_strZLabel, t.left + 2 * t.legendStep, t.legendTop, Qt::blue);
  draw(m_strNorthLabel, t.left + 3 * t.legendStep, t.legendTop, Qt::red);
  draw(m_strSouthLabel, t.left + 4 * t.legendStep, t.legendTop, Qt::blue);
}

template <class F>
void CDirXView::CameraCommand(F f) {
  f();
  RequestFrame();
}

// clang-format off
void CDirXView::OnZoom200() { CameraCommand([&] { DirXScene::OnZoom200(DocZoom()); }); }
void CDirXView::OnZoom150() { CameraCommand([&] { DirXScene::OnZoom150(DocZoom()); }); }
void CDirXView::OnZoom125() { CameraCommand([&] { DirXScene::OnZoom125(DocZoom()); }); }
void CDirXView::OnZoom100() { CameraCommand([&] { DirXScene::OnZoom100(DocZoom()); }); }
void CDirXView::OnZoom75() { CameraCommand([&] { DirXScene::OnZoom75(DocZoom()); }); }
void CDirXView::OnZoom50() { CameraCommand([&] { DirXScene::OnZoom50(DocZoom()); }); }
void CDirXView::OnZoom25() { CameraCommand([&] { DirXScene::OnZoom25(DocZoom()); }); }
void CDirXView::OnZoomFactor() { CameraCommand([&] { DirXScene::OnZoomFactor(DocZoom()); }); }
void CDirXView::OnZoomPlus() { CameraCommand([&] { DirXScene::OnZoomPlus(DocZoom()); }); }
void CDirXView::OnZoomMinus() { CameraCommand([&] { DirXScene::OnZoomMinus(DocZoom()); }); }
void CDirXView::OnCoordinateSystem() { CameraCommand([&] { DirXScene::OnCoordinateSystem(); }); }
void CDirXView::OnTransparency() { CameraCommand([&] { DirXScene::OnTransparency(); }); }
void CDirXView::OnArrows() { CameraCommand([&] { DirXScene::OnArrows(); }); }
void CDirXView::OnDefault3D() {
  // clang-format on
  CameraCommand([&] {
    CQuelix2EDoc* pDoc = GetDocument();
    DirXScene::OnDefault3D(pDoc ? pDoc->m_pMagnet : nullptr, pDoc ? pDoc->m_nMagnetType : 0,
                           DocZoom());
  });
}

void CDirXView::OnUpdateArrows(CCmdUI* pCmdUI) { pCmdUI->Enable(ArrowsEnabled() ? TRUE : FALSE); }

void CDirXView::UpdateKeys(Qt::KeyboardModifiers mods) {
  m_keys.shift = (mods & Qt::ShiftModifier) != 0;
}

void CDirXView::mouseMoveEvent(QMouseEvent* e) {
  OnMouseMove();
  const QPoint pos = e->position().toPoint();
  if (m_bHaveLastMousePos)
    FeedMouseMotion(pos.x() - m_lastMousePos.x(), pos.y() - m_lastMousePos.y(), 0);
  m_lastMousePos = pos;
  m_bHaveLastMousePos = true;
  SetMouseButtons(e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton);
  UpdateKeys(e->modifiers());
  RequestFrame();
}

void CDirXView::mousePressEvent(QMouseEvent* e) {
  OnMouseMove();
  m_lastMousePos = e->position().toPoint();
  m_bHaveLastMousePos = true;
  SetMouseButtons(e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton);
  UpdateKeys(e->modifiers());
  RequestFrame();
}

void CDirXView::mouseReleaseEvent(QMouseEvent* e) {
  SetMouseButtons(e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton);
  RequestFrame();
}

void CDirXView::wheelEvent(QWheelEvent* e) {
  OnMouseMove();
  FeedMouseMotion(0, 0, e->angleDelta().y());
  UpdateKeys(e->modifiers());
  e->accept();
  RequestFrame();
}

void CDirXView::leaveEvent(QEvent* e) {
  OnMouseLeave();
  m_bHaveLastMousePos = false;
  QWidget::leaveEvent(e);
}

bool CDirXView::eventFilter(QObject* watched, QEvent* e) {
  // The camera reads SHIFT and the keys 1, 2, 3 of the main row whichever window has the
  // keyboard, so key state is followed application-wide.
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (!k->isAutoRepeat()) {
      const bool down = e->type() == QEvent::KeyPress;
      const bool keypad = (k->modifiers() & Qt::KeypadModifier) != 0;
      bool changed = true;
      switch (k->key()) {
        case Qt::Key_Shift: m_keys.shift = down; break;
        // clang-format off
        case Qt::Key_1: case Qt::Key_Exclam: if (!keypad) m_keys.key1 = down; break;
        case Qt::Key_2: case Qt::Key_At: if (!keypad) m_keys.key2 = down; break;
        case Qt::Key_3: case Qt::Key_NumberSign: if (!keypad) m_keys.key3 = down; break;
        // clang-format on
        default: changed = false; break;
      }
      if (changed && isVisible()) RequestFrame();
    }
  }
  return QWidget::eventFilter(watched, e);
}
