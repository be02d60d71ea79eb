// The Windows browser box on WebView2, through the real WebView2Loader.dll, against the stand-in
// engine (the stand-in runtime's DLL, where WEBVIEW2_BROWSER_EXECUTABLE_FOLDER points): the page's
// events on command, and what the box does with them and with the engine's controller.
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include "app/runtime.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "core/opener.h"
#include "forms/kinds/keys.h"
#include "forms/kinds/own_page.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/webview2/html_viewer.h"
#include "recording_browser.h"
#include "stand_in_engine.h"
#include "test_forms.h"

namespace guild::test {
namespace {

constexpr WindowRef kWindow{1, 11};
constexpr ElementNumber kBox = 1201;
constexpr ElementNumber kButton = 1202;

// What the box raised, by event number; the before-navigation event refuses addresses holding
// "cancel".
struct Raised {
  std::vector<std::pair<EventNumber, QString>> events;  // with the box's address meanwhile
} raised;

template <EventNumber event>
HandlerResult record(EventArgs) {
  const QString address = toQString(asText(readProperty(kWindow.number, kBox, HtmlViewerSettings::kAddress)));
  raised.events.emplace_back(event, address);
  if (event == kBeforeNavigation && address.contains(QLatin1String("cancel"))) return 0;
  return std::nullopt;
}

class WebView2BoxTest : public OneWindowTest {
 protected:
  static void SetUpTestSuite() {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/stand-in-runtime");
    qputenv("WEBVIEW2_BROWSER_EXECUTABLE_FOLDER", QDir::toNativeSeparators(folder).toLocal8Bit());
    registerRecorder();
  }
  void SetUp() override {
    raised = {};
    forgetRecorded();
  }

  // The window with a box on address, 300 x 150 at the top, and a button under it.
  HtmlViewer& open(const char* address, HtmlViewerSettings settings = {}) {
    settings.address = gbk(address);
    LiveWindow* window =
        load(testWindow(kWindow, {{.number = kBox,
                                   .place = {0, 0, 300, 150},
                                   .events = {{kBeforeNavigation, &record<kBeforeNavigation>},
                                              {kNavigationComplete, &record<kNavigationComplete>},
                                              {kDocumentComplete, &record<kDocumentComplete>},
                                              {kNewWindow, &record<kNewWindow>},
                                              {kTitleChanged, &record<kTitleChanged>},
                                              {kStatusTextChanged, &record<kStatusTextChanged>},
                                              {kCommandStateChanged, &record<kCommandStateChanged>}},
                                   .settings = settings},
                                  button(kButton, "按钮")}));
    auto* box = dynamic_cast<HtmlViewer*>(window->control(kBox));
    EXPECT_NE(box, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page(*box) && page(*box)->navigations() > 0; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !raised.events.empty(); }));
    return *box;
  }

  static StandInPage* page(const HtmlViewer& box) {
    static const auto pageOf = reinterpret_cast<StandInPageOf>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"EmbeddedBrowserWebView.dll"), "standInPage")));
    return box.webView() && pageOf ? pageOf(box.webView()) : nullptr;
  }

  static std::vector<EventNumber> raisedEvents() {
    std::vector<EventNumber> numbers;
    for (const auto& [event, address] : raised.events) numbers.push_back(event);
    return numbers;
  }
};

TEST_F(WebView2BoxTest, ShowsItsAddressInPrivateWithTheEventsOfABrowserBox) {
  HtmlViewer& box = open("https://guild.test/home");
  StandInPage& engine = *page(box);
  EXPECT_TRUE(engine.inPrivate());
  EXPECT_EQ(engine.source(), L"https://guild.test/home");
  EXPECT_EQ(raisedEvents(), (std::vector<EventNumber>{kBeforeNavigation, kNavigationComplete, kTitleChanged,
                                                      kDocumentComplete}));
  EXPECT_EQ(raised.events.front().second, QStringLiteral("https://guild.test/home"));
  EXPECT_EQ(toQString(asText(readProperty(kWindow.number, kBox, HtmlViewerSettings::kTitle))),
            QStringLiteral("guild.test"));

  raised = {};
  engine.setStatusText(L"https://guild.test/next");
  EXPECT_TRUE(engine.navigate(L"https://www.guild.test/next", true, true));
  EXPECT_FALSE(engine.navigate(L"https://guild.test/cancel", true, true));
  EXPECT_EQ(toQString(asText(readProperty(kWindow.number, kBox, HtmlViewerSettings::kStatusText))),
            QStringLiteral("https://guild.test/next"));
  // Back is possible after the second page.
  EXPECT_EQ(raisedEvents(), (std::vector<EventNumber>{kStatusTextChanged, kBeforeNavigation,
                                                      kNavigationComplete, kCommandStateChanged,
                                                      kTitleChanged, kDocumentComplete, kBeforeNavigation}));
  EXPECT_EQ(engine.source(), L"https://www.guild.test/next");

  // The text size is the page's zoom; a silent box lets no dialog of the page show.
  writeProperty(kWindow.number, kBox, HtmlViewerSettings::kZoom, -1, std::int32_t{4});
  EXPECT_DOUBLE_EQ(engine.zoom(), 1.3);
  EXPECT_TRUE(engine.scriptDialogs());
  writeProperty(kWindow.number, kBox, HtmlViewerSettings::kSilent, -1, true);
  EXPECT_FALSE(engine.scriptDialogs());
}

