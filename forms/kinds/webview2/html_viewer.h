// The browser box on Windows, on the system's web view (Microsoft Edge WebView2): its controller
// lives in the box's own window, which follows the box's size and visibility. Pages get what they
// get on Linux: the same site rules, our own pages where a page fails, crashes or is refused, no
// new windows, no permissions, nothing kept on disk (InPrivate), and the desktop's browser for
// what the user opens of another site.
#pragma once

#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "core/site_rules.h"
#include "forms/kinds/control.h"
#include "forms/kinds/webview2/com.h"

// windows.h first: the SDK's header needs its types.
// clang-format off
#include <windows.h>
#include <WebView2.h>
// clang-format on

namespace guild {

class OwnPage;

class HtmlViewer final : public QWidget, public Control {
  Q_OBJECT

 public:
  HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context);
  ~HtmlViewer() override;

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;
  // The page has the keys while the engine's window has the focus, and gives back Tab, Shift+Tab
  // and Esc when it does not use them.
  bool wantsKey(std::int32_t code) const override;

  // The engine's view of the page, once the environment has made it.
  ICoreWebView2* webView() const { return m_webView.Get(); }
  ICoreWebView2Controller* controller() const { return m_controller.Get(); }
  // The address shown now: the one that failed while our own page stands in for it.
  QString currentAddress() const;
  bool showsOwnPage() const;
  // Our own page while it shows, else none.
  OwnPage* ownPage() const { return showsOwnPage() ? m_ownPage : nullptr; }
  bool pageIsFullScreen() const { return m_fullScreen != nullptr; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Asks the environment for a controller in the box's window.
  void start();
  void started(HRESULT result, ICoreWebView2Controller* controller);
  // The page's events, each to its own function.
  void subscribe();
  void applySettings();
  // Where the engine draws: the box, or the whole screen, and whether it shows now.
  void placeView();
  void load(const QString& address);
  HandlerResult raiseAbout(const QString& address, EventNumber event, EventArgs args = {});
  bool beforeNavigation(const QUrl& target, bool isMainFrame);
  void sourceChanged();
  void navigationCompleted(ICoreWebView2NavigationCompletedEventArgs* args);
  void processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
  void commandStateChanged();
  void pageReported(const QString& message);
  void showPageFullScreen(bool on);
  void showOwnPage(const QString& message, const QString& address);
  bool isOwnSite(const QUrl& url) const;
  // An address from the page goes to the desktop's browser when it is a web address and the user
  // clicked for it. The engine may tell of the click after what the click started: an address the
  // engine says the user started waits a moment for it.
  void handOver(const QUrl& address, bool userInitiated);
  void userClicked();

  HtmlViewerSettings m_settings;
  ControlContext m_context;
  ComPtr<ICoreWebView2Environment> m_environment;
  ComPtr<ICoreWebView2Controller> m_controller;
  ComPtr<ICoreWebView2> m_webView;
  bool m_starting = false;
  std::optional<QString> m_eventAddress;
  QString m_requested;  // the address that the top of the box was asked to show last
  QString m_statusText;
  QString m_title;
  OwnPage* m_ownPage = nullptr;  // made when first needed
  QString m_failedAddress;
  bool m_canGoBack = false;
  bool m_canGoForward = false;
  QString m_site;  // empty until the first page after the address has been set
  QUrl m_lastPage;
  Gesture m_gesture;
  QUrl m_waitingForClick;  // an address the user started, until its click is told
  QTimer m_clickWait;
  QTimer m_escapeWait;              // runs while the page has an Esc and has not said what it did with it
  QWidget* m_fullScreen = nullptr;  // a window of ours while a page has the whole screen
};

}  // namespace guild
