#include "core/site_rules.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "public_suffixes.h"

namespace guild {
namespace {

// How long a gesture lets a page go to another site once: as long as the engines' own user
// activation lasts.
constexpr qint64 kGestureMs = 5000;

bool isWebAddress(const QUrl& address) {
  return address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https");
}

// The list's rules: names, "*." wildcards and "!" exceptions, in Unicode.
const QSet<QString>& publicSuffixRules() {
  static const QSet<QString> rules = [] {
    const QStringList lines = QString::fromUtf8(kPublicSuffixRules).split(QLatin1Char('\n'));
    return QSet<QString>(lines.begin(), lines.end());
  }();
  return rules;
}

// Where the host's public suffix starts, as an index into its labels: the longest rule that
// matches, an exception taking one label off its wildcard; the last label where none matches.
qsizetype publicSuffixStart(const QStringList& labels) {
  const QSet<QString>& rules = publicSuffixRules();
  for (qsizetype at = 0; at < labels.size(); ++at) {
    const QString name = labels.sliced(at).join(QLatin1Char('.'));
    if (rules.contains(QLatin1Char('!') + name)) return at + 1;
    const bool wildcard = at + 1 < labels.size() &&
                          rules.contains(QStringLiteral("*.") + labels.sliced(at + 1).join(QLatin1Char('.')));
    if (rules.contains(name) || wildcard) return at;
  }
  return labels.size() - 1;
}

}  // namespace

QString siteOf(const QUrl& address) {
  const QString scheme = address.scheme().toLower();
  if (address.host().isEmpty()) return scheme + QLatin1Char(':');
  const QString prefix = scheme + QStringLiteral("://");
  // An IP address: QUrl writes IPv4 in dotted decimals, and IPv6 has colons.
  static const QRegularExpression kIpAddress(QStringLiteral("^[0-9.]+$|:"));
  if (kIpAddress.match(address.host()).hasMatch()) return prefix + address.host();
  // International names in Unicode, as the list writes them, whatever Qt shows of them.
  const QString host = QUrl::fromAce(address.host(QUrl::EncodeUnicode).toLatin1());
  const QStringList labels = host.split(QLatin1Char('.'));
  const qsizetype suffix = publicSuffixStart(labels);
  // The public suffix alone is a site of its own.
  return prefix + (suffix == 0 ? host : labels.sliced(suffix - 1).join(QLatin1Char('.')));
}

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
  static const QStringList kInternalSchemes{"qrc",      "chrome",      "edge",
                                            "devtools", "view-source", "chrome-error"};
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

QString pageReportScript(const QString& mark, const QString& send) {
  return QStringLiteral(
             "(() => { const send = %2; let held = false;"
             "window.addEventListener('keydown', e => { if (!e.isTrusted) return;"
             " if (e.key === 'Enter' || e.key === ' ') held = e.repeat;"
             " if (e.key === 'Escape') setTimeout(() => send('%1esc' + e.defaultPrevented)); }, true);"
             "window.addEventListener('keyup', e => { if (e.isTrusted) held = false; }, true);"
             "for (const type of ['click', 'auxclick']) window.addEventListener(type, e => { "
             "if (e.isTrusted && !held) send('%1click'); }, true); })();")
      .arg(mark, send);
}

PageReport readPageReport(QStringView message, const QString& mark) {
  if (!message.startsWith(mark)) return PageReport::None;
  const QStringView report = message.mid(mark.size());
  if (report == QLatin1String("click")) return PageReport::Click;
  if (report == QLatin1String("escfalse")) return PageReport::EscapeLeft;
  if (report == QLatin1String("esctrue")) return PageReport::EscapeKept;
  return PageReport::None;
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
