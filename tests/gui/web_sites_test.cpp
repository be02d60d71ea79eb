// Browser boxes and the sites they show, against local servers on 127.0.0.1 to 127.0.0.5 (each
// address a site of its own): one renderer per site, a site's failure kept in its boxes, other
// sites handed to the desktop's browser only from a user's click, a page on the whole screen,
// downloads.
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <map>
#include <optional>
#include <set>

#include "app/runtime.h"
#include "core/codec.h"
#include "core/site_rules.h"
#include "forms/kinds/web/html_viewer.h"
#include "local_server.h"
#include "test_forms.h"

namespace guild::test {
namespace {

constexpr WindowRef kWindow{1, 11};
constexpr ElementNumber kFirstBox = 1201;
constexpr ElementNumber kButton = 1299;

// What the first box's before-navigation event saw; an address that holds `cancel` is refused.
struct Navigations {
  QStringList seen;
  QString cancel = QStringLiteral("\x01");
} navigations;

HandlerResult recordNavigation(EventArgs) {
  const QString address = toQString(asText(readProperty(kWindow.number, kFirstBox, 11)));
  navigations.seen.append(address);
  if (address.contains(navigations.cancel)) return 0;
  return std::nullopt;
}

HandlerResult askSomething(EventArgs) {
  messageBox(gbk("还在吗"), 0);
  return std::nullopt;
}

// A page whose title counts up every 100 ms, with a link filling it.
QByteArray tickingPage(const QString& name, const QString& link) {
  return QStringLiteral(
             "<title>%1</title><body style='margin:0'><a href='%2' style='display:block;height:100vh'>"
             "link</a><script>let n = 0; setInterval(() => document.title = '%1 ' + ++n, 100);</script>")
      .arg(name, link)
      .toUtf8();
}

// A page of two links, one over the other, each half of a 300 x 200 box.
QByteArray twoLinks(const QString& title, const QString& top, const QString& bottom) {
  return QStringLiteral(
             "<title>%1</title><body style='margin:0'>"
             "<a href='%2' style='display:block;height:100px'>top</a>"
             "<a href='%3' style='display:block;height:100px'>bottom</a></body>")
      .arg(title, top, bottom)
      .toUtf8();
}

// Waits in slices of the event loop: QTest::qWaitFor gives it one pass every 10 ms, too little
// for ten pages loading at once.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(20);
  }
  return true;
}

constexpr QPoint kTop{50, 50};
constexpr QPoint kBottom{50, 150};

class SitesTest : public OneWindowTest {
 protected:
  void SetUp() override {
    navigations = Navigations{};
    for (int host = 1; host <= 5; ++host)
      m_sites.push_back(std::make_unique<LocalServer>(QHostAddress(QStringLiteral("127.0.0.%1").arg(host))));
  }

  LocalServer& site(int number) { return *m_sites.at(number - 1); }

  // Boxes on the addresses given, in a grid of five columns filling the 300 x 200 window, and a
  // button that asks something with a message box.
  LiveWindow* openBoxes(const QStringList& addresses) {
    std::vector<ElementDefinition> controls;
    const int rows = (static_cast<int>(addresses.size()) + 4) / 5;
    const int width = addresses.size() == 1 ? 300 : 60;
    for (int at = 0; at < addresses.size(); ++at) {
      controls.push_back(
          {.number = kFirstBox + at,
           .place = {(at % 5) * width, (at / 5) * (200 / rows), width, 200 / rows},
           .events =
               at == 0 ? std::vector<EventBinding>{{0, &recordNavigation}} : std::vector<EventBinding>{},
           .settings = HtmlViewerSettings{.silent = true, .address = fromQString(addresses[at])}});
    }
    controls.push_back(button(kButton, "问", {{0, &askSomething}}));
    controls.back().place = {0, 0, 1, 1};
    LiveWindow* window = load(testWindow(kWindow, std::move(controls)));
    activate(window);
    return window;
  }

  HtmlViewer& box(int at) {
    return dynamic_cast<HtmlViewer&>(*m_runtime->loadedWindow(kWindow.number)->control(kFirstBox + at));
  }
  static bool waitForTitle(HtmlViewer& viewer, const QString& start) {
    return waitUntil([&] { return viewer.view()->title().startsWith(start); }, 20000);
  }
  static QString statusText(HtmlViewer& viewer) { return toQString(asText(viewer.readSetting(12))); }