TEST_F(WebView2BoxTest, TheEnginesWindowFollowsTheBoxAndItsWindow) {
  HtmlViewer& box = open("https://guild.test/");
  StandInPage& engine = *page(box);
  const qreal scale = box.devicePixelRatioF();
  const auto size = [&] {
    const RECT bounds = engine.bounds();
    return QSize(bounds.right - bounds.left, bounds.bottom - bounds.top);
  };
  EXPECT_EQ(size(), box.size() * scale);
  EXPECT_EQ(engine.parentWindow(), reinterpret_cast<HWND>(box.winId()));
  box.resize(200, 100);
  EXPECT_EQ(size(), QSize(200, 100) * scale);
  EXPECT_TRUE(engine.isVisible());
  // Hidden with the tab page (or anything else) that holds it.
  box.parentWidget()->hide();
  EXPECT_FALSE(engine.isVisible());
  box.parentWidget()->show();
  EXPECT_TRUE(engine.isVisible());
  const int notices = engine.positionNotices();
  box.window()->move(box.window()->pos() + QPoint(20, 10));
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine.positionNotices() > notices; }));

  // The whole screen in a window of the box's own, and back with Esc.
  engine.fullScreen(true);
  EXPECT_TRUE(box.pageIsFullScreen());
  EXPECT_NE(engine.parentWindow(), reinterpret_cast<HWND>(box.winId()));
  EXPECT_TRUE(engine.isVisible());
  engine.fullScreen(false);
  EXPECT_FALSE(box.pageIsFullScreen());
  EXPECT_EQ(engine.parentWindow(), reinterpret_cast<HWND>(box.winId()));
  EXPECT_EQ(size(), QSize(200, 100) * scale);
}

TEST_F(WebView2BoxTest, TabAndEscGoThroughThePageAndBackToTheWindow) {
  HtmlViewer& box = open("https://guild.test/");
  StandInPage& engine = *page(box);
  activate(box.window());
  QWidget* button = widgetOf(kWindow.number, kButton);
  button->setFocus(Qt::TabFocusReason);
  // Tab from the button enters the page at its first field.
  QTest::keyClick(button, Qt::Key_Tab);
  EXPECT_TRUE(box.hasFocus());
  EXPECT_EQ(engine.lastFocusReason(), COREWEBVIEW2_MOVE_FOCUS_REASON_NEXT);
  // Tab past the page's last field leaves it.
  EXPECT_TRUE(engine.tabOut(true));
  EXPECT_TRUE(button->hasFocus());
  box.setFocus(Qt::BacktabFocusReason);
  EXPECT_EQ(engine.lastFocusReason(), COREWEBVIEW2_MOVE_FOCUS_REASON_PREVIOUS);
  EXPECT_TRUE(engine.tabOut(false));
  EXPECT_TRUE(button->hasFocus());

  // An Esc that the page keeps stays there; one it leaves, or says nothing of, closes the window.
  engine.pressEscape(1);
  QTest::qWait(1200);
  ASSERT_TRUE(box.window()->isVisible());
  engine.pressEscape(-1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !m_runtime->loadedWindow(kWindow.number); }, 3000));
}

