// An embedded web browser in a white host area. Web content is untrusted: pages cannot read local
// files or the program's own resources, permission requests and certificate errors are refused,
// and a page that fails, whose renderer dies or that leaves its site without going through the
// checks shows a page of ours. A box keeps to its own site, the site of the first page it shows
// after its address is set: what the user opens of another site with a click (a link, a new
// window, a download) goes to the desktop's browser, one address per click and only when it is a
// web address; a script's own way there is cancelled, and no new window ever opens. A page may
// take the whole screen for a video.
#pragma once

#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "core/site_rules.h"
#include "forms/kinds/control.h"
#include "forms/kinds/web/web_export.h"

class QWebEngineView;

namespace guild {

class OwnPage;

class GUILD_WEB_EXPORT HtmlViewer final : public QWidget, public Control {
  Q_OBJECT

 public:
  HtmlViewer(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context);

  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;
  // Tab, Shift+Tab and Esc go to the page first; it gives back what it does not use.
  bool wantsKey(std::int32_t code) const override;

  QWebEngineView* view() const { return m_view; }
  // The address shown now: the one that failed while our own page stands in for it.
  QString currentAddress() const;
  bool showsOwnPage() const;
  // Our own page while it shows, else none.
  OwnPage* ownPage() const { return showsOwnPage() ? m_ownPage : nullptr; }

  // Called by the page: each raises its event with the address it concerns readable meanwhile.
  bool beforeNavigation(const QUrl& target, bool isMainFrame);
  // A window that the page asked for never opens; its address goes to the desktop's browser when
  // the user clicked for it.
  void newWindowRequested(const QUrl& address, bool userInitiated);
  // A download the page started: its address goes to the desktop's browser when the user asked.
  void downloadRequested(const QUrl& address);
  // The user clicked in the page (or pressed Enter or Space on a link or a button there).
  void userClicked();
  // What the page did with an Esc, as our script in the page reports it.
  void escapeAnswered(bool kept);
  // The page's view on the whole screen in a window of its own, or back in the box.
  void showPageFullScreen(bool on);
  bool pageIsFullScreen() const { return m_fullScreen != nullptr; }
  bool isSilent() const { return m_settings.silent; }
  bool isOffline() const { return m_settings.offline; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The page's Tab or Shift+Tab ran past its last or first link or field.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A page of ours in the view, with the signals that the box follows.
  void makePage();
  HandlerResult raiseAbout(const QString& address, EventNumber event, EventArgs args = {});
  void applySettings();
  // Shows the view again where our own page stood, and loads the address there.
  void load(const QString& address);
  // Shows the view or our own page in the box in place of the other, the focus staying in the box.
  void showInBox(QWidget* shown, QWidget* hidden);
  bool isOwnSite(const QUrl& url) const;
  void loadFinished(bool ok);
  void commandStateChanged();
  // Shows one of our own pages in place of the address, with a link that tries it again.
  void showOwnPage(const QString& message, const QString& address);
  void urlChanged(const QUrl& url);
  // Our menu for the page, at a point of the view, as the engine asked for it.
  void showPageMenu(QPoint at);
  void pageMenuChosen(PageAction action, const QUrl& link);
  // An address from the page goes to the desktop's browser when it is a web address and the user
  // clicked for it within the last moments; the click is taken, whatever the address.
  void handOver(const QUrl& address);

  HtmlViewerSettings m_settings;
  ControlContext m_context;
  QWebEngineView* m_view;
  std::optional<QString> m_eventAddress;
  QString m_statusText;
  OwnPage* m_ownPage = nullptr;  // made when first needed
  QString m_failedAddress;
  bool m_canGoBack = false;
  bool m_canGoForward = false;
  QString m_site;                   // empty until the first page after the address has been set
  QUrl m_lastPage;                  // the page of the site committed last
  Gesture m_gesture;                // the user's last click in the page, until a hand-over takes it
  QTimer m_escapeWait;              // runs while the page has an Esc and has not said what it did with it
  QWidget* m_fullScreen = nullptr;  // a window of ours while a page has the whole screen
};

}  // namespace guild

// What the program looks up when it loads the library at its first browser box.
extern "C" GUILD_WEB_EXPORT guild::Control* guildCreateHtmlViewer(const guild::ElementDefinition& definition,
                                                                  QWidget* parent,
                                                                  const guild::ControlContext& context);