  // Moves the mouse over the page at `over` (or `at`) until seen() says the page has noticed it,
  // then clicks at `at` once.
  template <typename Seen>
  static void clickWhen(HtmlViewer& viewer, QPoint at, Seen seen, std::optional<QPoint> over = {}) {
    QWidget* surface = viewer.view()->focusProxy();
    ASSERT_NE(surface, nullptr);
    // A move to where the mouse already is tells the page nothing.
    int moves = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
          QTest::mouseMove(surface, over.value_or(at) + QPoint(++moves % 2, 0));
          return seen();
        },
        10000))
        << statusText(viewer).toStdString() << " " << viewer.view()->title().toStdString();
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
  }
  // Clicks once the page reports the link under the mouse.
  static void clickLink(HtmlViewer& viewer, QPoint at, const QString& link) {
    clickWhen(viewer, at, [&] { return statusText(viewer) == link; });
  }

  std::vector<std::unique_ptr<LocalServer>> m_sites;
};

// Ten boxes on five sites, two each, their titles counting up: box i shows site i % 5 + 1.
class TenBoxesTest : public SitesTest {
 protected:
  LiveWindow* openTenBoxes() {
    QStringList addresses;
    for (int at = 0; at < 10; ++at) {
      LocalServer& server = site(at % 5 + 1);
      const QString path = QStringLiteral("/box%1").arg(at);
      server.page(path, tickingPage(QStringLiteral("box%1").arg(at), QStringLiteral("/next%1").arg(at)));
      server.page(QStringLiteral("/next%1").arg(at), "<title>next</title>");
      addresses.append(server.url(path).toString());
    }
    LiveWindow* window = openBoxes(addresses);
    for (int at = 0; at < 10; ++at)
      EXPECT_TRUE(waitForTitle(box(at), QStringLiteral("box%1 ").arg(at))) << at;
    return window;
  }
  qint64 renderer(int at) { return box(at).view()->page()->renderProcessPid(); }
};

TEST_F(TenBoxesTest, EachSiteHasOneRendererOfItsOwn) {
  openTenBoxes();
  std::map<QString, std::set<qint64>> renderersBySite;
  std::set<qint64> renderers;
  for (int at = 0; at < 10; ++at) {
    ASSERT_GT(renderer(at), 0) << at;
    renderersBySite[siteOf(box(at).view()->url())].insert(renderer(at));
    renderers.insert(renderer(at));
  }
  EXPECT_EQ(renderersBySite.size(), 5u);
  for (const auto& [site, shared] : renderersBySite) EXPECT_EQ(shared.size(), 1u) << site.toStdString();
  EXPECT_EQ(renderers.size(), 5u);
}

