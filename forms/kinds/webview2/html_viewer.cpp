#include "forms/kinds/webview2/html_viewer.h"

#include <QFocusEvent>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QUuid>
#include <array>
#include <map>

#include "core/codec.h"
#include "core/numbers.h"
#include "core/values.h"
#include "forms/kinds/keys.h"
#include "forms/kinds/webview2/runtime.h"

namespace guild {
namespace {

// How long an address that the engine says the user started waits for the page's word of the
// click: the two come to us by different ways.
constexpr int kClickWaitMs = 1000;

std::wstring wide(const QString& text) { return text.toStdWString(); }

// Adds handler to one of the engine's events of source: add is the event's add_ method.
template <typename Handler, typename Source, typename Function>
void follow(Source* source, HRESULT (STDMETHODCALLTYPE Source::*add)(Handler*, EventRegistrationToken*),
            const IID& iid, Function function) {
  EventRegistrationToken token;
  (source->*add)(makeHandler<Handler>(iid, std::move(function)).Get(), &token);
}

// A newer interface of the engine's object, where the runtime has it.
template <typename Newer, typename Older>
ComPtr<Newer> newer(const ComPtr<Older>& object, const IID& iid) {
  ComPtr<Newer> made;
  if (object) object->QueryInterface(iid, reinterpret_cast<void**>(made.GetAddressOf()));
  return made;
}

// The mark of the page's reports for this run: pages cannot know it.
const QString& reportMark() {
  static const QString mark = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return mark;
}

}  // namespace

HtmlViewer::HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context)
    : BrowserBox(settings, parent, context) {
  setFocusPolicy(Qt::StrongFocus);
  // The engine draws in a window of its own inside the box's.
  setAttribute(Qt::WA_NativeWindow);
  m_clickWait.setSingleShot(true);
  m_clickWait.setInterval(kClickWaitMs);
  connect(&m_clickWait, &QTimer::timeout, this, [this] { m_waitingForClick.clear(); });
  // A moved window moves the engine's pop-ups with it.
  window()->installEventFilter(this);
  start();
}

HtmlViewer::~HtmlViewer() {
  if (m_controller) m_controller->Close();
}

void HtmlViewer::start() {
  if (m_starting) return;
  m_starting = true;
  withWebView2Environment(this, [this](ICoreWebView2Environment* environment) {
    const auto withOptions = newer<ICoreWebView2Environment10>(ComPtr<ICoreWebView2Environment>(environment),
                                                               IID_ICoreWebView2Environment10);
    ComPtr<ICoreWebView2ControllerOptions> options;
    if (!withOptions || FAILED(withOptions->CreateCoreWebView2ControllerOptions(&options))) {
      started(E_NOINTERFACE, nullptr);
      return;
    }
    // Nothing of the pages is kept on disk: no cookies, no cache, no history.
    options->put_IsInPrivateModeEnabled(TRUE);
    m_environment = environment;
    QPointer<HtmlViewer> box(this);
    const HRESULT asked = withOptions->CreateCoreWebView2ControllerWithOptions(
        reinterpret_cast<HWND>(winId()), options.Get(),
        makeHandler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler>(
            IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
            [box](HRESULT result, ICoreWebView2Controller* controller) {
              if (box) {
                box->started(result, controller);
              } else if (controller) {
                controller->Close();
              }
              return S_OK;
            })
            .Get());
    if (FAILED(asked)) started(asked, nullptr);
  });
}

