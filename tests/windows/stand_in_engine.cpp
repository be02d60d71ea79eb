// A stand-in WebView2 engine, where the real loader looks for a runtime's DLL: an environment whose
// controllers draw their page's address on pale yellow in a window of their own, and raise a page's
// events when a test asks (stand_in_engine.h). Every method that it does not need answers
// E_NOTIMPL, from stubs generated from the SDK's header. Where GUILD_STAND_IN_ENGINE_LOG names a
// file, the engine writes there the user data folder it was given and each page it shows, a line
// each (UTF-8).
#include "stand_in_engine.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "forms/kinds/webview2/com.h"
#include "webview2_stubs.h"

namespace guild::test {
namespace {

// How long the stand-in takes to start a navigation that the box asked for: a window that is being
// made raises no events, and the real engine does its work in other processes.
constexpr UINT kNavigationDelayMs = 50;
constexpr wchar_t kWindowClass[] = L"GuildStandInWebView";

// The pages' colour, which nothing else on the screen has.
constexpr COLORREF kPageColour = RGB(255, 244, 214);

void log(const std::wstring& line) {
  const wchar_t* file = _wgetenv(L"GUILD_STAND_IN_ENGINE_LOG");
  if (!file || !*file) return;
  std::ofstream out(std::filesystem::path(file), std::ios::binary | std::ios::app);
  const int length = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, bytes.data(), length, nullptr, nullptr);
  out << bytes << '\n';
}

wchar_t* allocated(const std::wstring& text) {
  auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
  wcscpy(copy, text.c_str());
  return copy;
}

// Hands out a reference of one of our objects, as a getter does.
template <typename Interface, typename Object>
HRESULT handOut(const ComPtr<Object>& object, Interface** out) {
  *out = object.Get();
  object->AddRef();
  return S_OK;
}

// One of the engine's events: its handlers, by token.
template <typename Handler>
class Event {
 public:
  HRESULT add(Handler* handler, EventRegistrationToken* token) {
    if (!handler) return E_INVALIDARG;
    m_handlers.emplace_back(++m_last, handler);
    if (token) token->value = m_last;
    return S_OK;
  }
  HRESULT remove(EventRegistrationToken token) {
    std::erase_if(m_handlers, [&](const auto& entry) { return entry.first == token.value; });
    return S_OK;
  }
  template <typename... Arguments>
  void raise(Arguments... arguments) {
    const auto handlers = m_handlers;  // a handler may remove itself
    for (const auto& [token, handler] : handlers) handler->Invoke(arguments...);
  }

 private:
  std::vector<std::pair<std::int64_t, ComPtr<Handler>>> m_handlers;
  std::int64_t m_last = 0;
};

// An object with a uri.
template <typename Stub>
class UriArgs : public ComObject<Stub> {
 public:
  UriArgs(const IID& iid, const wchar_t* uri) : ComObject<Stub>({iid}), m_uri(uri) {}
  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) override {
    *uri = allocated(m_uri);
    return S_OK;
  }

 private:
  std::wstring m_uri;
};

// Event arguments with a uri, whether the user started it, and a flag the box may set.
template <typename Stub>
class UserArgs : public UriArgs<Stub> {
 public:
  UserArgs(const IID& iid, const wchar_t* uri, bool userInitiated)
      : UriArgs<Stub>(iid, uri), m_userInitiated(userInitiated) {}
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* value) override {
    *value = m_userInitiated;
    return S_OK;
  }
  bool flag = false;

 private:
  bool m_userInitiated;
};

// Event arguments that the box may cancel.
template <typename Stub>
class Cancellable final : public UserArgs<Stub> {
 public:
  using UserArgs<Stub>::UserArgs;
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) override {
    this->flag = cancel;
    return S_OK;
  }
};
using NavigationStarting = Cancellable<Stub_ICoreWebView2NavigationStartingEventArgs>;
using LaunchingScheme = Cancellable<Stub_ICoreWebView2LaunchingExternalUriSchemeEventArgs>;