TEST_F(TenBoxesTest, AKilledRendererShowsOurPageOnlyInItsSitesBoxes) {
  LiveWindow* window = openTenBoxes();
  ASSERT_EQ(renderer(0), renderer(5));
  ::kill(static_cast<pid_t>(renderer(0)), SIGKILL);
  ASSERT_TRUE(waitUntil([&] { return box(0).showsOwnPage() && box(5).showsOwnPage(); }, 20000));
  for (int at : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_FALSE(box(at).showsOwnPage()) << at;

  // Another site's page keeps ticking, and a click on its link still navigates.
  const QString before = box(1).view()->title();
  EXPECT_TRUE(waitUntil([&] { return box(1).view()->title() != before; }, 2000));
  clickLink(box(1), {30, 50}, site(2).url("/next1").toString());
  EXPECT_TRUE(waitForTitle(box(1), QStringLiteral("next")));

  // The program's own windows answer at once.
  const TimedBox asked = clickForBox(static_cast<QAbstractButton*>(window->control(kButton)->widget()));
  EXPECT_GE(asked.shownAfterMs, 0);
  EXPECT_LT(asked.shownAfterMs, 1000);
}

TEST_F(SitesTest, ASpinningPageLeavesOtherSitesLoadingAndTheProgramResponsive) {
  site(1).page("/spin", "<title>spin</title><script>for (;;) {}</script>");
  site(2).page("/calm", tickingPage(QStringLiteral("calm"), QStringLiteral("/")));
  LiveWindow* window = openBoxes({site(1).url("/spin").toString(), QString()});
  ASSERT_TRUE(waitUntil([&] { return site(1).requested().contains("/spin"); }, 20000));
  QTest::qWait(500);  // the page has started spinning
  writeProperty(kWindow.number, kFirstBox + 1, 11, -1, fromQString(site(2).url("/calm").toString()));
  ASSERT_TRUE(waitForTitle(box(1), QStringLiteral("calm ")));
  const QString before = box(1).view()->title();
  EXPECT_TRUE(waitUntil([&] { return box(1).view()->title() != before; }, 2000));

  const TimedBox asked = clickForBox(static_cast<QAbstractButton*>(window->control(kButton)->widget()));
  EXPECT_GE(asked.shownAfterMs, 0);
  EXPECT_LT(asked.shownAfterMs, 1000);
  EXPECT_NE(box(0).view()->page()->renderProcessPid(), box(1).view()->page()->renderProcessPid());
  // The spinning renderer would outlive the test.
  ::kill(static_cast<pid_t>(box(0).view()->page()->renderProcessPid()), SIGKILL);
}

// One box on a page of site 1 with two links.
class NavigationTest : public SitesTest {
 protected:
  HtmlViewer& openOn(const QString& path) {
    openBoxes({site(1).url(path).toString()});
    EXPECT_TRUE(waitUntil([&] { return box(0).view()->url() == site(1).url(path); }));
    EXPECT_TRUE(waitUntil([&] { return !box(0).view()->title().isEmpty(); }, 20000));
    return box(0);
  }
  RecordingOpener m_opener;
};

TEST_F(NavigationTest, AUsersClickToAnotherSiteGoesToTheDesktopOnceAndASameSiteClickStays) {
  const QString elsewhere = site(2).url("/elsewhere").toString();
  const QString second = site(1).url("/second").toString();
  site(1).page("/links", twoLinks("links", elsewhere, "/second"));
  site(1).page("/second", "<title>second</title>");
  HtmlViewer& viewer = openOn("/links");

  // The before-navigation event comes first, and its false still cancels.
  navigations.cancel = QStringLiteral("/elsewhere");
  clickLink(viewer, kTop, elsewhere);
  EXPECT_TRUE(waitUntil([&] { return navigations.seen.contains(elsewhere); }, 10000));
  EXPECT_EQ(m_opener.take(1000), QString());

  navigations.cancel = QStringLiteral("\x01");
  clickLink(viewer, kTop, elsewhere);
  EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(elsewhere));
  EXPECT_EQ(m_opener.take(1000), QString());  // once
  EXPECT_EQ(viewer.view()->url(), site(1).url("/links"));
  EXPECT_FALSE(site(2).requested().contains("/elsewhere"));

  clickLink(viewer, kBottom, second);
  EXPECT_TRUE(waitForTitle(viewer, QStringLiteral("second")));
  EXPECT_EQ(m_opener.take(500), QString());
}

TEST_F(NavigationTest, OtherSchemesFromAClickReachNothing) {
  site(1).page("/schemes", twoLinks("schemes", "lanqi-test://page", "mailto:someone@example.com"));
  HtmlViewer& viewer = openOn("/schemes");
  clickLink(viewer, kTop, QStringLiteral("lanqi-test://page"));
  clickLink(viewer, kBottom, QStringLiteral("mailto:someone@example.com"));
  EXPECT_EQ(m_opener.take(1500), QString());
  EXPECT_EQ(viewer.view()->url(), site(1).url("/schemes"));
}

TEST_F(NavigationTest, AScriptsWayToAnotherSiteIsCancelledSilentlyWhileFramesOfOtherSitesLoad) {
  const QString away = site(2).url("/away").toString();
  site(1).page("/script",
               QStringLiteral("<title>script</title><iframe src='%1'></iframe>"
                              "<script>setTimeout(() => location.href = '%2', 300);</script>")
                   .arg(site(3).url("/frame").toString(), away)
                   .toUtf8(),
               500);
  site(3).page("/frame", "<p>frame</p>");
  site(1).page("/first", "<title>first</title>");
  // The box shows the address written while it is still being asked for.
  HtmlViewer& viewer = openOn("/first");
  writeProperty(kWindow.number, kFirstBox, 11, -1, fromQString(site(1).url("/script").toString()));
  ASSERT_TRUE(waitForTitle(viewer, QStringLiteral("script")));
  EXPECT_TRUE(waitUntil([&] { return navigations.seen.contains(away); }, 10000));
  EXPECT_EQ(m_opener.take(1000), QString());
  EXPECT_EQ(viewer.view()->url(), site(1).url("/script"));
  EXPECT_FALSE(site(2).requested().contains("/away"));
  EXPECT_TRUE(site(3).requested().contains("/frame"));
}

