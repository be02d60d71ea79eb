// The browser box on Windows, on the system's web view (Microsoft Edge WebView2): its controller
// lives in the box's own window, which follows the box's size and visibility. Pages get what they
// get on Linux: the same site rules, our own pages where a page fails, crashes or is refused, no
// new windows, no permissions, nothing kept on disk (InPrivate), and the desktop's browser for
// what the user opens of another site.
#pragma once

#include <QString>
#include <QTimer>
#include <QUrl>

#include "forms/kinds/browser_box.h"
#include "forms/kinds/webview2/com.h"

// windows.h first: the SDK's header needs its types.
// clang-format off
#include <windows.h>
#include <WebView2.h>
// clang-format on

namespace guild {

class HtmlViewer final : public BrowserBox {
  Q_OBJECT

 public:
  HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context);
  ~HtmlViewer() override;

  // The page has the keys while the engine's window has the focus, and gives back Tab, Shift+Tab
  // and Esc when it does not use them.
  bool wantsKey(std::int32_t code) const override;

  // The engine's view of the page, once the environment has made it.
  ICoreWebView2* webView() const { return m_webView.Get(); }
  bool pageIsFullScreen() const { return m_fullScreen != nullptr; }

 protected:
  QString pageAddress() const override;
  QString pageTitle() const override { return m_title; }
  void load(const QString& address) override;
  void applySettings() override;
  bool handOver(const QUrl& address, bool userInitiated) override;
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
  // Where the engine draws: the box, or the whole screen, and whether it shows now.
  void placeView();
  void sourceChanged();
  void navigationCompleted(ICoreWebView2NavigationCompletedEventArgs* args);
  void processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND kind);
  void historyChanged();
  void pageReported(const QString& message);
  void showPageMenu(ICoreWebView2ContextMenuRequestedEventArgs* args);
  void clickReported();
  void showPageFullScreen(bool on);
  // Our own page in place of the address, the engine's window hidden.
  void standIn(const QString& message, const QString& address);

  ComPtr<ICoreWebView2Environment> m_environment;
  ComPtr<ICoreWebView2Controller> m_controller;
  ComPtr<ICoreWebView2> m_webView;
  bool m_starting = false;
  QString m_requested;  // the address that the top of the box was asked to show last
  QString m_title;
  // The engine may tell of the click after what the click started: an address that the engine
  // says the user started waits a moment for it.
  QUrl m_waitingForClick;
  QTimer m_clickWait;
  QWidget* m_fullScreen = nullptr;  // a window of ours while a page has the whole screen
};

}  // namespace guild