class NewWindowRequested final : public UserArgs<Stub_ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  using UserArgs::UserArgs;
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) override {
    flag = handled;
    return S_OK;
  }
};

class PermissionRequested final : public UserArgs<Stub_ICoreWebView2PermissionRequestedEventArgs> {
 public:
  PermissionRequested(COREWEBVIEW2_PERMISSION_KIND kind)
      : UserArgs(IID_ICoreWebView2PermissionRequestedEventArgs, L"https://page.test/", false), m_kind(kind) {}
  HRESULT STDMETHODCALLTYPE get_PermissionKind(COREWEBVIEW2_PERMISSION_KIND* kind) override {
    *kind = m_kind;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_State(COREWEBVIEW2_PERMISSION_STATE value) override {
    state = value;
    return S_OK;
  }
  COREWEBVIEW2_PERMISSION_STATE state = COREWEBVIEW2_PERMISSION_STATE_DEFAULT;

 private:
  COREWEBVIEW2_PERMISSION_KIND m_kind;
};

class DownloadOperation final : public UriArgs<Stub_ICoreWebView2DownloadOperation> {
 public:
  explicit DownloadOperation(const wchar_t* uri) : UriArgs(IID_ICoreWebView2DownloadOperation, uri) {}
};

class DownloadStarting final : public ComObject<Stub_ICoreWebView2DownloadStartingEventArgs> {
 public:
  explicit DownloadStarting(const wchar_t* uri)
      : ComObject({IID_ICoreWebView2DownloadStartingEventArgs}),
        m_download(makeComObject<DownloadOperation>(uri)) {}
  HRESULT STDMETHODCALLTYPE get_DownloadOperation(ICoreWebView2DownloadOperation** download) override {
    return handOut(m_download, download);
  }
  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL value) override {
    cancel = value;
    return S_OK;
  }
  bool cancel = false;

 private:
  ComPtr<DownloadOperation> m_download;
};

class NavigationCompleted final : public ComObject<Stub_ICoreWebView2NavigationCompletedEventArgs2> {
 public:
  NavigationCompleted(bool success, COREWEBVIEW2_WEB_ERROR_STATUS status, int httpStatus)
      : ComObject(
            {IID_ICoreWebView2NavigationCompletedEventArgs, IID_ICoreWebView2NavigationCompletedEventArgs2}),
        m_success(success),
        m_status(status),
        m_httpStatus(httpStatus) {}
  HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* value) override {
    *value = m_success;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_WebErrorStatus(COREWEBVIEW2_WEB_ERROR_STATUS* value) override {
    *value = m_status;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HttpStatusCode(int* value) override {
    *value = m_httpStatus;
    return S_OK;
  }

 private:
  bool m_success;
  COREWEBVIEW2_WEB_ERROR_STATUS m_status;
  int m_httpStatus;
};

class ProcessFailed final : public ComObject<Stub_ICoreWebView2ProcessFailedEventArgs> {
 public:
  explicit ProcessFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind)
      : ComObject({IID_ICoreWebView2ProcessFailedEventArgs}), m_kind(kind) {}
  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* kind) override {
    *kind = m_kind;
    return S_OK;
  }

 private:
  COREWEBVIEW2_PROCESS_FAILED_KIND m_kind;
};

class WebMessage final : public ComObject<Stub_ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  explicit WebMessage(std::wstring text)
      : ComObject({IID_ICoreWebView2WebMessageReceivedEventArgs}), m_text(text) {}
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* text) override {
    *text = allocated(m_text);
    return S_OK;
  }

 private:
  std::wstring m_text;
};