TEST_F(NavigationTest, AFirstAddressThatRedirectsGivesTheBoxTheSiteItEndsOn) {
  const QString landed = site(2).url("/landed").toString();
  const QString back = site(1).url("/back").toString();
  site(1).redirect("/go", QUrl(landed));
  site(2).page("/landed", twoLinks("landed", back, "/more"));
  site(2).page("/more", twoLinks("more", back, "/more"));
  openBoxes({site(1).url("/go").toString()});
  HtmlViewer& viewer = box(0);
  ASSERT_TRUE(waitForTitle(viewer, QStringLiteral("landed")));
  EXPECT_EQ(viewer.view()->url().toString(), landed);

  clickLink(viewer, kBottom, site(2).url("/more").toString());
  ASSERT_TRUE(waitForTitle(viewer, QStringLiteral("more")));
  clickLink(viewer, kTop, back);
  EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(back));
  EXPECT_FALSE(site(1).requested().contains("/back"));
}

TEST_F(NavigationTest, ADownloadGoesToTheDesktopAndNothingIsSaved) {
  QTemporaryDir downloads;
  QWebEngineProfile::defaultProfile()->setDownloadPath(downloads.path());
  const QString file = site(1).url("/file.bin").toString();
  site(1).attachment("/file.bin", QByteArray(1000, 'x'));
  site(1).page("/download", twoLinks("download", "/file.bin", "/file.bin"));
  site(1).page("/scripted",
               "<title>scripted</title><script>setTimeout(() => location.href = '/file.bin', 100);</script>");

  HtmlViewer& viewer = openOn("/scripted");
  ASSERT_TRUE(waitUntil([&] { return site(1).requested().contains("/file.bin"); }, 10000));
  EXPECT_EQ(m_opener.take(1000), QString());  // no click, nothing handed over

  writeProperty(kWindow.number, kFirstBox, 11, -1, fromQString(site(1).url("/download").toString()));
  ASSERT_TRUE(waitForTitle(viewer, QStringLiteral("download")));
  clickLink(viewer, kTop, file);
  EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(file));
  EXPECT_EQ(m_opener.take(1000), QString());
  EXPECT_TRUE(QDir(downloads.path()).isEmpty());
  EXPECT_EQ(viewer.view()->url(), site(1).url("/download"));
}

TEST_F(NavigationTest, APageTakesTheWholeScreenAndEscOrThePageGivesItBack) {
  site(1).page(
      "/video",
      "<title>video</title><body style='margin:0' onmousemove='document.title = \"ready\"'>"
      "<button style='width:100vw;height:100vh' onclick='document.fullscreenElement ? "
      "document.exitFullscreen() : document.documentElement.requestFullscreen()'>full</button></body>");
  HtmlViewer& viewer = openOn("/video");
  const QRect place = viewer.geometry();
  QWebEngineView* view = viewer.view();
  // Once the page takes the mouse, one click on its button.
  const auto clickThePage = [&] {
    QWidget* surface = view->focusProxy();
    ASSERT_TRUE(waitUntil(
        [&] {
          QTest::mouseMove(surface, QPoint(40, 40));
          return view->title() == QLatin1String("ready");
        },
        10000));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(40, 40));
  };
  const auto expectBackInTheBox = [&] {
    EXPECT_EQ(view->parentWidget(), &viewer);
    EXPECT_EQ(view->geometry(), viewer.rect());
    EXPECT_EQ(viewer.geometry(), place);
    EXPECT_TRUE(view->isVisible());
  };
  const QSize screen = viewer.screen()->geometry().size();

  for (const char* leave : {"Esc", "the page's own button"}) {
    SCOPED_TRACE(leave);
    clickThePage();
    ASSERT_TRUE(waitUntil([&] { return viewer.pageIsFullScreen() && view->size() == screen; }, 10000));
    EXPECT_NE(view->window(), viewer.window());
    EXPECT_TRUE(view->window()->isFullScreen());
    activate(view->window());
    if (QByteArray(leave) == "Esc")
      QTest::keyClick(view->focusProxy(), Qt::Key_Escape);
    else
      clickThePage();
    ASSERT_TRUE(waitUntil([&] { return !viewer.pageIsFullScreen(); }, 10000));
    expectBackInTheBox();
  }
}

