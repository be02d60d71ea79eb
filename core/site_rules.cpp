#include "core/site_rules.h"

#include <QStringList>

namespace guild {
namespace {

// How long a gesture lets a page go to another site once: as long as the engines' own user
// activation lasts.
constexpr qint64 kGestureMs = 5000;

bool isWebAddress(const QUrl& address) {
  return address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
}

}  // namespace

bool isSitePage(const QUrl& address) { return isWebAddress(address) || address.isLocalFile(); }

Navigation navigation(const QUrl& target, bool isMainFrame, const QString& boxSite,
                      const QString& targetSite) {
  static const QStringList kFrameSchemes{"http", "https", "about", "data", "blob"};
  const bool ownSite = !boxSite.isEmpty() && isSitePage(target) && targetSite == boxSite;
  if (!isMainFrame)
    return kFrameSchemes.contains(target.scheme()) || ownSite ? Navigation::Go : Navigation::Refuse;
  if (boxSite.isEmpty() ? isSitePage(target) : ownSite) return Navigation::Go;
  // The box stays on its site; the desktop's browser, kept up to date as our engine is not, shows
  // another site, but only where the user asked for it.
  return Navigation::HandOver;
}

bool blocksRequest(const QUrl& address, bool offline) {
  static const QStringList kNetworkSchemes{"http", "https", "ws", "wss", "ftp"};
  static const QStringList kInternalSchemes{"qrc", "chrome", "devtools", "view-source", "chrome-error"};
  const QString scheme = address.scheme();
  return kInternalSchemes.contains(scheme) || (offline && kNetworkSchemes.contains(scheme));
}

std::optional<QUrl> desktopAddress(const QUrl& address) {
  if (!address.isValid() || address.host().isEmpty() || !isWebAddress(address)) return std::nullopt;
  return address.adjusted(QUrl::RemoveUserInfo);
}

bool Gesture::take() {
  const bool made = m_since.isValid() && m_since.elapsed() < kGestureMs;
  m_since.invalidate();
  return made;
}

std::vector<PageMenuItem> pageMenu(const PageMenuContext& context) {
  std::vector<PageMenuItem> menu;
  // Each group after the first is set off by a separator.
  const auto group = [&menu] { return !menu.empty(); };
  if (!context.link.isEmpty()) {
    if (desktopAddress(context.link))
      menu.push_back({PageAction::OpenLinkInBrowser, QStringLiteral("在浏览器中打开")});
    menu.push_back({PageAction::CopyLinkAddress, QStringLiteral("复制链接地址")});
  }
  if (context.editable) {
    menu.push_back({PageAction::Cut, QStringLiteral("剪切"), context.canCut, group()});
    menu.push_back({PageAction::Copy, QStringLiteral("复制"), context.canCopy});
    menu.push_back({PageAction::Paste, QStringLiteral("粘贴"), context.canPaste});
    menu.push_back({PageAction::SelectAll, QStringLiteral("全选"), context.canSelectAll});
  } else if (context.hasSelection) {
    menu.push_back({PageAction::Copy, QStringLiteral("复制"), true, group()});
  }
  menu.push_back({PageAction::Back, QStringLiteral("后退"), context.canGoBack, group()});
  menu.push_back({PageAction::Forward, QStringLiteral("前进"), context.canGoForward});
  menu.push_back({PageAction::Reload, QStringLiteral("刷新")});
  return menu;
}

}  // namespace guild