class MoveFocusRequested final : public ComObject<Stub_ICoreWebView2MoveFocusRequestedEventArgs> {
 public:
  explicit MoveFocusRequested(COREWEBVIEW2_MOVE_FOCUS_REASON reason)
      : ComObject({IID_ICoreWebView2MoveFocusRequestedEventArgs}), m_reason(reason) {}
  HRESULT STDMETHODCALLTYPE get_Reason(COREWEBVIEW2_MOVE_FOCUS_REASON* reason) override {
    *reason = m_reason;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  bool handled = false;

 private:
  COREWEBVIEW2_MOVE_FOCUS_REASON m_reason;
};

class AcceleratorKeyPressed final : public ComObject<Stub_ICoreWebView2AcceleratorKeyPressedEventArgs> {
 public:
  explicit AcceleratorKeyPressed(UINT key)
      : ComObject({IID_ICoreWebView2AcceleratorKeyPressedEventArgs}), m_key(key) {}
  HRESULT STDMETHODCALLTYPE get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* kind) override {
    *kind = COREWEBVIEW2_KEY_EVENT_KIND_KEY_DOWN;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* key) override {
    *key = m_key;
    return S_OK;
  }

 private:
  UINT m_key;
};

class Response final : public ComObject<Stub_ICoreWebView2WebResourceResponse> {
 public:
  explicit Response(int status) : ComObject({IID_ICoreWebView2WebResourceResponse}), status(status) {}
  const int status;
};

class Request final : public UriArgs<Stub_ICoreWebView2WebResourceRequest> {
 public:
  explicit Request(const wchar_t* uri) : UriArgs(IID_ICoreWebView2WebResourceRequest, uri) {}
};

class ResourceRequested final : public ComObject<Stub_ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  explicit ResourceRequested(const wchar_t* uri)
      : ComObject({IID_ICoreWebView2WebResourceRequestedEventArgs}), m_request(makeComObject<Request>(uri)) {}
  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** request) override {
    return handOut(m_request, request);
  }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* given) override {
    response = static_cast<Response*>(given);
    return S_OK;
  }
  ComPtr<Response> response;

 private:
  ComPtr<Request> m_request;
};