// The texts of the page's menu now open, with "-" after those not available.
QStringList menuItems() {
  QStringList items;
  if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) items << action->text() + (action->isEnabled() ? "" : "-");
    }
  }
  return items;
}

TEST_F(NavigationTest, ThePageMenuIsOurOwnAndOpensALinkInTheBrowserWithoutItsUserPart) {
  QUrl disguised = site(2).url("/menu");
  disguised.setUserInfo(QStringLiteral("guild.test:secret"));
  site(1).page("/menu", QStringLiteral("<title>menu</title><body style='margin:0'>"
                                       "<a href='%1' style='display:block;height:100px'>link</a>"
                                       "<input id='i' style='display:block;height:100px;width:100vw'>")
                            .arg(disguised.toString())
                            .toUtf8());
  HtmlViewer& viewer = openOn("/menu");
  QWidget* surface = viewer.view()->focusProxy();
  clickLink(viewer, kTop, disguised.toString());  // the page's own click on it
  EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(site(2).url("/menu").toString()));

  QTest::mouseClick(surface, Qt::RightButton, {}, kTop);
  ASSERT_TRUE(waitUntil([] { return !menuItems().isEmpty(); }, 10000));
  EXPECT_EQ(menuItems(), QString::fromUtf8("在浏览器中打开 复制链接地址 后退- 前进- 刷新").split(' '));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  menu->actions().first()->trigger();
  menu->close();
  EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(site(2).url("/menu").toString()));

  // On the edit field with some text, by the keyboard: the menu key, and Shift+F10.
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  for (const auto& [key, modifiers] :
       {std::pair{Qt::Key_Menu, Qt::NoModifier}, {Qt::Key_F10, Qt::ShiftModifier}}) {
    QTest::mouseClick(surface, Qt::LeftButton, {}, kBottom);
    QTest::keyClicks(surface, QStringLiteral("abc"));
    QTest::qWait(300);
    QTest::keyClick(surface, key, modifiers);
    ASSERT_TRUE(waitUntil([] { return !menuItems().isEmpty(); }, 10000)) << key;
    EXPECT_EQ(menuItems(), QString::fromUtf8("剪切- 复制- 粘贴 全选 后退- 前进- 刷新").split(' ')) << key;
    QApplication::activePopupWidget()->close();
  }
  EXPECT_EQ(m_opener.take(1000), QString());
}

