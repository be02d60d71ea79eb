/*
 * Shared groundwork for a browser box, whichever engine drives it: the engine subclass reports
 * navigations, commits, back and forward state, Esc presses and failures, and this code turns them
 * into the box's events and rules. Events about an address go through raiseAbout, so readSetting
 * reports that address while the handler runs. The first committed site page after the address is
 * set fixes the site. A recorded click allows one hand-over to the desktop browser.
 */
#include "forms/kinds/browser_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <array>

#include "core/codec.h"
#include "core/numbers.h"
#include "core/opener.h"
#include "forms/kinds/html_viewer_fields.h"
#include "forms/kinds/keys.h"
#include "forms/kinds/own_page.h"
#include "forms/kinds/qt_values.h"

namespace guild {
namespace {

constexpr std::int32_t kForward = 0;
constexpr std::int32_t kBack = 1;

// How long the page has to say what it did with an Esc: a page that is busy, hung or blank says
// nothing, and the window takes the key.
constexpr int kEscapeAnswerMs = 1000;

}  // namespace

// Sizes outside 0 to 4 are clamped: 7 gives 1.3, and -1 gives 0.7.
double zoomFactor(std::int32_t size) {
  static constexpr double kZoomFactors[] = {0.7, 0.85, 1.0, 1.15, 1.3};
  return kZoomFactors[std::clamp(size, 0, 4)];
}

BrowserBox::BrowserBox(const HtmlViewerSettings& settings, QWidget* parent, const ControlContext& context)
    : QWidget(parent), m_settings(settings), m_context(context) {
  setBackground(this, rgb(255, 255, 255));
  setCursor(Qt::ArrowCursor);
  m_escapeWait.setSingleShot(true);
  m_escapeWait.setInterval(kEscapeAnswerMs);
  // If the page has not answered within the wait, the Esc goes to the window as a window key.
  connect(&m_escapeWait, &QTimer::timeout, this, [this] { m_context.windowKey(kKeyEscape); });
}

HandlerResult BrowserBox::raiseAbout(const QString& address, EventNumber event, EventArgs args) {
  // The handler may delete the box, so members are touched afterwards only if it survives.
  // Restoring the outer address lets a nested raise hand back the address of the event around it.
  QPointer<BrowserBox> alive(this);
  const std::optional<QString> outer = m_eventAddress;
  m_eventAddress = address;
  const HandlerResult result = m_context.raise(event, args);
  if (alive) m_eventAddress = outer;
  return result;
}

bool BrowserBox::leavesSite(const QUrl& url) const {
  // With no site yet, no page leaves it; otherwise any page that is not a site page, or that
  // belongs to a different site, does.
  return !m_site.isEmpty() && !(isSitePage(url) && siteOf(url) == m_site);
}

bool BrowserBox::beforeNavigation(const QUrl& target, bool isMainFrame) {
  QPointer<BrowserBox> alive(this);
  // A handler answering false cancels the navigation, and so does the handler destroying the box.
  if (isFalse(raiseAbout(target.toString(), kBeforeNavigation)) || !alive) return false;
  switch (navigation(target, isMainFrame, m_site, siteOf(target))) {
    case Navigation::Go:
      return true;
    case Navigation::HandOver:
      handOver(target, true);
      return false;
    case Navigation::Refuse:
      return false;
  }
  return false;
}

void BrowserBox::committed(const QUrl& url) {
  m_gesture.forget();
  if (m_site.isEmpty() && isSitePage(url)) m_site = siteOf(url);
  m_lastPage = url;
}

bool BrowserBox::handOver(const QUrl& address, bool) {
  // One click, one address at most: whatever the page tries next with the same click is refused.
  if (!m_gesture.take()) return false;
  // The click is spent even when desktopAddress yields none, so the result is still true.
  if (const std::optional<QUrl> desktop = desktopAddress(address)) openWithDesktop(desktop->toString());
  return true;
}

void BrowserBox::commandStateChanged(bool back, bool forward) {
  QPointer<BrowserBox> alive(this);
  if (forward != m_canGoForward) {
    m_canGoForward = forward;
    // Each change raises its own event with the pair {which, state}, forward (0) before back (1);
    // back is skipped if the first handler destroyed the box.
    m_context.raise(kCommandStateChanged, std::array{kForward, std::int32_t{forward}});
  }
  if (alive && back != m_canGoBack) {
    m_canGoBack = back;
    m_context.raise(kCommandStateChanged, std::array{kBack, std::int32_t{back}});
  }
}

QMenu* BrowserBox::popUpPageMenu(const PageMenuContext& context, QPoint at,
                                 std::function<void(PageAction)> engineAction) {
  auto* menu = new QMenu(this);
  // The menu deletes itself once closed, so the returned pointer is only valid until then.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const PageMenuItem& item : pageMenu(context)) {
    if (item.startsGroup) menu->addSeparator();
    QAction* action = menu->addAction(item.text);
    action->setEnabled(item.enabled);
    connect(action, &QAction::triggered, this, [choice = item.action, link = context.link, engineAction] {
      switch (choice) {
        case PageAction::OpenLinkInBrowser:
          // The user chose it: no click in the page is needed.
          if (const std::optional<QUrl> desktop = desktopAddress(link)) openWithDesktop(desktop->toString());
          return;
        case PageAction::CopyLinkAddress:
          QGuiApplication::clipboard()->setText(link.toString());
          return;
        default:
          engineAction(choice);
      }
    });
  }
  menu->popup(at);
  return menu;
}

