// What a browser box lets its page do, whatever engine shows the page: where the box and its frames
// may go, what the page may ask for, which addresses go to the desktop's browser and when, and what
// the page's menu offers. The engines translate their events into these questions and carry out
// the answers.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace guild {

// The address as the desktop's browser gets it: a web address (http or https) with a host, without
// the user name and password that would disguise another site as the one named before the "@";
// none for anything else.
std::optional<QUrl> desktopAddress(const QUrl& address);

// The site of a web address, as the browser boxes keep pages apart: the scheme with the
// registrable domain (the public suffix and one label more), or with the whole host where the
// public suffix list cannot place it (an IP address, localhost, a single-label host, a public
// suffix alone).
QString siteOf(const QUrl& address);

// A page the box keeps to its site: a web page or a local file, not a blank or a page of ours.
bool isSitePage(const QUrl& address);

enum class Navigation {
  Go,
  HandOver,  // cancelled in the box; its address goes to the desktop's browser on a gesture
  Refuse,
};

// What becomes of a navigation that a page asks for. boxSite: the site the box keeps to, the site
// of the first page it showed after its address was set (empty until then); targetSite: the
// target's. The top of a box shows its site's pages; until its first page has come, any page. A
// frame shows web pages, what the page makes itself (about:, data:, blob:) and its own site's
// pages (a local file's frames); nothing else, and never another program's scheme.
Navigation navigation(const QUrl& target, bool isMainFrame, const QString& boxSite,
                      const QString& targetSite);

// Whether a request of a page is blocked: the engine's own schemes (the program's embedded files
// among them) are never a page's to read, and offline nothing leaves that would go over the network.
bool blocksRequest(const QUrl& address, bool offline);

// The user's last gesture in a page: a click, or a press of Enter or Space on one of its links or
// buttons. It lets the page hand one address to the desktop's browser within the moments that the
// engine's own user activation lasts; a key the keyboard repeats is no gesture of its own.
class Gesture {
 public:
  void made() { m_since.start(); }
  // A new page has not been clicked yet.
  void forget() { m_since.invalidate(); }
  // Whether a gesture came within those moments; it is taken, whatever comes of it.
  bool take();

 private:
  QElapsedTimer m_since;
};

// A script that a page cannot see or change reports, with a mark that the page cannot know, each
// click that the user made (with the mouse, or Enter or Space on a link or a button; a page's own
// click() is not trusted, and neither is the click of an Enter held down, which the engine
// repeats), before the page's handlers see it; and, once every handler of the page has seen an
// Esc, whether one prevented it. send: the script's expression for the function that carries a
// report to the box, taken before any script of the page runs.
QString pageReportScript(const QString& mark, const QString& send);

enum class PageReport { None, Click, EscapeKept, EscapeLeft };

// What a message from the page reports: none unless it carries the mark.
PageReport readPageReport(QStringView message, const QString& mark);

// Where the page's menu was asked for, as the engine reports it.
struct PageMenuContext {
  bool canGoBack = false;
  bool canGoForward = false;
  QUrl link;                  // empty when not on a link
  bool hasSelection = false;  // text selected in the page
  bool editable = false;      // an edit field
  bool canCut = false;
  bool canCopy = false;
  bool canPaste = false;
  bool canSelectAll = false;
};

enum class PageAction {
  OpenLinkInBrowser,
  CopyLinkAddress,
  Cut,
  Copy,
  Paste,
  SelectAll,
  Back,
  Forward,
  Reload
};

struct PageMenuItem {
  PageAction action;
  QString text;
  bool enabled = true;
  bool startsGroup = false;  // a separator goes before it
};

// The page's menu: the link's items on a link, the edit field's or the selection's, then back,
// forward and reload. Nothing saves, shows the source or opens a window.
std::vector<PageMenuItem> pageMenu(const PageMenuContext& context);

}  // namespace guild
