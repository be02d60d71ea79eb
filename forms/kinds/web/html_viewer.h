// An embedded web browser in a white host area. Web content is untrusted: pages cannot read local
// files or the program's own resources, permission requests and certificate errors are refused,
// and a page that fails, whose renderer dies or that leaves its site without going through the
// checks shows a page of ours. A box keeps to its own site, the site of the first page it shows
// after its address is set: what the user opens of another site with a click (a link, a new
// window, a download) goes to the desktop's browser, one address per click and only when it is a
// web address; a script's own way there is cancelled, and no new window ever opens. A page may
// take the whole screen for a video.
#pragma once

#include <QUrl>

#include "forms/kinds/browser_box.h"
#include "forms/kinds/web/web_export.h"

class QWebEngineView;

namespace guild {

class GUILD_WEB_EXPORT HtmlViewer final : public BrowserBox {
  Q_OBJECT

 public:
  HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context);

  // Tab, Shift+Tab and Esc go to the page first; it gives back what it does not use.
  bool wantsKey(std::int32_t code) const override;

  QWebEngineView* view() const { return m_view; }

  // Called by the page.
  // A window that the page asked for never opens; its address goes to the desktop's browser when
  // the user clicked for it.
  void newWindowRequested(const QUrl& address, bool userInitiated);
  // A download the page started: its address goes to the desktop's browser when the user asked.
  void downloadRequested(const QUrl& address);
  // The page's view on the whole screen in a window of its own, or back in the box.
  void showPageFullScreen(bool on);
  bool pageIsFullScreen() const { return m_fullScreen != nullptr; }

 protected:
  QString pageAddress() const override;
  QString pageTitle() const override;
  void load(const QString& address) override;
  void applySettings() override;
  void resizeEvent(QResizeEvent* event) override;
  // The page's Tab or Shift+Tab ran past its last or first link or field.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A page of ours in the view, with the signals that the box follows.
  void makePage();
  void loadFinished(bool ok);
  void historyChanged();
  // Our own page in place of the address, and a fresh page in the view that holds no renderer.
  void standIn(const QString& message, const QString& address);
  void urlChanged(const QUrl& url);
  // Our menu for the page, at a point of the view, as the engine asked for it.
  void showPageMenu(QPoint at);

  QWebEngineView* m_view;
  QWidget* m_fullScreen = nullptr;  // a window of ours while a page has the whole screen
};

}  // namespace guild

// What the program looks up when it loads the library at its first browser box.
extern "C" GUILD_WEB_EXPORT guild::Control* guildCreateHtmlViewer(const guild::ElementDefinition& definition,
                                                                  QWidget* parent,
                                                                  const guild::ControlContext& context);