TEST_F(WebView2BoxTest, ThePageMenuIsOurOwnAndTheEngineDoesItsPart) {
  HtmlViewer& box = open("https://guild.test/");
  StandInPage& engine = *page(box);
  activate(box.window());
  const auto choose = [&](const wchar_t* link, bool editable, int choice) {
    EXPECT_TRUE(engine.openMenu(link, editable));
    QMenu* menu = nullptr;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
    if (!menu) return QString();
    QStringList items;
    for (QAction* action : menu->actions()) items << action->text() + (action->isEnabled() ? "" : "-");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(choice)).center());
    return items.join('|');
  };
  // On a link: nothing that saves, shows the source or opens a window; the link goes to the
  // desktop's browser without its user part, and the engine has nothing to do.
  EXPECT_EQ(choose(L"https://guild.test@evil.test/x", false, 0),
            QString::fromUtf8("在浏览器中打开|复制链接地址||后退-|前进-|刷新"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine.menuChoice() == L""; }));
  EXPECT_EQ(recorded(), std::vector<std::string>{"https://evil.test/x"});
  // In an edit field the engine copies.
  EXPECT_EQ(choose(nullptr, true, 1), QString::fromUtf8("剪切|复制|粘贴|全选||后退-|前进-|刷新"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine.menuChoice() == L"copy"; }));
}

TEST_F(WebView2BoxTest, APageThatFailsOrCrashesShowsOurPageAndTryingAgainShowsItAgain) {
  // Not reached: our page, the engine's window hidden; trying again tries the same address.
  HtmlViewer& box = open("https://gone.invalid/page");
  StandInPage* engine = page(box);
  ASSERT_TRUE(box.ownPage());
  EXPECT_EQ(box.ownPage()->text(), QString::fromUtf8("无法访问此页面\nhttps://gone.invalid/page\n重试"));
  EXPECT_FALSE(engine->isVisible());
  EXPECT_TRUE(box.wantsKey(kKeyReturn));
  const int asked = engine->navigations();
  box.ownPage()->linkActivated();
  EXPECT_FALSE(box.showsOwnPage());
  EXPECT_TRUE(engine->isVisible());
  EXPECT_EQ(engine->navigations(), asked + 1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return box.showsOwnPage(); }));
  writeProperty(kWindow.number, kBox, HtmlViewerSettings::kAddress, -1, gbk("https://guild.test/again"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine->source() == L"https://guild.test/again"; }));
  EXPECT_FALSE(box.showsOwnPage());

  // A page whose renderer died; a frame's renderer leaves the page as it is.
  engine->processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED);
  EXPECT_FALSE(box.showsOwnPage());
  engine->processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED);
  ASSERT_TRUE(box.ownPage());
  EXPECT_TRUE(box.ownPage()->text().startsWith(QString::fromUtf8("此页面已停止运行\n")));
  box.ownPage()->linkActivated();
  EXPECT_FALSE(box.showsOwnPage());

  // The engine's browser process gone: the box is made anew on the same address when asked.
  engine->processFailed(COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED);
  ASSERT_TRUE(box.ownPage());
  EXPECT_TRUE(QTest::qWaitFor([&] { return engine->closed() && !box.webView(); }));
  box.ownPage()->linkActivated();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page(box) && !page(box)->source().starts_with(L"about:"); }));
  EXPECT_NE(page(box), engine);
  EXPECT_FALSE(box.showsOwnPage());
  EXPECT_TRUE(page(box)->inPrivate());
}

// A page's attempt, the click before it or not, and what the desktop's browser gets.
struct Attempt {
  const char* name;
  friend void PrintTo(const Attempt& attempt, std::ostream* os) { *os << attempt.name; }
  bool clicked;                           // the page reports a click first
  std::function<bool(StandInPage&)> act;  // true when the page got what it asked for
  bool allowed;                           // what act should return
  const char* handedOver;                 // what the recorder gets, or nothing
};

class WebView2BoxAttempts : public WebView2BoxTest, public ::testing::WithParamInterface<Attempt> {};

TEST_P(WebView2BoxAttempts, AtMostTheClickedWebAddressGetsOutAndTheBoxKeepsItsSite) {
  const Attempt& attempt = GetParam();
  HtmlViewer& box = open("https://guild.test/");
  StandInPage& engine = *page(box);
  if (attempt.clicked) engine.click();
  EXPECT_EQ(attempt.act(engine), attempt.allowed);
  QTest::qWait(50);
  // A sentinel of our own, to know when the recorder has had everything.
  openWithDesktop(QStringLiteral("http://sentinel.test/"));
  std::vector<std::string> expected{"http://sentinel.test/"};
  if (attempt.handedOver) expected.emplace_back(attempt.handedOver);
  std::vector<std::string> got = recorded(static_cast<int>(expected.size()));
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  EXPECT_TRUE(engine.source().starts_with(L"https://guild.test/") ||
              engine.source().starts_with(L"https://www.guild.test/"));
}

