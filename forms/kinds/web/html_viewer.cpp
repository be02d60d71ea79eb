#include "core/numbers.h"
#include "forms/kinds/web/html_viewer.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QQuickWindow>
#include <QShortcut>
#include <QUuid>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <algorithm>
#include <array>

#include "core/codec.h"
#include "core/opener.h"
#include "forms/kinds/keys.h"
#include "forms/kinds/web/web_site.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

const SettingField<HtmlViewerSettings> kFields[] = {
    {8, &HtmlViewerSettings::zoom, 0, 4},
    {9, &HtmlViewerSettings::offline},
    {10, &HtmlViewerSettings::silent},
};

constexpr std::int32_t kForward = 0;
constexpr std::int32_t kBack = 1;

// The five text sizes, smallest to largest, around the medium one.
constexpr double kZoomFactors[] = {0.7, 0.85, 1.0, 1.15, 1.3};

// Chromium's code for a navigation that another one or a stop cut short: nothing failed.
constexpr int kAborted = -3;

// How long a click or a key press in a page lets it go to another site or start a download, as
// long as Chromium's own user activation lasts.
constexpr qint64 kUserActivationMs = 5000;
// How long the page has to say what it did with an Esc: a page that is busy, hung or blank says
// nothing, and the window takes the key.
constexpr int kEscapeAnswerMs = 1000;

bool isWebAddress(const QUrl& url) {
  return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// A page whose site the box keeps to: a web page or a local file, not a blank or a page of ours.
bool isSitePage(const QUrl& url) { return isWebAddress(url) || url.isLocalFile(); }

// Offline, nothing that would go over the network leaves the page.
class OfflineGuard final : public QWebEngineUrlRequestInterceptor {
 public:
  OfflineGuard(const HtmlViewer& viewer, QObject* parent)
      : QWebEngineUrlRequestInterceptor(parent), m_viewer(viewer) {}
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    static const QStringList kNetworkSchemes{"http", "https", "ws", "wss", "ftp"};
    if (m_viewer.isOffline() && kNetworkSchemes.contains(info.requestUrl().scheme())) info.block(true);
  }

 private:
  const HtmlViewer& m_viewer;
};

// A window that a page opens: its first address goes to the desktop's browser when it is a web
// address, and the page itself goes away.
class NewWindowCatcher final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return false;
    if (isWebAddress(url)) openWithDesktop(url.toString());
    deleteLater();
    return false;
  }
};

class GuardedPage final : public QWebEnginePage {
 public:
  GuardedPage(HtmlViewer& viewer, QObject* parent)
      : QWebEnginePage(QWebEngineProfile::defaultProfile(), parent), m_viewer(viewer) {
    setUrlRequestInterceptor(new OfflineGuard(viewer, this));
    QWebEngineSettings* own = settings();
    own->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    own->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // A page opens new windows only from a user's click: a script alone would hand the desktop as
    // many browser windows as it likes.
    own->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    own->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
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
    // Once every handler of the page has seen an Esc, a script in a world of its own that the page
    // cannot see reports whether one prevented it, with a mark that the page cannot know.
    QWebEngineScript escapes;
    escapes.setWorldId(QWebEngineScript::ApplicationWorld);
    escapes.setInjectionPoint(QWebEngineScript::DocumentCreation);
    escapes.setRunsOnSubFrames(true);
    escapes.setSourceCode(QStringLiteral("window.addEventListener('keydown', e => { if (e.key === 'Escape') "
                                         "setTimeout(() => console.log('%1' + e.defaultPrevented)); });")
                              .arg(m_escapeMark));
    scripts().insert(escapes);
    // Downloads are the profile's; the program saves nothing (a download not accepted is cancelled).
    connect(profile(), &QWebEngineProfile::downloadRequested, this,
            [this](QWebEngineDownloadRequest* download) {
              if (download->page() == this) m_viewer.downloadRequested(download->url());
            });
  }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    // Our own pages come as data addresses that the program itself loads.
    if (isMainFrame && url.scheme() == QLatin1String("data") && m_viewer.showsOwnPage()) return true;
    return m_viewer.beforeNavigation(url, isMainFrame);
  }

  QWebEnginePage* createWindow(WebWindowType) override {
    if (!m_viewer.newWindowAllowed()) return nullptr;
    return new NewWindowCatcher(profile(), this);
  }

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
    if (message.startsWith(m_escapeMark))
      m_viewer.escapeAnswered(message.endsWith(QLatin1String("true")));
    else
      QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
  }

 private:
  HtmlViewer& m_viewer;
  const QString m_escapeMark = QUuid::createUuid().toString(QUuid::WithoutBraces);
};

