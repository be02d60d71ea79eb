#include "forms/kinds/web/html_viewer.h"

#include <QChildEvent>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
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
#include <algorithm>
#include <array>

#include "core/codec.h"
#include "core/numbers.h"
#include "core/opener.h"
#include "core/site_rules.h"
#include "forms/kinds/html_viewer_fields.h"
#include "forms/kinds/keys.h"
#include "forms/kinds/own_page.h"
#include "forms/kinds/qt_values.h"

namespace guild {
namespace {

constexpr std::int32_t kForward = 0;
constexpr std::int32_t kBack = 1;

// The five text sizes, smallest to largest, around the medium one.
constexpr double kZoomFactors[] = {0.7, 0.85, 1.0, 1.15, 1.3};

// Chromium's code for a navigation that another one or a stop cut short: nothing failed.
constexpr int kAborted = -3;

// How long the page has to say what it did with an Esc: a page that is busy, hung or blank says
// nothing, and the window takes the key.
constexpr int kEscapeAnswerMs = 1000;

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
    : QWidget(parent), m_settings(settings), m_context(context), m_view(new QWebEngineView(this)) {
  setBackground(this, rgb(255, 255, 255));
  setCursor(Qt::ArrowCursor);
  setFocusProxy(m_view);
  m_escapeWait.setSingleShot(true);
  m_escapeWait.setInterval(kEscapeAnswerMs);
  connect(&m_escapeWait, &QTimer::timeout, this, [this] { m_context.windowKey(kKeyEscape); });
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
      showOwnPage(QStringLiteral("无法访问此页面"), info.url().toString());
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
            showOwnPage(QStringLiteral("此页面已停止运行"), currentAddress());
          });
  applySettings();
}

bool HtmlViewer::isOwnSite(const QUrl& url) const { return isSitePage(url) && siteOf(url) == m_site; }

void HtmlViewer::urlChanged(const QUrl& url) {
  if (url.isEmpty()) return;
  if (!m_site.isEmpty() && !isOwnSite(url)) {
    // Only a blank gets here past the navigation check: written into from another origin, it would
    // run that origin's script at the top of the box.
    showOwnPage(QStringLiteral("此页面已被拦截"), m_lastPage.toString());
    return;
  }
  // The history's current entry is the page committed last: an address that is still being asked
  // for is not in it yet, so that a first address that redirects gives the box the site it ends on.
  if (m_view->history()->currentItem().url() == url) {
    m_gesture.forget();
    if (m_site.isEmpty() && isSitePage(url)) m_site = siteOf(url);
    m_lastPage = url;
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
  switch (navigation(target, isMainFrame, m_site, siteOf(target))) {
    case Navigation::Go:
      return true;
    case Navigation::HandOver:
      handOver(target);
      return false;
    case Navigation::Refuse:
      return false;
  }
  return false;
}

void HtmlViewer::newWindowRequested(const QUrl& address, bool userInitiated) {
  if (isFalse(m_context.raise(kNewWindow)) || !userInitiated) return;
  handOver(address);
}

void HtmlViewer::downloadRequested(const QUrl& address) { handOver(address); }

void HtmlViewer::userClicked() { m_gesture.made(); }

void HtmlViewer::handOver(const QUrl& address) {
  // One click, one address at most: whatever the page tries next with the same click is refused.
  if (!m_gesture.take()) return;
  if (const std::optional<QUrl> desktop = desktopAddress(address)) openWithDesktop(desktop->toString());
}

bool HtmlViewer::wantsKey(std::int32_t code) const {
  // Our own page leaves the window its keys but Enter, which follows its link.
  if (showsOwnPage()) return code == kKeyReturn;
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

bool HtmlViewer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (watched == m_view) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) child->installEventFilter(this);
      }
      break;
    case QEvent::KeyPress:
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
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const PageMenuItem& item : pageMenu(context)) {
    if (item.startsGroup) menu->addSeparator();
    QAction* action = menu->addAction(item.text);
    action->setEnabled(item.enabled);
    connect(action, &QAction::triggered, this,
            [this, choice = item.action, link = context.link] { pageMenuChosen(choice, link); });
  }
  menu->popup(m_view->mapToGlobal(at));
}

void HtmlViewer::pageMenuChosen(PageAction action, const QUrl& link) {
  static constexpr std::pair<PageAction, QWebEnginePage::WebAction> kEngineActions[] = {
      {PageAction::Cut, QWebEnginePage::Cut},       {PageAction::Copy, QWebEnginePage::Copy},
      {PageAction::Paste, QWebEnginePage::Paste},   {PageAction::SelectAll, QWebEnginePage::SelectAll},
      {PageAction::Back, QWebEnginePage::Back},     {PageAction::Forward, QWebEnginePage::Forward},
      {PageAction::Reload, QWebEnginePage::Reload},
  };
  switch (action) {
    case PageAction::OpenLinkInBrowser:
      // The user chose it: no click in the page is needed.
      if (const std::optional<QUrl> desktop = desktopAddress(link)) openWithDesktop(desktop->toString());
      return;
    case PageAction::CopyLinkAddress:
      QGuiApplication::clipboard()->setText(link.toString());
      return;
    default:
      for (const auto& [ours, engines] : kEngineActions) {
        if (ours == action) m_view->page()->triggerAction(engines);
      }
  }
}

void HtmlViewer::loadFinished(bool) {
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
  showPageFullScreen(false);
  if (!m_ownPage) {
    m_ownPage = new OwnPage(this);
    m_ownPage->setGeometry(rect());
    connect(m_ownPage, &OwnPage::linkActivated, this, [this] { load(m_failedAddress); });
  }
  m_failedAddress = address;
  m_ownPage->showPage(message, address, QStringLiteral("重试"));
  showInBox(m_ownPage, m_view);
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
  if (showsOwnPage()) showInBox(m_view, m_ownPage);
  m_view->load(QUrl::fromUserInput(address));
}

void HtmlViewer::showInBox(QWidget* shown, QWidget* hidden) {
  const bool hadFocus = hasFocus();
  shown->show();
  shown->raise();
  hidden->hide();
  setFocusProxy(shown);
  if (hadFocus) shown->setFocus();
}

bool HtmlViewer::showsOwnPage() const { return m_ownPage && !m_ownPage->isHidden(); }

QString HtmlViewer::currentAddress() const {
  return showsOwnPage() ? m_failedAddress : m_view->url().toString();
}

PropertyValue HtmlViewer::readSetting(std::int32_t number) const {
  switch (number) {
    case HtmlViewerSettings::kAddress:
      return fromQString(m_eventAddress.value_or(currentAddress()));
    case HtmlViewerSettings::kStatusText:
      return fromQString(m_statusText);
    case HtmlViewerSettings::kTitle:
      return fromQString(showsOwnPage() ? QString() : m_view->title());
    default:
      return readField(m_settings, kHtmlViewerFields, number);
  }
}

void HtmlViewer::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number == HtmlViewerSettings::kAddress) {
    m_settings.address = asText(value);
    m_site.clear();
    load(toQString(m_settings.address));
    return;
  }
  if (writeField(m_settings, kHtmlViewerFields, number, value)) applySettings();
}

void HtmlViewer::applySettings() { m_view->setZoomFactor(kZoomFactors[std::clamp(m_settings.zoom, 0, 4)]); }

void HtmlViewer::resizeEvent(QResizeEvent*) {
  if (!pageIsFullScreen()) m_view->setGeometry(rect());
  if (m_ownPage) m_ownPage->setGeometry(rect());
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