class MenuItem final : public ComObject<Stub_ICoreWebView2ContextMenuItem> {
 public:
  MenuItem(const wchar_t* name, INT32 command, bool enabled)
      : ComObject({IID_ICoreWebView2ContextMenuItem}), m_name(name), m_command(command), m_enabled(enabled) {}
  HRESULT STDMETHODCALLTYPE get_Name(LPWSTR* name) override {
    *name = allocated(m_name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CommandId(INT32* command) override {
    *command = m_command;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsEnabled(BOOL* enabled) override {
    *enabled = m_enabled;
    return S_OK;
  }

 private:
  std::wstring m_name;
  INT32 m_command;
  bool m_enabled;
};

class MenuItems final : public ComObject<Stub_ICoreWebView2ContextMenuItemCollection> {
 public:
  MenuItems() : ComObject({IID_ICoreWebView2ContextMenuItemCollection}) {}
  HRESULT STDMETHODCALLTYPE get_Count(UINT32* count) override {
    *count = static_cast<UINT32>(items.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetValueAtIndex(UINT32 at, ICoreWebView2ContextMenuItem** item) override {
    return at < items.size() ? handOut(items[at], item) : E_INVALIDARG;
  }
  std::vector<ComPtr<MenuItem>> items;
};

class MenuTarget final : public ComObject<Stub_ICoreWebView2ContextMenuTarget> {
 public:
  MenuTarget(const wchar_t* link, bool editable)
      : ComObject({IID_ICoreWebView2ContextMenuTarget}), m_link(link ? link : L""), m_editable(editable) {}
  HRESULT STDMETHODCALLTYPE get_IsEditable(BOOL* value) override {
    *value = m_editable;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HasSelection(BOOL* value) override {
    *value = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_HasLinkUri(BOOL* value) override {
    *value = !m_link.empty();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LinkUri(LPWSTR* value) override {
    *value = allocated(m_link);
    return S_OK;
  }

 private:
  std::wstring m_link;
  bool m_editable;
};

// Counts its completion, as the engine waits for it.
class Deferral final : public ComObject<Stub_ICoreWebView2Deferral> {
 public:
  Deferral() : ComObject({IID_ICoreWebView2Deferral}) {}
  HRESULT STDMETHODCALLTYPE Complete() override {
    ++completed;
    return S_OK;
  }
  int completed = 0;
};

class MenuRequested final : public ComObject<Stub_ICoreWebView2ContextMenuRequestedEventArgs> {
 public:
  MenuRequested(const wchar_t* link, bool editable)
      : ComObject({IID_ICoreWebView2ContextMenuRequestedEventArgs}),
        deferral(makeComObject<Deferral>()),
        m_target(makeComObject<MenuTarget>(link, editable)),
        m_items(makeComObject<MenuItems>()) {
    // The engine's own items, by the names it gives them; editing only in an edit field.
    const std::pair<const wchar_t*, bool> items[] = {
        {L"back", true},      {L"reload", true},    {L"cut", editable}, {L"copy", true},
        {L"paste", editable}, {L"selectAll", true}, {L"saveAs", true},  {L"inspectElement", true}};
    INT32 command = 100;
    for (const auto& [name, enabled] : items)
      m_items->items.push_back(makeComObject<MenuItem>(name, ++command, enabled));
  }
  HRESULT STDMETHODCALLTYPE get_ContextMenuTarget(ICoreWebView2ContextMenuTarget** target) override {
    return handOut(m_target, target);
  }
  HRESULT STDMETHODCALLTYPE get_MenuItems(ICoreWebView2ContextMenuItemCollection** items) override {
    return handOut(m_items, items);
  }
  HRESULT STDMETHODCALLTYPE get_Location(POINT* where) override {
    *where = POINT{40, 30};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL value) override {
    handled = value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_SelectedCommandId(INT32 command) override {
    for (const auto& item : m_items->items) {
      INT32 id = 0;
      item->get_CommandId(&id);
      wchar_t* name = nullptr;
      if (id == command && SUCCEEDED(item->get_Name(&name))) {
        chosen = name;
        CoTaskMemFree(name);
      }
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** taken) override {
    return handOut(deferral, taken);
  }
  bool handled = false;
  std::wstring chosen;
  ComPtr<Deferral> deferral;

 private:
  ComPtr<MenuTarget> m_target;
  ComPtr<MenuItems> m_items;
};

class Settings final : public ComObject<Stub_ICoreWebView2Settings> {
 public:
  Settings() : ComObject({IID_ICoreWebView2Settings}) {}
  HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL value) override {
    scriptDialogs = value;
    return S_OK;
  }
  bool scriptDialogs = true;
};

class Options final : public ComObject<Stub_ICoreWebView2ControllerOptions> {
 public:
  Options() : ComObject({IID_ICoreWebView2ControllerOptions}) {}
  HRESULT STDMETHODCALLTYPE put_IsInPrivateModeEnabled(BOOL value) override {
    inPrivate = value;
    return S_OK;
  }
  bool inPrivate = false;
};

class WebView;
std::map<ICoreWebView2*, WebView*>& webViews() {
  static std::map<ICoreWebView2*, WebView*> made;
  return made;
}

// The web view and its controller in one: the page that the box shows.
class WebView final : public ComObject<Stub_ICoreWebView2_18>, public StandInPage {
 public:
  WebView(HWND parent, ICoreWebView2Environment* environment, bool inPrivate)
      : ComObject({IID_ICoreWebView2, IID_ICoreWebView2_2, IID_ICoreWebView2_3, IID_ICoreWebView2_4,
                   IID_ICoreWebView2_5, IID_ICoreWebView2_6, IID_ICoreWebView2_7, IID_ICoreWebView2_8,
                   IID_ICoreWebView2_9, IID_ICoreWebView2_10, IID_ICoreWebView2_11, IID_ICoreWebView2_12,
                   IID_ICoreWebView2_13, IID_ICoreWebView2_14, IID_ICoreWebView2_15, IID_ICoreWebView2_16,
                   IID_ICoreWebView2_17, IID_ICoreWebView2_18}),
        m_environment(environment),
        m_settings(makeComObject<Settings>()),
        m_inPrivate(inPrivate),
        m_parent(parent) {
    m_window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0, parent, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    webViews()[this] = this;
  }
  ~WebView() override {
    webViews().erase(this);
    if (m_window) DestroyWindow(m_window);
  }

  // The controller's part, through Controller below.
  RECT bounds() const override { return m_bounds; }
  bool isVisible() const override { return m_visible; }
  HWND parentWindow() const override { return m_parent; }
  double zoom() const override { return m_zoom; }
  bool inPrivate() const override { return m_inPrivate; }
  bool scriptDialogs() const override { return m_settings->scriptDialogs; }
  COREWEBVIEW2_MOVE_FOCUS_REASON lastFocusReason() const override { return m_focusReason; }
  int focusMoves() const override { return m_focusMoves; }
  int positionNotices() const override { return m_positionNotices; }
  std::wstring source() const override { return m_source; }
  int navigations() const override { return m_navigations; }
  bool closed() const override { return m_closed; }

  void setBounds(RECT bounds) {
    m_bounds = bounds;
    MoveWindow(m_window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top,
               TRUE);
  }
  void setVisible(bool visible) {
    m_visible = visible;
    ShowWindow(m_window, visible ? SW_SHOWNA : SW_HIDE);
  }
  void setParent(HWND parent) {
    m_parent = parent;
    SetParent(m_window, parent);
  }
  void setZoom(double zoom) { m_zoom = zoom; }
  void moveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) {
    m_focusReason = reason;
    ++m_focusMoves;
  }
  void positionChanged() { ++m_positionNotices; }
  void close() {
    m_closed = true;
    if (m_window) DestroyWindow(m_window);
    m_window = nullptr;
  }
  Event<ICoreWebView2MoveFocusRequestedEventHandler> moveFocusRequested;
  Event<ICoreWebView2AcceleratorKeyPressedEventHandler> acceleratorKeyPressed;
  ICoreWebView2Controller* controller = nullptr;  // the controller that owns this view

  // The page, as the window draws it.
  void paint(HDC dc, const RECT& area) const {
    HBRUSH page = CreateSolidBrush(kPageColour);
    FillRect(dc, &area, page);
    DeleteObject(page);
    SetBkColor(dc, kPageColour);
    const std::wstring text = L"WebView2 stand-in\n" + m_title + L"\n" + m_source;
    RECT inside = area;
    InflateRect(&inside, -8, -8);
    DrawTextW(dc, text.c_str(), -1, &inside, DT_LEFT | DT_TOP | DT_WORDBREAK);
  }
  void navigateNow() {
    KillTimer(m_window, 1);
    const std::vector<std::wstring> asked = std::move(m_asked);
    m_asked.clear();
    for (const std::wstring& uri : asked) {
      if (!m_closed) navigate(uri.c_str(), false, true);
    }
  }

  // ICoreWebView2
  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) override {
    return handOut(m_settings, settings);
  }
  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) override {
    *uri = allocated(m_source);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
    ++m_navigations;
    // As the engine does: the navigation starts later, from the message loop.
    m_asked.emplace_back(uri);
    SetTimer(m_window, 1, kNavigationDelayMs, nullptr);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) override {
    *title = allocated(m_title);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* value) override {
    *value = m_history.size() > 1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* value) override {
    *value = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* value) override {
    *value = m_fullScreen;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_StatusBarText(LPWSTR* text) override {
    *text = allocated(m_statusText);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR script, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*) override {
    m_scripts.emplace_back(script);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR script,
                                          ICoreWebView2ExecuteScriptCompletedHandler*) override {
    if (std::wstring(script).find(L"exitFullscreen") != std::wstring::npos) fullScreen(false);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR,
                                                          COREWEBVIEW2_WEB_RESOURCE_CONTEXT) override {
    return S_OK;
  }

#define GUILD_EVENT(Name, Handler)                                                                 \
  HRESULT STDMETHODCALLTYPE add_##Name(Handler* handler, EventRegistrationToken* token) override { \
    return m_##Name.add(handler, token);                                                           \
  }                                                                                                \
  HRESULT STDMETHODCALLTYPE remove_##Name(EventRegistrationToken token) override {                 \
    return m_##Name.remove(token);                                                                 \
  }                                                                                                \
  Event<Handler> m_##Name;
  GUILD_EVENT(NavigationStarting, ICoreWebView2NavigationStartingEventHandler)
  GUILD_EVENT(FrameNavigationStarting, ICoreWebView2NavigationStartingEventHandler)
  GUILD_EVENT(SourceChanged, ICoreWebView2SourceChangedEventHandler)
  GUILD_EVENT(HistoryChanged, ICoreWebView2HistoryChangedEventHandler)
  GUILD_EVENT(NavigationCompleted, ICoreWebView2NavigationCompletedEventHandler)
  GUILD_EVENT(DocumentTitleChanged, ICoreWebView2DocumentTitleChangedEventHandler)
  GUILD_EVENT(NewWindowRequested, ICoreWebView2NewWindowRequestedEventHandler)
  GUILD_EVENT(PermissionRequested, ICoreWebView2PermissionRequestedEventHandler)
  GUILD_EVENT(ProcessFailed, ICoreWebView2ProcessFailedEventHandler)
  GUILD_EVENT(ContainsFullScreenElementChanged, ICoreWebView2ContainsFullScreenElementChangedEventHandler)
  GUILD_EVENT(WebMessageReceived, ICoreWebView2WebMessageReceivedEventHandler)
  GUILD_EVENT(WebResourceRequested, ICoreWebView2WebResourceRequestedEventHandler)
  GUILD_EVENT(DownloadStarting, ICoreWebView2DownloadStartingEventHandler)
  GUILD_EVENT(StatusBarTextChanged, ICoreWebView2StatusBarTextChangedEventHandler)
  GUILD_EVENT(LaunchingExternalUriScheme, ICoreWebView2LaunchingExternalUriSchemeEventHandler)
  GUILD_EVENT(ContextMenuRequested, ICoreWebView2ContextMenuRequestedEventHandler)
#undef GUILD_EVENT

  // StandInPage
  bool navigate(const wchar_t* uri, bool userInitiated, bool isMainFrame) override {
    const auto starting =
        makeComObject<NavigationStarting>(IID_ICoreWebView2NavigationStartingEventArgs, uri, userInitiated);
    (isMainFrame ? m_NavigationStarting : m_FrameNavigationStarting).raise(this, starting.Get());
    if (starting->flag) {
      if (isMainFrame) complete(false, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED, 0);
      return false;
    }
    if (!isMainFrame) return true;
    const std::wstring address(uri);
    const std::wstring host = address.substr(0, address.find(L'/', address.find(L"//") + 2));
    if (host.ends_with(L".invalid")) {
      complete(false, COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED, 0);
      return true;
    }
    m_source = address;
    m_history.push_back(address);
    log(L"page " + address);
    m_SourceChanged.raise(this, nullptr);
    m_HistoryChanged.raise(this, nullptr);
    setTitle(host.substr(host.find(L"//") + 2).c_str());
    complete(true, COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN, 200);
    return true;
  }
  bool openWindow(const wchar_t* uri, bool userInitiated) override {
    const auto requested =
        makeComObject<NewWindowRequested>(IID_ICoreWebView2NewWindowRequestedEventArgs, uri, userInitiated);
    m_NewWindowRequested.raise(this, requested.Get());
    return requested->flag;
  }
  bool launchScheme(const wchar_t* uri, bool userInitiated) override {
    const auto launching = makeComObject<LaunchingScheme>(
        IID_ICoreWebView2LaunchingExternalUriSchemeEventArgs, uri, userInitiated);
    m_LaunchingExternalUriScheme.raise(this, launching.Get());
    return launching->flag;
  }
  void click() override { report(L"click"); }
  void pressEscape(int answer) override {
    acceleratorKeyPressed.raise(controller, makeComObject<AcceleratorKeyPressed>(VK_ESCAPE).Get());
    if (answer >= 0) report(answer ? L"esctrue" : L"escfalse");
  }
  bool tabOut(bool forward) override {
    const auto requested = makeComObject<MoveFocusRequested>(
        forward ? COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT : COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS);
    moveFocusRequested.raise(controller, requested.Get());
    return requested->handled;
  }
  void setTitle(const wchar_t* title) override {
    m_title = title;
    m_DocumentTitleChanged.raise(this, nullptr);
    if (m_window) InvalidateRect(m_window, nullptr, TRUE);
  }
  void setStatusText(const wchar_t* text) override {
    m_statusText = text;
    m_StatusBarTextChanged.raise(this, nullptr);
  }
  void processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind) override {
    m_ProcessFailed.raise(this, makeComObject<ProcessFailed>(kind).Get());
  }
  COREWEBVIEW2_PERMISSION_STATE askPermission(COREWEBVIEW2_PERMISSION_KIND kind) override {
    const auto requested = makeComObject<PermissionRequested>(kind);
    m_PermissionRequested.raise(this, requested.Get());
    return requested->state;
  }
  bool download(const wchar_t* uri) override {
    const auto starting = makeComObject<DownloadStarting>(uri);
    m_DownloadStarting.raise(this, starting.Get());
    return starting->cancel;
  }
  void fullScreen(bool on) override {
    if (m_fullScreen == on) return;
    m_fullScreen = on;
    m_ContainsFullScreenElementChanged.raise(this, nullptr);
  }
  bool openMenu(const wchar_t* link, bool editable) override {
    m_menu = makeComObject<MenuRequested>(link, editable);
    m_ContextMenuRequested.raise(this, m_menu.Get());
    return m_menu->handled;
  }
  std::wstring menuChoice() const override {
    return m_menu && m_menu->deferral->completed == 1 ? m_menu->chosen : L"(open)";
  }
  int request(const wchar_t* uri) override {
    const auto requested = makeComObject<ResourceRequested>(uri);
    m_WebResourceRequested.raise(this, requested.Get());
    return requested->response ? requested->response->status : 0;
  }

 private:
  void complete(bool success, COREWEBVIEW2_WEB_ERROR_STATUS status, int httpStatus) {
    m_NavigationCompleted.raise(this, makeComObject<NavigationCompleted>(success, status, httpStatus).Get());
  }
  // What the page's report script would send: its message with the mark that the box gave it.
  void report(const wchar_t* what) {
    static const std::wregex kMark(L"[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::wsmatch mark;
    for (const std::wstring& script : m_scripts) {
      if (!std::regex_search(script, mark, kMark)) continue;
      m_WebMessageReceived.raise(this, makeComObject<WebMessage>(mark.str() + what).Get());
      return;
    }
  }

  ComPtr<ICoreWebView2Environment> m_environment;
  ComPtr<Settings> m_settings;
  bool m_inPrivate;
  HWND m_parent;
  HWND m_window = nullptr;
  RECT m_bounds{};
  bool m_visible = true;
  double m_zoom = 1.0;
  COREWEBVIEW2_MOVE_FOCUS_REASON m_focusReason = COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC;
  int m_focusMoves = 0;
  int m_positionNotices = 0;
  int m_navigations = 0;
  bool m_closed = false;
  bool m_fullScreen = false;
  std::wstring m_source = L"about:blank";
  std::wstring m_title;
  std::wstring m_statusText;
  std::vector<std::wstring> m_history;
  std::vector<std::wstring> m_scripts;
  std::vector<std::wstring> m_asked;  // by Navigate, not started yet
  ComPtr<MenuRequested> m_menu;       // the last one
};

class Controller final : public ComObject<Stub_ICoreWebView2Controller> {
 public:
  explicit Controller(ComPtr<WebView> view)
      : ComObject({IID_ICoreWebView2Controller}), m_view(std::move(view)) {
    m_view->controller = this;
  }
  ~Controller() override { m_view->controller = nullptr; }
  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** view) override {
    *view = m_view.Get();
    m_view->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) override {
    *bounds = m_view->bounds();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) override {
    m_view->setBounds(bounds);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* visible) override {
    *visible = m_view->isVisible();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) override {
    m_view->setVisible(visible);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parent) override {
    *parent = m_view->parentWindow();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parent) override {
    m_view->setParent(parent);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoom) override {
    *zoom = m_view->zoom();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoom) override {
    m_view->setZoom(zoom);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON reason) override {
    m_view->moveFocus(reason);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override {
    m_view->positionChanged();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    m_view->close();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(ICoreWebView2MoveFocusRequestedEventHandler* handler,
                                                   EventRegistrationToken* token) override {
    return m_view->moveFocusRequested.add(handler, token);
  }
  HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler* handler,
                                                      EventRegistrationToken* token) override {
    return m_view->acceleratorKeyPressed.add(handler, token);
  }

 private:
  ComPtr<WebView> m_view;
};

class Environment final : public ComObject<Stub_ICoreWebView2Environment10> {
 public:
  Environment()
      : ComObject({IID_ICoreWebView2Environment, IID_ICoreWebView2Environment2, IID_ICoreWebView2Environment3,
                   IID_ICoreWebView2Environment4, IID_ICoreWebView2Environment5,
                   IID_ICoreWebView2Environment6, IID_ICoreWebView2Environment7,
                   IID_ICoreWebView2Environment8, IID_ICoreWebView2Environment9,
                   IID_ICoreWebView2Environment10}) {}
  HRESULT STDMETHODCALLTYPE
  CreateCoreWebView2ControllerOptions(ICoreWebView2ControllerOptions** options) override {
    return handOut(makeComObject<Options>(), options);
  }
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2ControllerWithOptions(
      HWND parent, ICoreWebView2ControllerOptions* options,
      ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) override {
    if (!IsWindow(parent) || !options || !handler) return E_INVALIDARG;
    const auto view = makeComObject<WebView>(parent, this, static_cast<Options*>(options)->inPrivate);
    const auto controller = makeComObject<Controller>(view);
    handler->Invoke(S_OK, controller.Get());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream*, int status, LPCWSTR, LPCWSTR,
                                                      ICoreWebView2WebResourceResponse** response) override {
    return handOut(makeComObject<Response>(status), response);
  }
};

LRESULT CALLBACK pageWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = reinterpret_cast<WebView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_TIMER:
      if (view) view->navigateNow();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      if (view) view->paint(dc, area);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_DESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

extern "C" __declspec(dllexport) StandInPage* standInPage(ICoreWebView2* view) {
  const auto found = webViews().find(view);
  return found == webViews().end() ? nullptr : found->second;
}

}  // namespace guild::test

// What the loader calls in a runtime's DLL to make an environment.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateWebViewEnvironmentWithOptionsInternal(
    bool, int, PCWSTR userDataFolder, ICoreWebView2EnvironmentOptions*,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* handler) {
  if (!handler) return E_INVALIDARG;
  guild::test::log(std::wstring(L"data ") + (userDataFolder ? userDataFolder : L""));
  WNDCLASSW pageClass{};
  pageClass.lpfnWndProc = guild::test::pageWindow;
  pageClass.hInstance = GetModuleHandleW(nullptr);
  pageClass.lpszClassName = guild::test::kWindowClass;
  RegisterClassW(&pageClass);
  handler->Invoke(S_OK, guild::makeComObject<guild::test::Environment>().Get());
  return S_OK;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