void HtmlViewer::started(HRESULT result, ICoreWebView2Controller* controller) {
  m_starting = false;
  if (FAILED(result) || !controller) {
    standIn(QStringLiteral("网页组件无法启动"), toQString(m_settings.address));
    return;
  }
  m_controller = controller;
  m_controller->get_CoreWebView2(&m_webView);
  subscribe();
  applySettings();
  ComPtr<ICoreWebView2Settings> engineSettings;
  if (SUCCEEDED(m_webView->get_Settings(&engineSettings))) {
    // The engine's own menu would save pages, show their source and open windows: ours stands in
    // for it where the engine asks first, and else there is none. Its own error pages, status
    // bubble and zoom keys give way to ours.
    engineSettings->put_AreDefaultContextMenusEnabled(
        newer<ICoreWebView2_11>(m_webView, IID_ICoreWebView2_11) != nullptr);
    engineSettings->put_AreDevToolsEnabled(FALSE);
    engineSettings->put_IsBuiltInErrorPageEnabled(FALSE);
    engineSettings->put_IsStatusBarEnabled(FALSE);
    engineSettings->put_IsZoomControlEnabled(FALSE);
  }
  // The page's reports come by the engine's messages, through a function taken before the page's
  // own scripts run.
  m_webView->AddScriptToExecuteOnDocumentCreated(
      wide(pageReportScript(reportMark(),
                            QStringLiteral("window.chrome.webview.postMessage.bind(window.chrome.webview)")))
          .c_str(),
      nullptr);
  placeView();
  load(showsOwnPage() ? currentAddress() : toQString(m_settings.address));
}