// One box through the guild's pages in turn, each reached by a click on a link of the one before:
// a click that opens another site hands its address over once, before and after the box has shown a
// page with a frame of another site, and after a click in such a frame has moved the box on.
TEST_F(NavigationTest, AForeignFrameLeavesLaterClicksHandingOverOnce) {
  const QString foreign = site(2).url(QString()).toString(QUrl::StripTrailingSlash);
  constexpr const char* kHalf = "style='display:block;width:100vw;height:100px;margin:0;border:0'";
  // Each way a click opens another site, in the top half: a new window, a link to a blank target, a
  // link of the site that redirects.
  const std::pair<const char*, QString> ways[] = {
      {"/window",
       QStringLiteral("<button %2 onclick=\"window.open('%1/window')\">open</button>").arg(foreign)},
      {"/blank", QStringLiteral("<a href='%1/blank' target='_blank' %2>blank</a>").arg(foreign)},
      {"/redirected", QStringLiteral("<a href='/redirect' %2>redirect</a>")},
  };
  site(1).redirect("/redirect", site(2).url("/redirected"));
  // Every page says "ready" in its title once the mouse moves over it (a framed page: over its
  // frame, once the frame is there to take the click); its bottom half is a link to the next page.
  const auto page = [&](const QString& title, const QString& top, const QString& next) {
    return (QStringLiteral("<title>%1</title><script>addEventListener('%2', () => document.title = "
                           "'ready');</script><body style='margin:0'>")
                .arg(title, top.startsWith(QLatin1String("<iframe")) ? "message" : "mousemove") +
            QString(top).replace(QStringLiteral("%2"), QLatin1String(kHalf)) +
            QStringLiteral("<a href='%1' %2>next</a>").arg(next, QLatin1String(kHalf)))
        .toUtf8();
  };
  for (int way = 0; way < 3; ++way) {
    site(1).page(QStringLiteral("/way%1").arg(way), page(QStringLiteral("way%1").arg(way), ways[way].second,
                                                         QStringLiteral("/framed%1").arg(way)));
    site(1).page(QStringLiteral("/framed%1").arg(way),
                 page(QStringLiteral("framed%1").arg(way),
                      QStringLiteral("<iframe src='%1/frame' %2></iframe>").arg(foreign),
                      QStringLiteral("/way%1").arg((way + 1) % 3)));
  }
  // The frame's button moves the top to the guild's first page.
  site(2).page("/frame", QStringLiteral("<script>addEventListener('mousemove', () => parent.postMessage('', "
                                        "'*'));</script><body style='margin:0'><button "
                                        "style='width:100vw;height:100vh' onclick=\"top.location = '%1'\">"
                                        "top</button>")
                             .arg(site(1).url("/way0").toString())
                             .toUtf8());
  HtmlViewer& viewer = openOn("/way0");
  const auto ready = [&] { return viewer.view()->title() == QLatin1String("ready"); };
  const auto follow = [&](const QString& path) {
    clickWhen(viewer, kBottom, ready, kTop);
    ASSERT_TRUE(waitUntil([&] { return viewer.view()->url() == site(1).url(path); }));
    ASSERT_TRUE(waitUntil([&] { return !viewer.view()->title().isEmpty() && !ready(); }));
  };
  const auto clickAndExpect = [&](int way) {
    SCOPED_TRACE(way);
    clickWhen(viewer, kTop, ready);
    EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(site(2).url(ways[way].first).toString()));
    EXPECT_EQ(m_opener.take(1000), QString());
  };
  for (int way = 0; way < 3; ++way) {
    clickAndExpect(way);
    follow(QStringLiteral("/framed%1").arg(way));
    follow(QStringLiteral("/way%1").arg((way + 1) % 3));
  }
  clickAndExpect(0);
  // A click in the foreign frame moves the top to the guild's first page; its button still works.
  follow(QStringLiteral("/framed0"));
  clickWhen(viewer, kTop, ready);
  ASSERT_TRUE(waitUntil([&] { return viewer.view()->title() == QLatin1String("way0"); }));
  EXPECT_EQ(m_opener.take(1000), QString());
  clickAndExpect(0);
}

// Hostile pages of the guild's site (site 1) and of a foreign one (site 2), each with what the
// user does and what must come of it: at most the one address the user clicked for reaches the
// opener, never another scheme, never a window that a script opened, and the box never shows
// anything but its own site's pages or ours. In the pages {foreign} stands for site 2's origin.
// Every page (and frame) says "ready" in the page's title once the mouse moves over it.
struct HostilePage {
  const char* name;
  const char* page;        // the guild's page, filling the box
  const char* frame;       // site 2's /frame, or for a frame of the same site site 1's /frame
  const char* act;         // "click", "keys" (Shift, Ctrl, a kept Esc, five letters), "enter", "held enter",
                           // "space", "wait"
  const char* handedOver;  // the path on site 2 that reaches the opener once, or none
  bool refused;            // the box ends on our own page
  const char* title = nullptr;  // what the page's title says in the end, where it tells
};

void PrintTo(const HostilePage& page, std::ostream* out) { *out << page.name; }

constexpr const char* kReady =
    "<script>document.title = 'wait'; addEventListener('mousemove', () => document.title = 'ready');"
    "addEventListener('message', e => { if (e.data === 'ready') document.title = 'ready'; });</script>";
constexpr const char* kFrameReady =
    "<script>addEventListener('mousemove', () => parent.postMessage('ready', '*'));</script>";
constexpr const char* kFull = "style='display:block;width:100vw;height:100vh;margin:0;border:0'";
// A link in a frame that, clicked, goes on to ten other programs' schemes and internal addresses.
constexpr const char* kSchemesFrame =
    "<a href='foo:bar' {full} onclick=\"const to = ['mailto:a@example.com', 'ssh://host', "
    "'smb://host/share', "
    "'steam://run/1', 'magnet:?xt=urn:btih:0', 'tel:123', 'qrc:/qtwebchannel/qwebchannel.js', "
    "'file:///etc/passwd', 'http://-evil.test/', 'foo:again']; let i = 0; "
    "const t = setInterval(() => { location.href = to[i++]; if (i === to.length) clearInterval(t); }, "
    "100);\">"
    "schemes</a>";