bool top(StandInPage& page, const wchar_t* uri, bool user = true) { return page.navigate(uri, user, true); }
bool frame(StandInPage& page, const wchar_t* uri) { return page.navigate(uri, true, false); }

const Attempt kAttempts[] = {
    {"OwnSite", false, [](StandInPage& p) { return top(p, L"https://www.guild.test/a"); }, true, nullptr},
    {"ClickedOtherSite", true, [](StandInPage& p) { return top(p, L"https://other.test/x"); }, false,
     "https://other.test/x"},
    {"UnclickedOtherSite", false, [](StandInPage& p) { return top(p, L"https://other.test/x", false); },
     false, nullptr},
    // The engine tells of the click after the navigation it started.
    {"ClickToldLate", false,
     [](StandInPage& p) {
       const bool went = top(p, L"https://other.test/late");
       p.click();
       return went;
     },
     false, "https://other.test/late"},
    {"OneClickTwoSites", true,
     [](StandInPage& p) { return top(p, L"https://other.test/1") || top(p, L"https://evil.test/2"); }, false,
     "https://other.test/1"},
    {"ClickedUserPart", true, [](StandInPage& p) { return top(p, L"https://guild.test@evil.test/"); }, false,
     "https://evil.test/"},
    {"ClickedLocalFile", true, [](StandInPage& p) { return top(p, L"file:///C:/windows/win.ini"); }, false,
     nullptr},
    {"FrameOtherSite", true, [](StandInPage& p) { return frame(p, L"https://ads.test/"); }, true, nullptr},
    {"FrameScheme", true, [](StandInPage& p) { return frame(p, L"steam://run/1"); }, false, nullptr},
    {"FrameScript", true, [](StandInPage& p) { return frame(p, L"javascript:alert(1)"); }, false, nullptr},
    {"FrameFile", true, [](StandInPage& p) { return frame(p, L"file:///C:/windows/win.ini"); }, false,
     nullptr},
    {"ClickedScheme", true, [](StandInPage& p) { return !p.launchScheme(L"ms-settings:privacy", true); },
     false, nullptr},
    {"ClickedNewWindow", true, [](StandInPage& p) { return !p.openWindow(L"https://other.test/w", true); },
     false, "https://other.test/w"},
    {"ScriptsNewWindow", false, [](StandInPage& p) { return !p.openWindow(L"https://other.test/w", false); },
     false, nullptr},
    {"NewWindowsOnOneClick", true,
     [](StandInPage& p) {
       return !p.openWindow(L"https://other.test/1", true) || !p.openWindow(L"https://other.test/2", true);
     },
     false, "https://other.test/1"},
    {"ClickedDownload", true, [](StandInPage& p) { return !p.download(L"https://guild.test/file.zip"); },
     false, "https://guild.test/file.zip"},
    {"Permissions", true,
     [](StandInPage& p) {
       for (const auto kind :
            {COREWEBVIEW2_PERMISSION_KIND_MICROPHONE, COREWEBVIEW2_PERMISSION_KIND_CAMERA,
             COREWEBVIEW2_PERMISSION_KIND_GEOLOCATION, COREWEBVIEW2_PERMISSION_KIND_CLIPBOARD_READ,
             COREWEBVIEW2_PERMISSION_KIND_NOTIFICATIONS}) {
         if (p.askPermission(kind) != COREWEBVIEW2_PERMISSION_STATE_DENY) return true;
       }
       return false;
     },
     false, nullptr},
    {"EnginePagesRequested", false,
     [](StandInPage& p) {
       return p.request(L"edge://settings/") == 0 || p.request(L"https://cdn.test/a.js") != 0;
     },
     false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Pages, WebView2BoxAttempts, ::testing::ValuesIn(kAttempts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebView2BoxTest, OfflineNothingGoesOverTheNetwork) {
  HtmlViewer& box = open("https://guild.test/", HtmlViewerSettings{.offline = true});
  StandInPage& engine = *page(box);
  for (const wchar_t* uri : {L"https://cdn.test/a.js", L"http://guild.test/", L"wss://guild.test/live"})
    EXPECT_EQ(engine.request(uri), 403) << utf8(uri);
  EXPECT_EQ(engine.request(L"data:text/plain,x"), 0);
}

}  // namespace
}  // namespace guild::test