QString ownPageHtml(const QString& message, const QString& address) {
  const QString shown = address.toHtmlEscaped();
  QString retry = QUrl::fromUserInput(address).toString(QUrl::FullyEncoded).toHtmlEscaped();
  return QStringLiteral(
             "<!doctype html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>%1</title>"
             "<style>body{font-family:sans-serif;margin:24px;color:#333;background:#fff}"
             "h1{font-size:18px;margin:0 0 12px}p{font-size:13px;word-break:break-all}</style></head>"
             "<body><h1>%1</h1><p>%2</p><p><a href=\"%3\">重试</a></p></body></html>")
      .arg(message, shown, retry);
}

}  // namespace

HtmlViewer::HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context)
    : QWidget(parent), m_settings(settings), m_context(context), m_view(new QWebEngineView(this)) {
  setBackground(this, rgb(255, 255, 255));
  setCursor(Qt::ArrowCursor);
  setFocusProxy(m_view);
  m_escapeWait.setSingleShot(true);
  m_escapeWait.setInterval(kEscapeAnswerMs);
  connect(&m_escapeWait, &QTimer::timeout, this, [this] { m_context.windowKey(kKeyEscape); });
  // The view's surface, made with the view or its page, takes the user's clicks and keys.
  m_view->installEventFilter(this);
  auto* page = new GuardedPage(*this, m_view);
  m_view->setPage(page);
  for (QWidget* surface : m_view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    surface->installEventFilter(this);

  connect(page, &QWebEnginePage::urlChanged, this, &HtmlViewer::urlChanged);
  connect(page, &QWebEnginePage::loadStarted, this, [this] {
    if (!m_ownPage) m_context.raise(kDownloadBegins);
  });
  connect(page, &QWebEnginePage::loadProgress, this, [this](int percent) {
    if (!m_ownPage) m_context.raise(kProgress, std::array{std::int32_t{percent}});
  });
  connect(page, &QWebEnginePage::loadFinished, this, &HtmlViewer::loadFinished);
  connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
    // A page that could not be reached; a server's own error page is shown as it comes.
    if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus && info.errorCode() != kAborted &&
        info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain && !m_ownPage) {
      showOwnPage(QStringLiteral("无法访问此页面"), info.url().toString());
    }
  });
  connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& link) {
    m_statusText = link;
    m_context.raise(kStatusTextChanged);
  });
  connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
    setAccessibleName(title);
    if (!m_ownPage) m_context.raise(kTitleChanged);
  });
  connect(page, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            // A page of ours, once: the user chooses when to try again.
            if (status == QWebEnginePage::NormalTerminationStatus) return;
            showPageFullScreen(false);
            showOwnPage(QStringLiteral("此页面已停止运行"), currentAddress());
          });
  applySettings();
  if (!m_settings.address.isEmpty()) m_view->load(QUrl::fromUserInput(toQString(m_settings.address)));
}

void HtmlViewer::urlChanged(const QUrl& url) {
  if (m_ownPage) return;
  // The history's current entry is the page committed last: an address that is still being asked
  // for is not in it yet, so that a first address that redirects gives the box the site it ends on.
  if (m_view->history()->currentItem().url() == url) {
    m_sinceUserInput.invalidate();  // a new page has not been clicked yet
    if (m_site.isEmpty() && isSitePage(url)) m_site = siteOf(url);
  }
  raiseAbout(url.toString(), kNavigationComplete);
  commandStateChanged();
}

HandlerResult HtmlViewer::raiseAbout(const QString& address, EventNumber event, EventArgs args) {
  QPointer<HtmlViewer> alive(this);
  const std::optional<QString> outer = m_eventAddress;
  m_eventAddress = address;
  const HandlerResult result = m_context.raise(event, args);
  if (alive) m_eventAddress = outer;
  return result;
}