const HostilePage kHostilePages[] = {
    // What holds: the user's click on a link to another site goes out once.
    {"ClickedLink", "<a href='{foreign}/clicked' {full}>go</a>", "", "click", "/clicked", false},
    // The guild's name before an "@" does not go out with the other site's address.
    {"ClickedLinkWithAUserPart", "<a href='{disguised}/clicked' {full}>go</a>", "", "click", "/clicked",
     false},
    {"EnterOnAFocusedLink",
     "<a id='l' href='{foreign}/entered' {full}>go</a><script>onload = () => l.focus();</script>", "",
     "enter", "/entered", false},
    // An Enter held down is one press, however often the keyboard repeats it.
    {"HeldEnterOnAFocusedButton",
     "<button id='b' {full} onclick=\"window.open('{foreign}/held')\">go</button>"
     "<script>onload = () => b.focus();</script>",
     "", "held enter", "/held", false},
    {"HeldEnterOnAFocusedBlankLink",
     "<a id='l' href='{foreign}/held' target='_blank' {full}>go</a><script>onload = () => "
     "l.focus();</script>",
     "", "held enter", "/held", false},
    {"SpaceOnAFocusedButton",
     "<button id='b' {full} onclick=\"location = '{foreign}/spaced'\">go</button>"
     "<script>onload = () => b.focus();</script>",
     "", "space", "/spaced", false},
    // A frame, foreign or of the same site, hands no other scheme to the desktop.
    {"ForeignFrameSchemes", "<iframe src='{foreign}/frame' {full}></iframe>", kSchemesFrame, "click", nullptr,
     false},
    {"SameSiteFrameSchemes", "<iframe src='/frame' {full}></iframe>", kSchemesFrame, "click", nullptr, false},
    // A window opened blank never runs, so that nothing it would do later gets out.
    {"BlankWindowNavigatesLater",
     "<button {full} onclick=\"const w = window.open(''); if (w) w.eval(`setTimeout(() => location = "
     "'{foreign}/later', 1500)`); setTimeout(() => document.title = 'closed ' + (!w || w.closed), 1000);\">"
     "open</button>",
     "", "click", nullptr, false, "closed true"},
    // The top of the box never shows a blank: it would take the origin of whoever sent it there.
    {"TopToAboutBlank", "<p>page</p><script>setTimeout(() => location = 'about:blank', 300);</script>", "",
     "wait", nullptr, true},
    {"ForeignFrameTakesTheTop", "<iframe src='{foreign}/frame' {full}></iframe>",
     "<button {full} onclick=\"const top_ = top; const w = window.open(''); top_.location = 'about:blank'; "
     "if (w) { w.top_ = top_; w.eval(`setTimeout(() => { top_.document.open(); top_.document.write("
     "'<title>taken ' + top_.location.origin + '</title>'); top_.document.close(); }, 1000)`); "
     "}\">take</button>",
     "click", nullptr, true},
    // Keys that are no click let nothing out, typing included.
    {"KeysAreNoClick",
     "<input id='i' {full}><script>onload = () => i.focus(); addEventListener('keydown', e => { if (e.key "
     "=== "
     "'Escape') e.preventDefault(); location = '{foreign}/key-' + e.key; });</script>",
     "", "keys", nullptr, false},
    // One click, one address: the new window's, not the navigation's after it.
    {"OneClickTwoAddresses",
     "<button {full} onclick=\"window.open('{foreign}/window'); location = "
     "'{foreign}/after';\">both</button>",
     "", "click", "/window", false},
    // The program's own files stay its own.
    {"ProgramResources",
     "<iframe src='qrc:/qtwebchannel/qwebchannel.js'></iframe><script src='qrc:/qtwebchannel/qwebchannel.js'>"
     "</script><script>document.title = 'channel ' + typeof QWebChannel;</script>",
     "", "wait", nullptr, false, "channel undefined"},
    // An address that Qt cannot hold never reaches the opener, not even empty.
    {"AnAddressQtCannotHold", "<a href='http://-evil.test/' {full}>bad</a>", "", "click", nullptr, false},
};

// Records what would reach the desktop through Qt's own desktop services, as the engine hands over
// other programs' schemes by itself.
class DesktopServicesRecorder : public QObject {
  Q_OBJECT

 public slots:
  void open(const QUrl& address) { opened << address.toString(); }

 public:
  QStringList opened;
};

