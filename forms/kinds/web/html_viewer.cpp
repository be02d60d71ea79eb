#include "forms/kinds/web/html_viewer.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QShortcut>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <array>

#include "core/codec.h"
#include "core/numbers.h"
#include "core/site_rules.h"
#include "core/values.h"
#include "forms/kinds/keys.h"

namespace guild {
namespace {

// Chromium's code for a navigation that another one or a stop cut short: nothing failed.
constexpr int kAborted = -3;

// Every request of a page goes through the site rules' request check.
class RequestGuard final : public QWebEngineUrlRequestInterceptor {
 public:
  RequestGuard(const HtmlViewer& viewer, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), m_viewer(viewer) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (blocksRequest(info.requestUrl(), m_viewer.isOffline())) info.block(true);
  }

 private:
  const HtmlViewer& m_viewer;
};

// The script that reports clicks and Escs lives in a world of its own, which pages cannot see.
// It is the profile's, not each page's: the engine forgets a page's own scripts for its main frame
// once that page has shown a frame of another site.
const QString& reportMark() {
  static const QString mark = [] {
    const QString made = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QWebEngineScript reports;
    reports.setWorldId(QWebEngineScript::ApplicationWorld);
    reports.setInjectionPoint(QWebEngineScript::DocumentCreation);
    reports.setRunsOnSubFrames(true);
    reports.setSourceCode(pageReportScript(made, QStringLiteral("console.log")));
    QWebEngineProfile::defaultProfile()->scripts()->insert(reports);
    return made;
  }();
  return mark;
}

class GuardedPage final : public QWebEnginePage {
 public:
  GuardedPage(HtmlViewer& viewer, QObject* parent)
      : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_viewer(viewer) {
    setUrlRequestInterceptor(new RequestGuard(viewer, this));
    QWebEngineSettings* own = settings();
    own->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    own->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // A page opens new windows only from a user's click: a script alone would hand the desktop as
    // many browser windows as it likes.
    own->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    own->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // The engine would hand addresses of other programs' schemes to the desktop by itself.
    own->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    connect(this, &QWebEnginePage::featurePermissionRequested, this,
            [this](const QUrl& origin, Feature feature) {
              setFeaturePermission(origin, feature, PermissionDeniedByUser);
            });
    connect(this, &QWebEnginePage::certificateError, this,
            [](QWebEngineCertificateError error) { error.rejectCertificate(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
      request.accept();
      m_viewer.showPageFullScreen(request.toggleOn());
    });
    // A new window never opens: what the user asked for goes to the desktop's browser.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest& request) {
      m_viewer.newWindowRequested(request.requestedUrl(), request.isUserInitiated());
    });
    // Downloads are the profile's; the program saves nothing (a download not accepted is cancelled).
    connect(profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* download) {
              if (download->page() == this) m_viewer.downloadRequested(download->url());
            });
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return m_viewer.beforeNavigation(url, isMainFrame);
  }

  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

  void javaScriptAlert(const QUrl& origin, const QString& message) override {
    if (!m_viewer.isSilent()) QWebEnginePage::javaScriptAlert(origin, message);
  }
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override {
    return !m_viewer.isSilent() && QWebEnginePage::javaScriptConfirm(origin, message);
  }
  bool javaScriptPrompt(const QUrl& origin, const QString& message, const QString& value,
                        QString* result) override {
    return !m_viewer.isSilent() && QWebEnginePage::javaScriptPrompt(origin, message, value, result);
  }
  QStringList chooseFiles(FileSelectionMode mode, const QStringList& old, const QStringList& types) override {
    return m_viewer.isSilent() ? QStringList() : QWebEnginePage::chooseFiles(mode, old, types);
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    const PageReport report = readPageReport(message, m_mark);
    if (report == PageReport::None)
      QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    else if (report == PageReport::Click)
      m_viewer.userClicked();
    else
      m_viewer.escapeAnswered(report == PageReport::EscapeKept);
  }

 private:
  HtmlViewer& m_viewer;
  const QString& m_mark = reportMark();
};

}  // namespace

