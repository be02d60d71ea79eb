// What a browser box is whatever engine shows its pages (Qt WebEngine on Linux, WebView2 on
// Windows): its settings, its events with the address they concern readable meanwhile, the site it
// keeps to, the user's gesture that lets one address go to the desktop's browser, the wait for the
// page's word on an Esc, and our own page in the engine's place.
#pragma once

#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

class QMenu;

#include "core/site_rules.h"
#include "forms/kinds/control.h"

namespace guild {

class OwnPage;

class BrowserBox : public QWidget, public Control {
  Q_OBJECT

 public:
  QWidget* widget() override { return this; }
  PropertyValue readSetting(std::int32_t number) const override;
  void writeSetting(std::int32_t number, const PropertyValue& value) override;

  // The address shown now: the one that failed while our own page stands in for it.
  QString currentAddress() const { return showsOwnPage() ? m_failedAddress : pageAddress(); }
  bool showsOwnPage() const;
  // Our own page while it shows, else none.
  OwnPage* ownPage() const { return showsOwnPage() ? m_ownPage : nullptr; }
  bool isSilent() const { return m_settings.silent; }
  bool isOffline() const { return m_settings.offline; }

  // What the engine tells of the page. The page asks to go to target: the before-navigation event,
  // then the site rules; true when it goes on. What leaves the site is handed over.
  bool beforeNavigation(const QUrl& target, bool isMainFrame);
  // The user clicked in the page (or pressed Enter or Space on a link or a button there).
  void userClicked() { m_gesture.made(); }
  // What the page did with an Esc, as our script in the page reports it.
  void escapeAnswered(bool kept);

 protected:
  BrowserBox(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context);

  // The engine's part: the page's address and title, loading an address (shown in place of our
  // own page), and the settings applied to the engine.
  virtual QString pageAddress() const = 0;
  virtual QString pageTitle() const = 0;
  virtual void load(const QString& address) = 0;
  virtual void applySettings() = 0;
  // An address from the page goes to the desktop's browser when it is a web address and the user
  // clicked for it within the last moments; the click is taken, whatever the address. False when
  // there was no click. userInitiated: the engine says the user started it.
  virtual bool handOver(const QUrl& address, bool userInitiated);

  // Raises the event with the address readable as the box's address meanwhile.
  HandlerResult raiseAbout(const QString& address, EventNumber event, EventArgs args = {});
  // Whether the page at url is of another site than the one the box keeps to: only a blank gets
  // that far past the navigation check, and written into from another origin it would run that
  // origin's script at the top of the box.
  bool leavesSite(const QUrl& url) const;
  // A page of the box was committed: the box keeps to the site of the first after its address was
  // set, and the click that led there is spent.
  void committed(const QUrl& url);
  // Back and forward, as the engine says now: their events where they changed.
  void commandStateChanged(bool back, bool forward);
  // Our menu for the page at a point of the screen, as the engine asked for it: the link's items
  // are the box's to carry out, the rest the engine's (engineAction).
  QMenu* popUpPageMenu(const PageMenuContext& context, QPoint at,
                       std::function<void(PageAction)> engineAction);
  // The page has an Esc; what it did with it comes in escapeAnswered, or the window takes it.
  void escapePressed() { m_escapeWait.start(); }
  // The widget of the engine's page in the box, which our own page stands in for; none where the
  // engine draws in the box itself.
  void setEngineView(QWidget* view) { m_engineView = view; }
  // Shows one of our own pages in place of the engine's, with a link that tries the address again;
  // and the engine's page again. The focus stays in the box.
  void showOwnPage(const QString& message, const QString& address);
  void hideOwnPage();
  void resizeEvent(QResizeEvent* event) override;

  HtmlViewerSettings m_settings;
  ControlContext m_context;
  QString m_statusText;
  QUrl m_lastPage;  // the page of the site committed last

 private:
  std::optional<QString> m_eventAddress;
  OwnPage* m_ownPage = nullptr;  // made when first needed
  QWidget* m_engineView = nullptr;
  QString m_failedAddress;
  bool m_canGoBack = false;
  bool m_canGoForward = false;
  QString m_site;     // empty until the first page after the address has been set
  Gesture m_gesture;  // the user's last click in the page, until a hand-over takes it
  QTimer m_escapeWait;
};

// The five text sizes, smallest to largest, around the medium one, as zoom factors.
double zoomFactor(std::int32_t size);

}  // namespace guild