void BrowserBox::escapeAnswered(bool kept) {
  // An answer with no wait running, such as one arriving after the timeout already passed the Esc
  // on, is dropped, so the window never gets the key twice.
  if (!m_escapeWait.isActive()) return;
  m_escapeWait.stop();
  if (!kept) m_context.windowKey(kKeyEscape);
}

void BrowserBox::showOwnPage(const QString& message, const QString& address) {
  if (!m_ownPage) {
    m_ownPage = new OwnPage(this);
    m_ownPage->setGeometry(rect());
    // The retry link reads m_failedAddress when clicked, so it tries the latest failed address.
    connect(m_ownPage, &OwnPage::linkActivated, this, [this] { load(m_failedAddress); });
  }
  m_failedAddress = address;
  m_ownPage->showPage(message, address, QStringLiteral("重试"));
  // Focus is read before the engine view is hidden, since hiding a focused widget moves the focus
  // away.
  const bool hadFocus = hasFocus();
  m_ownPage->show();
  m_ownPage->raise();
  if (m_engineView) m_engineView->hide();
  setFocusProxy(m_ownPage);
  if (hadFocus) m_ownPage->setFocus();
}

void BrowserBox::hideOwnPage() {
  if (!showsOwnPage()) return;
  const bool hadFocus = hasFocus();
  if (m_engineView) {
    m_engineView->show();
    m_engineView->raise();
  }
  m_ownPage->hide();
  setFocusProxy(m_engineView);
  // With no engine view the proxy is cleared, and the box itself takes the focus.
  if (hadFocus) setFocus();
}

void BrowserBox::resizeEvent(QResizeEvent*) {
  if (m_ownPage) m_ownPage->setGeometry(rect());
}

bool BrowserBox::showsOwnPage() const { return m_ownPage && !m_ownPage->isHidden(); }

PropertyValue BrowserBox::readSetting(std::int32_t number) const {
  switch (number) {
    case HtmlViewerSettings::kAddress:
      // During raiseAbout, the event's address is reported instead of the page's.
      return fromQString(m_eventAddress.value_or(currentAddress()));
    case HtmlViewerSettings::kStatusText:
      return fromQString(m_statusText);
    case HtmlViewerSettings::kTitle:
      return fromQString(showsOwnPage() ? QString() : pageTitle());
    default:
      return readField(m_settings, kHtmlViewerFields, number);
  }
}

void BrowserBox::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number == HtmlViewerSettings::kAddress) {
    m_settings.address = asText(value);
    // Clearing the site lets the next committed site page choose it anew.
    m_site.clear();
    load(toQString(m_settings.address));
    return;
  }
  // Only a write the table accepts reaches the engine.
  if (writeField(m_settings, kHtmlViewerFields, number, value)) applySettings();
}

}  // namespace guild