HtmlViewer::HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context)
    : BrowserBox(settings, parent, context), m_view(new QWebEngineView(this)) {
  setEngineView(m_view);
  setFocusProxy(m_view);
  // The view's surface, made with the view or its page, takes the user's keys.
  m_view->installEventFilter(this);
  // Our own menu in place of the engine's, which would save pages and open windows.
  m_view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(m_view, &QWidget::customContextMenuRequested, this, &HtmlViewer::showPageMenu);
  makePage();
  for (QWidget* surface : m_view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    surface->installEventFilter(this);
  load(toQString(m_settings.address));
}

void HtmlViewer::makePage() {
  auto* page = new GuardedPage(*this, m_view);
  m_view->setPage(page);
  connect(page, &QWebEnginePage::urlChanged, this, &HtmlViewer::urlChanged);
  connect(page, &QWebEnginePage::loadStarted, this, [this] { m_context.raise(kDownloadBegins); });
  connect(page, &QWebEnginePage::loadProgress, this,
          [this](int percent) { m_context.raise(kProgress, std::array{std::int32_t{percent}}); });
  connect(page, &QWebEnginePage::loadFinished, this, &HtmlViewer::loadFinished);
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // A page that could not be reached; a server's own error page is shown as it comes.
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kAborted &&
        info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain) {
      standIn(QStringLiteral("无法访问此页面"), info.url().toString());
    }
  });
  connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
    m_statusText = link;
    m_context.raise(kStatusTextChanged);
  });
  connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
    setAccessibleName(title);
    m_context.raise(kTitleChanged);
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            // A page of ours, once: the user chooses when to try again.
            if (status == QWebEnginePage::NormalTerminationStatus) return;
            standIn(QStringLiteral("此页面已停止运行"), currentAddress());
          });
  applySettings();
}

void HtmlViewer::urlChanged(const QUrl& url) {
  if (url.isEmpty()) return;
  if (leavesSite(url)) {
    standIn(QStringLiteral("此页面已被拦截"), m_lastPage.toString());
    return;
  }
  // The history's current entry is the page committed last: an address that is still being asked
  // for is not in it yet, so that a first address that redirects gives the box the site it ends on.
  if (m_view->history()->currentItem().url() == url) committed(url);
  raiseAbout(url.toString(), kNavigationComplete);
  historyChanged();
}

void HtmlViewer::newWindowRequested(const QUrl& address, bool userInitiated) {
  if (isFalse(m_context.raise(kNewWindow)) || !userInitiated) return;
  handOver(address, true);
}

void HtmlViewer::downloadRequested(const QUrl& address) { handOver(address, false); }

bool HtmlViewer::wantsKey(std::int32_t code) const {
  // Our own page leaves the window its keys but Enter, which follows its link.
  if (showsOwnPage()) return code == kKeyReturn;
  return code == kKeyTab || code == (kKeyTab | kShiftBit) || code == kKeyEscape;
}

bool HtmlViewer::focusNextPrevChild(bool next) {
  m_context.windowKey(next ? kKeyTab : (kKeyTab | kShiftBit));
  return true;
}

bool HtmlViewer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched == m_view) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      }
      break;
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) escapePressed();
      break;
    case QEvent::Close:
      // Closing the whole-screen window brings the page back into its box.
      if (watched == m_fullScreen) {
        event->ignore();
        m_view->page()->triggerAction(QWebEnginePage::ExitFullScreen);
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

void HtmlViewer::showPageFullScreen(bool on) {
  if (on == pageIsFullScreen()) return;
  if (on) {
    // A window of the box's own, so that it goes with the box and a message box blocks it too.
    m_fullScreen = new QWidget(this, Qt::Window);
    m_fullScreen->setWindowTitle(window()->windowTitle());
    m_fullScreen->installEventFilter(this);
    auto* layout = new QVBoxLayout(m_fullScreen);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), m_fullScreen);
    connect(leave, &QShortcut::activated, m_view,
            [this] { m_view->page()->triggerAction(QWebEnginePage::ExitFullScreen); });
    m_fullScreen->showFullScreen();
    m_view->setFocus();
    return;
  }
  m_view->setParent(this);
  m_view->setGeometry(rect());
  m_view->setVisible(!showsOwnPage());
  delete m_fullScreen;
  m_fullScreen = nullptr;
  if (window()->isActiveWindow()) focusProxy()->setFocus();
}

