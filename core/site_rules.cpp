#include "core/site_rules.h"

namespace guild {
namespace {

// How long a gesture lets a page go to another site once: as long as the engines' own user
// activation lasts.
constexpr qint64 kGestureMs = 5000;

}  // namespace

std::optional<QUrl> desktopAddress(const QUrl& address) {
  const QString scheme = address.scheme();
  if (!address.isValid() || address.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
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