bool HtmlViewer::beforeNavigation(const QUrl& target, bool isMainFrame) {
  if (isFalse(raiseAbout(target.toString(), kBeforeNavigation))) return false;
  if (isMainFrame && !m_site.isEmpty() && siteOf(target) != m_site) {
    // The box stays on its page; the desktop's browser, kept up to date as our engine is not,
    // shows another site, but only where the user asked for it.
    handOver(target);
    return false;
  }
  m_ownPage = false;
  return true;
}

bool HtmlViewer::newWindowAllowed() { return !isFalse(m_context.raise(kNewWindow)); }

void HtmlViewer::downloadRequested(const QUrl& address) { handOver(address); }

void HtmlViewer::handOver(const QUrl& address) {
  if (isWebAddress(address) && takeUserActivation()) openWithDesktop(address.toString());
}

bool HtmlViewer::wantsKey(std::int32_t code) const {
  return code == kKeyTab || code == (kKeyTab | kShiftBit) || code == kKeyEscape;
}

bool HtmlViewer::focusNextPrevChild(bool next) {
  m_context.windowKey(next ? kKeyTab : (kKeyTab | kShiftBit));
  return true;
}

void HtmlViewer::escapeAnswered(bool kept) {
  if (!m_escapeWait.isActive()) return;
  m_escapeWait.stop();
  if (!kept) m_context.windowKey(kKeyEscape);
}

bool HtmlViewer::takeUserActivation() {
  const bool active = m_sinceUserInput.isValid() && m_sinceUserInput.elapsed() < kUserActivationMs;
  m_sinceUserInput.invalidate();
  return active;
}

bool HtmlViewer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched == m_view) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      }
      break;
    case QEvent::MouseButtonPress:
      m_sinceUserInput.start();
      break;
    case QEvent::KeyPress:
      m_sinceUserInput.start();
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) m_escapeWait.start();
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
  m_view->show();
  delete m_fullScreen;
  m_fullScreen = nullptr;
  if (window()->isActiveWindow()) m_view->setFocus();
}

void HtmlViewer::loadFinished(bool) {
  if (m_ownPage) return;
  QPointer<HtmlViewer> alive(this);
  m_context.raise(kDownloadComplete);
  if (!alive) return;
  raiseAbout(m_view->url().toString(), kDocumentComplete);
  if (alive) commandStateChanged();
}

void HtmlViewer::commandStateChanged() {
  QWebEngineHistory* history = m_view->history();
  const bool back = history->canGoBack();
  const bool forward = history->canGoForward();
  QPointer<HtmlViewer> alive(this);
  if (forward != m_canGoForward) {
    m_canGoForward = forward;
    m_context.raise(kCommandStateChanged, std::array{kForward, std::int32_t{forward}});
  }
  if (alive && back != m_canGoBack) {
    m_canGoBack = back;
    m_context.raise(kCommandStateChanged, std::array{kBack, std::int32_t{back}});
  }
}

void HtmlViewer::showOwnPage(const QString& message, const QString& address) {
  m_ownPage = true;
  m_failedAddress = address;
  m_view->setHtml(ownPageHtml(message, address));
}

QString HtmlViewer::currentAddress() const { return m_ownPage ? m_failedAddress : m_view->url().toString(); }

PropertyValue HtmlViewer::readSetting(std::int32_t number) const {
  switch (number) {
    case kHtmlViewerAddress:
      return fromQString(m_eventAddress.value_or(currentAddress()));
    case kHtmlViewerStatusText:
      return fromQString(m_statusText);
    case kHtmlViewerTitle:
      return fromQString(m_ownPage ? QString() : m_view->title());
    default:
      return readField(m_settings, kFields, number);
  }
}

void HtmlViewer::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number == kHtmlViewerAddress) {
    m_settings.address = asText(value);
    m_site.clear();
    if (!m_settings.address.isEmpty()) m_view->load(QUrl::fromUserInput(toQString(m_settings.address)));
    return;
  }
  if (writeField(m_settings, kFields, number, value)) applySettings();
}

void HtmlViewer::applySettings() { m_view->setZoomFactor(kZoomFactors[std::clamp(m_settings.zoom, 0, 4)]); }

void HtmlViewer::resizeEvent(QResizeEvent*) {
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