void HtmlViewer::showPageMenu(QPoint at) {
  const QWebEngineContextMenuRequest* request = m_view->lastContextMenuRequest();
  if (!request) return;
  const auto can = [flags = request->editFlags()](QWebEngineContextMenuRequest::EditFlag flag) {
    return flags.testFlag(flag);
  };
  const PageMenuContext context{.canGoBack = m_view->history()->canGoBack(),
                                .canGoForward = m_view->history()->canGoForward(),
                                .link = request->linkUrl(),
                                .hasSelection = !request->selectedText().isEmpty(),
                                .editable = request->isContentEditable(),
                                .canCut = can(QWebEngineContextMenuRequest::CanCut),
                                .canCopy = can(QWebEngineContextMenuRequest::CanCopy),
                                .canPaste = can(QWebEngineContextMenuRequest::CanPaste),
                                .canSelectAll = can(QWebEngineContextMenuRequest::CanSelectAll)};
  popUpPageMenu(context, m_view->mapToGlobal(at), [this](PageAction action) {
    static constexpr std::pair<PageAction, QWebEnginePage::WebAction> kEngineActions[] = {
        {PageAction::Cut, QWebEnginePage::Cut},       {PageAction::Copy, QWebEnginePage::Copy},
        {PageAction::Paste, QWebEnginePage::Paste},   {PageAction::SelectAll, QWebEnginePage::SelectAll},
        {PageAction::Back, QWebEnginePage::Back},     {PageAction::Forward, QWebEnginePage::Forward},
        {PageAction::Reload, QWebEnginePage::Reload},
    };
    for (const auto& [ours, engines] : kEngineActions) {
      if (ours == action) m_view->page()->triggerAction(engines);
    }
  });
}

void HtmlViewer::loadFinished(bool) {
  QPointer<HtmlViewer> alive(this);
  m_context.raise(kDownloadComplete);
  if (!alive) return;
  raiseAbout(m_view->url().toString(), kDocumentComplete);
  if (alive) historyChanged();
}

void HtmlViewer::historyChanged() {
  commandStateChanged(m_view->history()->canGoBack(), m_view->history()->canGoForward());
}

void HtmlViewer::standIn(const QString& message, const QString& address) {
  showPageFullScreen(false);
  showOwnPage(message, address);
  // The page goes, and with it its document and its hold on a renderer: a fresh page holds none
  // until the user tries again. It goes later, as it may be the one telling us about itself now.
  // (The view would delete a page of its own at once when it takes another.)
  QWebEnginePage* old = m_view->page();
  disconnect(old, nullptr, this, nullptr);
  old->setParent(nullptr);
  makePage();
  old->deleteLater();
}

void HtmlViewer::load(const QString& address) {
  if (address.isEmpty()) return;
  hideOwnPage();
  m_view->load(QUrl::fromUserInput(address));
}

QString HtmlViewer::pageAddress() const { return m_view->url().toString(); }

QString HtmlViewer::pageTitle() const { return m_view->title(); }

void HtmlViewer::applySettings() { m_view->setZoomFactor(zoomFactor(m_settings.zoom)); }

void HtmlViewer::resizeEvent(QResizeEvent* event) {
  BrowserBox::resizeEvent(event);
  if (!pageIsFullScreen()) m_view->setGeometry(rect());
}

}  // namespace guild

// The engine's own start, which it runs by itself only when it is loaded before the application
// object exists; loaded later, with the first browser box, we run it (it shares the OpenGL
// context that the engine draws with).
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace {

// A browser box draws through Qt Quick. With its default OpenGL scene graph, a window that holds
// one is composed through OpenGL as a whole at every repaint of any of its controls: the main
// window's marquee and animation repaint four times a second, which kept 4 to 5 % of a core busy
// where OpenGL is drawn in software (bench/main_window.sh). The software scene graph repaints only
// what changed. A scene graph chosen through the environment is kept.
void chooseSceneGraph() {
  if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QMLSCENE_DEVICE"))
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

}  // namespace

guild::Control* guildCreateHtmlViewer(const guild::ElementDefinition& definition, QWidget* parent,
                                      const guild::ControlContext& context) {
  static const bool started = (chooseSceneGraph(), QtWebEngineCore::initialize(), true);
  (void)started;
  return new guild::HtmlViewer(std::get<guild::HtmlViewerSettings>(definition.settings), parent, context);
}