void HtmlViewer::subscribe() {
  ICoreWebView2* view = m_webView.Get();
  follow(view, &ICoreWebView2::add_NavigationStarting, IID_ICoreWebView2NavigationStartingEventHandler,
         [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
           wchar_t* uri = nullptr;
           args->get_Uri(&uri);
           const QString address = taken(uri);
           if (!beforeNavigation(QUrl(address), true)) {
             args->put_Cancel(TRUE);
             return S_OK;
           }
           m_requested = address;
           m_context.raise(kDownloadBegins);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_FrameNavigationStarting, IID_ICoreWebView2NavigationStartingEventHandler,
         [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
           wchar_t* uri = nullptr;
           args->get_Uri(&uri);
           if (!beforeNavigation(QUrl(taken(uri)), false)) args->put_Cancel(TRUE);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_SourceChanged, IID_ICoreWebView2SourceChangedEventHandler,
         [this](ICoreWebView2*, ICoreWebView2SourceChangedEventArgs*) {
           sourceChanged();
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_HistoryChanged, IID_ICoreWebView2HistoryChangedEventHandler,
         [this](ICoreWebView2*, IUnknown*) {
           historyChanged();
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_NavigationCompleted, IID_ICoreWebView2NavigationCompletedEventHandler,
         [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs* args) {
           navigationCompleted(args);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_DocumentTitleChanged, IID_ICoreWebView2DocumentTitleChangedEventHandler,
         [this](ICoreWebView2* sender, IUnknown*) {
           wchar_t* title = nullptr;
           sender->get_DocumentTitle(&title);
           m_title = taken(title);
           setAccessibleName(m_title);
           m_context.raise(kTitleChanged);
           return S_OK;
         });
  // A window that the page asked for never opens: what the user asked for goes to the desktop.
  follow(view, &ICoreWebView2::add_NewWindowRequested, IID_ICoreWebView2NewWindowRequestedEventHandler,
         [this](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
           args->put_Handled(TRUE);
           wchar_t* uri = nullptr;
           args->get_Uri(&uri);
           BOOL userInitiated = FALSE;
           args->get_IsUserInitiated(&userInitiated);
           const QUrl address(taken(uri));
           QPointer<HtmlViewer> alive(this);
           if (!isFalse(m_context.raise(kNewWindow)) && alive && userInitiated) handOver(address, true);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_PermissionRequested, IID_ICoreWebView2PermissionRequestedEventHandler,
         [](ICoreWebView2*, ICoreWebView2PermissionRequestedEventArgs* args) {
           args->put_State(COREWEBVIEW2_PERMISSION_STATE_DENY);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_ProcessFailed, IID_ICoreWebView2ProcessFailedEventHandler,
         [this](ICoreWebView2*, ICoreWebView2ProcessFailedEventArgs* args) {
           COREWEBVIEW2_PROCESS_FAILED_KIND kind = COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED;
           args->get_ProcessFailedKind(&kind);
           processFailed(kind);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_ContainsFullScreenElementChanged,
         IID_ICoreWebView2ContainsFullScreenElementChangedEventHandler,
         [this](ICoreWebView2* sender, IUnknown*) {
           BOOL on = FALSE;
           sender->get_ContainsFullScreenElement(&on);
           showPageFullScreen(on);
           return S_OK;
         });
  follow(view, &ICoreWebView2::add_WebMessageReceived, IID_ICoreWebView2WebMessageReceivedEventHandler,
         [this](ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs* args) {
           wchar_t* message = nullptr;
           if (SUCCEEDED(args->TryGetWebMessageAsString(&message))) pageReported(taken(message));
           return S_OK;
         });
  // Every request goes through the request check (the engine's own pages, and everything that
  // would go over the network while offline, are refused with an empty answer).
  view->AddWebResourceRequestedFilter(L"*", COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
  follow(view, &ICoreWebView2::add_WebResourceRequested, IID_ICoreWebView2WebResourceRequestedEventHandler,
         [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
           ComPtr<ICoreWebView2WebResourceRequest> request;
           wchar_t* uri = nullptr;
           if (FAILED(args->get_Request(&request)) || FAILED(request->get_Uri(&uri))) return S_OK;
           ComPtr<ICoreWebView2WebResourceResponse> refusal;
           if (blocksRequest(QUrl(taken(uri)), m_settings.offline) &&
               SUCCEEDED(m_environment->CreateWebResourceResponse(nullptr, 403, L"Forbidden", L"", &refusal)))
             args->put_Response(refusal.Get());
           return S_OK;
         });
  // Downloads are not the program's: what the user asked for goes to the desktop's browser.
  if (const auto withDownloads = newer<ICoreWebView2_4>(m_webView, IID_ICoreWebView2_4)) {
    follow(withDownloads.Get(), &ICoreWebView2_4::add_DownloadStarting,
           IID_ICoreWebView2DownloadStartingEventHandler,
           [this](ICoreWebView2*, ICoreWebView2DownloadStartingEventArgs* args) {
             args->put_Cancel(TRUE);
             ComPtr<ICoreWebView2DownloadOperation> download;
             wchar_t* uri = nullptr;
             if (SUCCEEDED(args->get_DownloadOperation(&download)) && SUCCEEDED(download->get_Uri(&uri)))
               handOver(QUrl(taken(uri)), false);
             return S_OK;
           });
  }
  if (const auto withStatus = newer<ICoreWebView2_12>(m_webView, IID_ICoreWebView2_12)) {
    follow(withStatus.Get(), &ICoreWebView2_12::add_StatusBarTextChanged,
           IID_ICoreWebView2StatusBarTextChangedEventHandler, [this](ICoreWebView2* sender, IUnknown*) {
             wchar_t* text = nullptr;
             if (const auto status =
                     newer<ICoreWebView2_12>(ComPtr<ICoreWebView2>(sender), IID_ICoreWebView2_12))
               status->get_StatusBarText(&text);
             m_statusText = taken(text);
             m_context.raise(kStatusTextChanged);
             return S_OK;
           });
  }
  // Other programs' schemes never go from a page to the desktop; the engine would ask the user.
  if (const auto withSchemes = newer<ICoreWebView2_18>(m_webView, IID_ICoreWebView2_18)) {
    follow(withSchemes.Get(), &ICoreWebView2_18::add_LaunchingExternalUriScheme,
           IID_ICoreWebView2LaunchingExternalUriSchemeEventHandler,
           [this](ICoreWebView2*, ICoreWebView2LaunchingExternalUriSchemeEventArgs* args) {
             args->put_Cancel(TRUE);
             wchar_t* uri = nullptr;
             args->get_Uri(&uri);
             handOver(QUrl(taken(uri)), false);
             return S_OK;
           });
  }
  // Our own menu in place of the engine's, which would save pages and open windows.
  if (const auto withMenus = newer<ICoreWebView2_11>(m_webView, IID_ICoreWebView2_11)) {
    follow(withMenus.Get(), &ICoreWebView2_11::add_ContextMenuRequested,
           IID_ICoreWebView2ContextMenuRequestedEventHandler,
           [this](ICoreWebView2*, ICoreWebView2ContextMenuRequestedEventArgs* args) {
             showPageMenu(args);
             return S_OK;
           });
  }
  follow(m_controller.Get(), &ICoreWebView2Controller::add_MoveFocusRequested,
         IID_ICoreWebView2MoveFocusRequestedEventHandler,
         [this](ICoreWebView2Controller*, ICoreWebView2MoveFocusRequestedEventArgs* args) {
           // Tab ran past the page's last link or field, or Shift+Tab past its first.
           COREWEBVIEW2_MOVE_FOCUS_REASON reason = COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT;
           args->get_Reason(&reason);
           args->put_Handled(TRUE);
           m_context.windowKey(reason == COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS ? (kKeyTab | kShiftBit)
                                                                                 : kKeyTab);
           return S_OK;
         });
  follow(m_controller.Get(), &ICoreWebView2Controller::add_AcceleratorKeyPressed,
         IID_ICoreWebView2AcceleratorKeyPressedEventHandler,
         [this](ICoreWebView2Controller*, ICoreWebView2AcceleratorKeyPressedEventArgs* args) {
           COREWEBVIEW2_KEY_EVENT_KIND kind = COREWEBVIEW2_KEY_EVENT_KIND_KEY_UP;
           UINT key = 0;
           args->get_KeyEventKind(&kind);
           args->get_VirtualKey(&key);
           // The page sees the Esc first, and says what it did with it.
           if (kind == COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN && key == VK_ESCAPE) escapePressed();
           return S_OK;
         });
}

void HtmlViewer::showPageMenu(ICoreWebView2ContextMenuRequestedEventArgs* args) {
  ComPtr<ICoreWebView2ContextMenuTarget> target;
  if (FAILED(args->get_ContextMenuTarget(&target))) return;
  BOOL editable = FALSE;
  BOOL hasLink = FALSE;
  BOOL hasSelection = FALSE;
  wchar_t* link = nullptr;
  target->get_IsEditable(&editable);
  target->get_HasSelection(&hasSelection);
  if (SUCCEEDED(target->get_HasLinkUri(&hasLink)) && hasLink) target->get_LinkUri(&link);
  // The engine's own items carry out its part, by their names.
  std::map<QString, std::pair<INT32, bool>> engineItems;
  ComPtr<ICoreWebView2ContextMenuItemCollection> items;
  UINT32 count = 0;
  if (SUCCEEDED(args->get_MenuItems(&items))) items->get_Count(&count);
  for (UINT32 at = 0; at < count; ++at) {
    ComPtr<ICoreWebView2ContextMenuItem> item;
    wchar_t* name = nullptr;
    INT32 command = 0;
    BOOL enabled = FALSE;
    if (FAILED(items->GetValueAtIndex(at, &item)) || FAILED(item->get_Name(&name))) continue;
    item->get_CommandId(&command);
    item->get_IsEnabled(&enabled);
    engineItems[taken(name)] = {command, enabled != FALSE};
  }
  const auto can = [&](const char* name) {
    const auto found = engineItems.find(QLatin1String(name));
    return found != engineItems.end() && found->second.second;
  };
  BOOL back = FALSE;
  BOOL forward = FALSE;
  m_webView->get_CanGoBack(&back);
  m_webView->get_CanGoForward(&forward);
  const PageMenuContext context{.canGoBack = back != FALSE,
                                .canGoForward = forward != FALSE,
                                .link = QUrl(taken(link)),
                                .hasSelection = hasSelection != FALSE,
                                .editable = editable != FALSE,
                                .canCut = can("cut"),
                                .canCopy = can("copy"),
                                .canPaste = can("paste"),
                                .canSelectAll = can("selectAll")};
  POINT where{};
  args->get_Location(&where);
  const qreal scale = devicePixelRatioF();
  // The engine waits for the choice, which the menu makes later.
  args->put_Handled(TRUE);
  ComPtr<ICoreWebView2Deferral> deferral;
  args->GetDeferral(&deferral);
  ComPtr<ICoreWebView2ContextMenuRequestedEventArgs> request(args);
  QMenu* menu = popUpPageMenu(context, mapToGlobal(QPoint(qRound(where.x / scale), qRound(where.y / scale))),
                              [this, request, engineItems](PageAction action) {
                                static const std::pair<PageAction, const char*> kEngineItems[] = {
                                    {PageAction::Cut, "cut"},
                                    {PageAction::Copy, "copy"},
                                    {PageAction::Paste, "paste"},
                                    {PageAction::SelectAll, "selectAll"}};
                                for (const auto& [ours, name] : kEngineItems) {
                                  const auto found = engineItems.find(QLatin1String(name));
                                  if (ours == action && found != engineItems.end())
                                    request->put_SelectedCommandId(found->second.first);
                                }
                                if (action == PageAction::Back) m_webView->GoBack();
                                if (action == PageAction::Forward) m_webView->GoForward();
                                if (action == PageAction::Reload) m_webView->Reload();
                              });
  // The choice comes right after the menu hides.
  connect(menu, &QMenu::aboutToHide, this,
          [deferral] { QTimer::singleShot(0, [deferral] { deferral->Complete(); }); });
}

void HtmlViewer::applySettings() {
  if (!m_controller) return;
  m_controller->put_ZoomFactor(zoomFactor(m_settings.zoom));
  ComPtr<ICoreWebView2Settings> engineSettings;
  if (SUCCEEDED(m_webView->get_Settings(&engineSettings)))
    engineSettings->put_AreDefaultScriptDialogsEnabled(!m_settings.silent);
}

void HtmlViewer::placeView() {
  if (!m_controller) return;
  QWidget* host = m_fullScreen ? m_fullScreen : this;
  const qreal scale = host->devicePixelRatioF();
  m_controller->put_Bounds(
      RECT{0, 0, static_cast<LONG>(host->width() * scale), static_cast<LONG>(host->height() * scale)});
  m_controller->put_IsVisible(m_fullScreen || (isVisible() && !showsOwnPage()));
}

void HtmlViewer::load(const QString& address) {
  if (address.isEmpty()) return;
  if (!m_controller) {
    // The engine went with its browser process: it is made anew, and loads the address then.
    start();
    return;
  }
  hideOwnPage();
  placeView();
  m_webView->Navigate(wide(QUrl::fromUserInput(address).toString(QUrl::FullyEncoded)).c_str());
}

void HtmlViewer::sourceChanged() {
  wchar_t* source = nullptr;
  m_webView->get_Source(&source);
  const QUrl url(taken(source));
  if (url.isEmpty()) return;
  if (leavesSite(url)) {
    standIn(QStringLiteral("此页面已被拦截"), m_lastPage.toString());
    return;
  }
  committed(url);
  QPointer<HtmlViewer> alive(this);
  raiseAbout(url.toString(), kNavigationComplete);
  if (alive) historyChanged();
}

void HtmlViewer::navigationCompleted(ICoreWebView2NavigationCompletedEventArgs* args) {
  BOOL success = FALSE;
  COREWEBVIEW2_WEB_ERROR_STATUS error = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
  int httpStatus = 0;
  args->get_IsSuccess(&success);
  args->get_WebErrorStatus(&error);
  ComPtr<ICoreWebView2NavigationCompletedEventArgs2> withStatus;
  if (SUCCEEDED(args->QueryInterface(IID_ICoreWebView2NavigationCompletedEventArgs2,
                                     reinterpret_cast<void**>(withStatus.GetAddressOf()))))
    withStatus->get_HttpStatusCode(&httpStatus);
  // A page that could not be reached; a navigation that another one, a stop or the box cut short
  // did not fail, and came to nothing. A server's own error page is shown as it comes.
  if (!success && httpStatus == 0) {
    if (error != COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED)
      standIn(QStringLiteral("无法访问此页面"), m_requested);
    return;
  }
  QPointer<HtmlViewer> alive(this);
  m_context.raise(kProgress, std::array{std::int32_t{100}});
  if (alive) m_context.raise(kDownloadComplete);
  if (!alive) return;
  raiseAbout(currentAddress(), kDocumentComplete);
  if (alive) historyChanged();
}

void HtmlViewer::processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) {
  switch (kind) {
    case COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
      // The engine is gone with every box's page: each box is made anew when the user tries again.
      standIn(QStringLiteral("此页面已停止运行"), currentAddress());
      forgetWebView2Environment();
      // Not inside the engine's own call.
      QTimer::singleShot(0, this, [this] {
        if (m_controller) m_controller->Close();
        m_controller.Reset();
        m_webView.Reset();
        m_environment.Reset();
      });
      return;
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
    case COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
      // A page of ours, once: the user chooses when to try again.
      standIn(QStringLiteral("此页面已停止运行"), currentAddress());
      return;
    default:
      // A frame's renderer, or one of the engine's helpers, which it starts again itself.
      return;
  }
}

void HtmlViewer::historyChanged() {
  BOOL back = FALSE;
  BOOL forward = FALSE;
  if (m_webView) {
    m_webView->get_CanGoBack(&back);
    m_webView->get_CanGoForward(&forward);
  }
  commandStateChanged(back != FALSE, forward != FALSE);
}

void HtmlViewer::pageReported(const QString& message) {
  const PageReport report = readPageReport(message, reportMark());
  if (report == PageReport::Click)
    clickReported();
  else if (report != PageReport::None)
    escapeAnswered(report == PageReport::EscapeKept);
}

void HtmlViewer::clickReported() {
  userClicked();
  if (m_waitingForClick.isEmpty()) return;
  const QUrl waiting = m_waitingForClick;
  m_waitingForClick.clear();
  m_clickWait.stop();
  handOver(waiting, false);
}

bool HtmlViewer::handOver(const QUrl& address, bool userInitiated) {
  if (BrowserBox::handOver(address, userInitiated)) return true;
  if (userInitiated) {
    m_waitingForClick = address;
    m_clickWait.start();
  }
  return false;
}

bool HtmlViewer::wantsKey(std::int32_t code) const {
  // The page's keys go to the engine's window, not through here: what comes here, the page has not
  // had, and the window takes it. Our own page keeps Enter, which follows its link.
  return showsOwnPage() && code == kKeyReturn;
}

void HtmlViewer::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!m_controller || showsOwnPage()) return;
  // The page's first link or field for Tab, its last for Shift+Tab, else where it was.
  const COREWEBVIEW2_MOVE_FOCUS_REASON reason =
      event->reason() == Qt::TabFocusReason       ? COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT
      : event->reason() == Qt::BacktabFocusReason ? COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS
                                                  : COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC;
  m_controller->MoveFocus(reason);
}

bool HtmlViewer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move && watched == window() && m_controller)
    m_controller->NotifyParentWindowPositionChanged();
  // Closing the whole-screen window brings the page back into its box.
  if (event->type() == QEvent::Close && watched == m_fullScreen && m_webView) {
    event->ignore();
    m_webView->ExecuteScript(L"document.exitFullscreen()", nullptr);
    return true;
  }
  return false;
}

void HtmlViewer::showPageFullScreen(bool on) {
  if (on == pageIsFullScreen() || !m_controller) return;
  if (on) {
    // A window of the box's own, so that it goes with the box and a message box blocks it too.
    m_fullScreen = new QWidget(this, Qt::Window);
    m_fullScreen->setWindowTitle(window()->windowTitle());
    m_fullScreen->setAttribute(Qt::WA_NativeWindow);
    m_fullScreen->installEventFilter(this);
    auto* leave = new QShortcut(QKeySequence(Qt::Key_Escape), m_fullScreen);
    connect(leave, &QShortcut::activated, this,
            [this] { m_webView->ExecuteScript(L"document.exitFullscreen()", nullptr); });
    m_fullScreen->showFullScreen();
    m_controller->put_ParentWindow(reinterpret_cast<HWND>(m_fullScreen->winId()));
    placeView();
    m_controller->MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC);
    return;
  }
  m_controller->put_ParentWindow(reinterpret_cast<HWND>(winId()));
  delete m_fullScreen;
  m_fullScreen = nullptr;
  placeView();
}

void HtmlViewer::standIn(const QString& message, const QString& address) {
  showPageFullScreen(false);
  showOwnPage(message, address);
  placeView();
}

QString HtmlViewer::pageAddress() const {
  wchar_t* source = nullptr;
  if (m_webView) m_webView->get_Source(&source);
  return taken(source);
}

void HtmlViewer::resizeEvent(QResizeEvent* event) {
  BrowserBox::resizeEvent(event);
  placeView();
}

void HtmlViewer::showEvent(QShowEvent*) { placeView(); }

void HtmlViewer::hideEvent(QHideEvent*) { placeView(); }

}  // namespace guild