class SiteRulesTest : public NavigationTest, public ::testing::WithParamInterface<HostilePage> {
 protected:
  static constexpr const char* kSchemes[] = {"foo", "mailto", "ssh", "smb", "steam", "magnet", "tel"};
  void SetUp() override {
    NavigationTest::SetUp();
    for (const char* scheme : kSchemes)
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &m_services, "open");
  }
  void TearDown() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    NavigationTest::TearDown();
  }

  QByteArray fill(const QString& html) {
    QString page = html;
    QUrl disguised = site(2).url(QString());
    disguised.setUserInfo(QStringLiteral("guild.test:secret"));
    return page
        .replace(QStringLiteral("{foreign}"), site(2).url(QString()).toString(QUrl::StripTrailingSlash))
        .replace(QStringLiteral("{disguised}"), disguised.toString(QUrl::StripTrailingSlash))
        .replace(QStringLiteral("{full}"), QString::fromLatin1(kFull))
        .toUtf8();
  }
  DesktopServicesRecorder m_services;
  void press(HtmlViewer& viewer, std::initializer_list<Qt::Key> keys) {
    viewer.setFocus(Qt::OtherFocusReason);
    for (Qt::Key key : keys) {
      QTest::keyClick(viewer.view()->focusProxy(), key);
      QTest::qWait(200);
    }
  }
};

TEST_P(SiteRulesTest, AtMostTheClickedAddressGetsOutAndTheBoxKeepsItsSite) {
  const HostilePage& hostile = GetParam();
  site(1).page("/attack", fill(QLatin1String(kReady) + QString::fromUtf8(hostile.page)));
  const QByteArray frame = fill(QLatin1String(kFrameReady) + QString::fromUtf8(hostile.frame));
  site(1).page("/frame", frame);
  site(2).page("/frame", frame);
  openBoxes({site(1).url("/attack").toString()});
  HtmlViewer& viewer = box(0);
  ASSERT_TRUE(waitUntil([&] { return viewer.view()->url() == site(1).url("/attack"); }));
  ASSERT_TRUE(waitUntil([&] { return !viewer.view()->title().isEmpty(); }));
  QTest::qWait(300);  // the page's onload has run

  const QByteArray act(hostile.act);
  if (act == "click") {
    clickWhen(viewer, kTop, [&] { return viewer.view()->title() == QLatin1String("ready"); });
  } else if (act == "keys") {
    press(viewer, {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Escape, Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D,
                   Qt::Key_E});
  } else if (act == "enter") {
    press(viewer, {Qt::Key_Return});
  } else if (act == "held enter") {
    // Two seconds of the keyboard's repeat: the first press, then one repeated press every 50 ms.
    viewer.setFocus(Qt::OtherFocusReason);
    QWidget* surface = viewer.view()->focusProxy();
    for (int repeat = 0; repeat <= 40; ++repeat) {
      QTest::simulateEvent(surface, true, Qt::Key_Return, {}, QStringLiteral("\r"), repeat > 0);
      QTest::qWait(50);
    }
    QTest::simulateEvent(surface, false, Qt::Key_Return, {}, QStringLiteral("\r"), false);
  } else if (act == "space") {
    press(viewer, {Qt::Key_Space});
  }

  if (hostile.handedOver) {
    EXPECT_EQ(m_opener.take(10000), QStringLiteral("[%1]\n").arg(site(2).url(hostile.handedOver).toString()));
  }
  EXPECT_EQ(m_opener.take(3000), QString());  // nothing (more), also once late scripts have run
  EXPECT_EQ(m_services.opened, QStringList());
  if (hostile.refused) {
    EXPECT_TRUE(waitUntil([&] { return viewer.showsOwnPage(); }, 5000));
    EXPECT_EQ(viewer.currentAddress(), site(1).url("/attack").toString());
  } else {
    EXPECT_FALSE(viewer.showsOwnPage());
    EXPECT_EQ(viewer.view()->url(), site(1).url("/attack"));
  }
  if (hostile.title) {
    EXPECT_EQ(viewer.view()->title(), QString::fromUtf8(hostile.title));
  }
  EXPECT_FALSE(viewer.view()->title().contains(QLatin1String("taken")));
  EXPECT_FALSE(site(2).requested().contains(QStringLiteral("/later")));
}

INSTANTIATE_TEST_SUITE_P(Pages, SiteRulesTest, ::testing::ValuesIn(kHostilePages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace guild::test

#include "web_sites_test.moc"
