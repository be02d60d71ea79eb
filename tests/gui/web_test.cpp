// Browser boxes against pages of a local server: their events, the address read inside them,
// silent mode, new windows, our own page for a failed load and for a dead renderer.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "app/runtime.h"
#include "core/codec.h"
#include "forms/kinds/hyper_linker.h"
#include "forms/kinds/own_page.h"
#include "forms/kinds/web/html_viewer.h"
#include "local_server.h"
#include "test_forms.h"
#include "windows/form_data.h"
#include "windows/launcher/launcher_form.h"
#include "windows/update/update_form.h"

namespace guild::test {
namespace {

// Window and element numbers shared by every WebTest test; kViewer is the viewer element that open
// places in the window.
constexpr WindowRef kWindow{1, 11};
constexpr ElementNumber kViewer = 1201;

// State the handlers fill. It is global because handlers are bound as plain function pointers that
// cannot capture the fixture, and SetUp replaces it with a fresh value before each test. webEvent
// pushes events and arguments together, so index i of one matches index i of the other.
struct Seen {
  std::vector<std::pair<EventNumber, QString>> events;  // with the address read inside the event
  std::vector<std::vector<std::int32_t>> arguments;
  // Substring that makes event 0 return 0 and so cancel it. The default is a control character
  // that no address used here contains, so nothing is cancelled until a test sets a path.
  QString cancelWhenContains = QStringLiteral("\x01");
  // What event 9 returns. 0 keeps the new window from opening, and nullopt lets it go to the
  // desktop, as NewWindowsGoToTheDesktopUnlessAHandlerSaysFalse checks.
  HandlerResult newWindow;
} seen;

// One instance per event number, so each binding in open gets its own function pointer that knows
// which event fired.
template <EventNumber E>
HandlerResult webEvent(EventArgs args) {
  // Reads property 11 while the event is still running, so each record holds the address the box
  // reports at that moment. For a frame's event this is the frame's address, not the page's.
  const QString address = toQString(asText(readProperty(kWindow.number, kViewer, 11)));
  seen.events.emplace_back(E, address);
  seen.arguments.emplace_back(args.begin(), args.end());
  // Only event 0 can be cancelled this way. The tests treat it as the request made before a
  // navigation, which frames make too.
  if (E == 0 && address.contains(seen.cancelWhenContains)) return 0;
  if (E == 9) return seen.newWindow;
  return std::nullopt;
}

class WebTest : public OneWindowTest {
 protected:
  // Registers the pages on the local server. /start embeds /frame, so one load raises events for
  // two addresses. /link and /popup fill the top 190 pixels with a block link, so a mouse at (50,
  // 50) lands on it.
  void SetUp() override {
    seen = Seen{};
    m_server.page("/start", "<title>页面标题</title><p>start</p><iframe src=\"/frame\"></iframe>");
    m_server.page("/frame", "<p>frame</p>");
    m_server.page("/second", "<title>second</title><p>second</p>");
    m_server.page("/alert", "<title>alert</title><script>alert('hello');</script><p>after</p>");
    m_server.page("/link",
                  "<title>link</title><body style='margin:0'><a href='/second' "
                  "style='display:block;width:100%;height:190px'>go</a></body>");
    m_server.page("/popup",
                  "<title>popup</title><body style='margin:0'><a href='/opened' target='_blank' "
                  "style='display:block;width:100%;height:190px'>open</a></body>");
  }
  // Loads a window holding one 300 by 200 silent viewer with handlers for events 0 through 9, and
  // returns the live window.
  LiveWindow* open(const QString& address) {
    std::vector<EventBinding> events;
    events.push_back({0, &webEvent<0>});
    events.push_back({1, &webEvent<1>});
    events.push_back({2, &webEvent<2>});
    events.push_back({3, &webEvent<3>});
    events.push_back({4, &webEvent<4>});
    events.push_back({5, &webEvent<5>});
    events.push_back({6, &webEvent<6>});
    events.push_back({7, &webEvent<7>});
    events.push_back({8, &webEvent<8>});
    events.push_back({9, &webEvent<9>});
    return load(testWindow(
        kWindow, {{.number = kViewer,
                   .place = {0, 0, 300, 200},
                   .events = std::move(events),
                   .settings = HtmlViewerSettings{.silent = true, .address = fromQString(address)}}}));
  }
  // The reference dynamic_cast throws std::bad_cast if the control is of another kind, so a wrong
  // element fails loudly instead of being misused.
  HtmlViewer& viewer() {
    return dynamic_cast<HtmlViewer&>(*m_runtime->loadedWindow(kWindow.number)->control(kViewer));
  }
  // Matches the event number and the full address string exactly.
  bool saw(EventNumber event, const QString& address) {
    return std::find(seen.events.begin(), seen.events.end(), std::pair{event, address}) != seen.events.end();
  }
  // Polls saw for up to 20 seconds while QTest keeps the event loop running, and returns false on
  // timeout.
  bool waitFor(EventNumber event, const QString& address) {
    return QTest::qWaitFor([&] { return saw(event, address); }, 20000);
  }
  // toPlainText answers through a callback, so this spins the event loop for up to 5 seconds
  // waiting for it. On timeout it records a failure and returns an empty string.
  QString pageText() {
    QString text;
    bool done = false;
    viewer().view()->page()->toPlainText([&](const QString& t) {
      text = t;
      done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000)) ADD_FAILURE() << "the page gave no text";
    return text;
  }

  LocalServer m_server;
};

// With no address, the box must raise no event within half a second and give its view no URL.
TEST_F(WebTest, AnEmptyAddressNavigatesNowhere) {
  open(QString());
  QTest::qWait(500);
  EXPECT_TRUE(seen.events.empty());
  EXPECT_TRUE(viewer().view()->url().isEmpty());
}

TEST_F(WebTest, EventsCarryTheirAddressesFramesIncludedAndFalseCancels) {
  const QString start = m_server.url("/start").toString();
  const QString frame = m_server.url("/frame").toString();
  open(start);
  // Event 5 on the start page is taken as the end of its load, and the checks below rely on the
  // earlier events having arrived by then.
  ASSERT_TRUE(waitFor(5, start));
  EXPECT_TRUE(saw(0, start));
  EXPECT_TRUE(saw(0, frame));  // a frame inside the page asks too
  EXPECT_TRUE(saw(1, start));
  EXPECT_TRUE(saw(7, start));
  // Property 13 gives the text of the page's title element, here non-ASCII.
  EXPECT_EQ(toQString(asText(readProperty(kWindow.number, kViewer, 13))), QString::fromUtf8("页面标题"));
  EXPECT_EQ(toQString(asText(readProperty(kWindow.number, kViewer, 11))), start);
  // Progress arguments run up to 100.
  std::vector<std::int32_t> progress;
  // Collects the first argument of each event 3, in order of arrival.
  for (std::size_t i = 0; i < seen.events.size(); ++i) {
    if (seen.events[i].first == 3) progress.push_back(seen.arguments[i].at(0));
  }
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);

  // A handler's false keeps the page where it is.
  const QString second = m_server.url("/second").toString();
  // From here on, event 0 for /second returns 0. Writing property 11 then asks the box to navigate
  // there.
  seen.cancelWhenContains = QStringLiteral("/second");
  writeProperty(kWindow.number, kViewer, 11, -1, fromQString(second));
  ASSERT_TRUE(QTest::qWaitFor([&] { return saw(0, second); }, 20000));
  // The extra half second gives a wrongly allowed navigation time to show up as event 1 before the
  // checks run.
  QTest::qWait(500);
  EXPECT_FALSE(saw(1, second));
  EXPECT_EQ(viewer().view()->url().toString(), start);

  // Allowed, the new page makes going back possible.
  seen.cancelWhenContains = QStringLiteral("\x01");
  writeProperty(kWindow.number, kViewer, 11, -1, fromQString(second));
  ASSERT_TRUE(waitFor(5, second));
  bool backEnabled = false;
  // The test reads event 8 with arguments {1, 1} as going back being possible once the second page
  // has loaded.
  for (std::size_t i = 0; i < seen.events.size(); ++i) {
    if (seen.events[i].first == 8 && seen.arguments[i] == std::vector<std::int32_t>{1, 1}) backEnabled = true;
  }
  EXPECT_TRUE(backEnabled);
}

// Cancelling only the frame's address must leave the iframe without content while the outer page
// still completes.
TEST_F(WebTest, FalseForAFrameKeepsTheFrameEmptyAndThePageLoads) {
  const QString start = m_server.url("/start").toString();
  seen.cancelWhenContains = QStringLiteral("/frame");
  open(start);
  ASSERT_TRUE(waitFor(5, start));
  EXPECT_TRUE(saw(0, m_server.url("/frame").toString()));
  QVariant frameText;
  bool done = false;
  // contentDocument can be null for an iframe without a document, so the script falls back to an
  // object with empty text rather than throwing.
  viewer().view()->page()->runJavaScript(
      QStringLiteral(
          "(document.querySelector('iframe').contentDocument || {body: {innerText: ''}}).body.innerText"),
      [&](const QVariant& result) {
        frameText = result;
        done = true;
      });
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
  EXPECT_FALSE(frameText.toString().contains(QStringLiteral("frame")));
  EXPECT_TRUE(pageText().contains(QStringLiteral("start")));
}

// Hovering over the block link must make property 12 report the link's URL and must raise event 6.
TEST_F(WebTest, TheStatusTextIsTheLinkUnderTheMouse) {
  const QString page = m_server.url("/link").toString();
  activate(open(page));
  ASSERT_TRUE(waitFor(5, page));
  // The view's focus proxy is the widget that takes mouse and key input for the page, so the input
  // goes there.
  QWidget* surface = viewer().view()->focusProxy();
  ASSERT_NE(surface, nullptr);
  const QString link = m_server.url("/second").toString();
  // The move is repeated on every poll, so a hover the page was not yet ready to notice is retried
  // until the 10 second limit.
  const bool hovered = QTest::qWaitFor(
      [&] {
        QTest::mouseMove(surface, QPoint(50, 50));
        return toQString(asText(readProperty(kWindow.number, kViewer, 12))) == link;
      },
      10000);
  EXPECT_TRUE(hovered);
  EXPECT_TRUE(std::any_of(seen.events.begin(), seen.events.end(), [](auto& e) { return e.first == 6; }));
}

// The page calls alert while loading. A silent box must finish the load without any modal widget
// appearing, and the text after the script must still render.
TEST_F(WebTest, SilentBoxesShowNoAlertOfThePage) {
  const QString alert = m_server.url("/alert").toString();
  open(alert);
  bool boxSeen = false;
  const bool completed = QTest::qWaitFor(
      [&] {
        // Any modal widget seen on any poll counts, even one that has closed by the time the load
        // ends.
        if (QApplication::activeModalWidget()) boxSeen = true;
        return saw(5, alert);
      },
      20000);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(boxSeen);
  EXPECT_TRUE(pageText().contains(QStringLiteral("after")));
}

// A click on a link to a new window: scripts alone open none (see the hostile page test).
TEST_F(WebTest, NewWindowsGoToTheDesktopUnlessAHandlerSaysFalse) {
  // The opener must receive nothing when the handler refuses. When the link may open, take must
  // return the opened address in brackets followed by a newline.
  RecordingOpener opener;
  const QString popup = m_server.url("/popup").toString();
  activate(open(popup));
  ASSERT_TRUE(waitFor(5, popup));
  QWidget* surface = viewer().view()->focusProxy();
  ASSERT_NE(surface, nullptr);
  // Counts event 9 before clicking, then clicks on every poll until a new event 9 arrives, so a
  // click the page was not ready for is retried rather than failing the test.
  const auto clickTheLink = [&] {
    const auto asked = [] {
      return std::count_if(seen.events.begin(), seen.events.end(), [](auto& e) { return e.first == 9; });
    };
    const auto before = asked();
    return QTest::qWaitFor(
        [&] {
          QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(50, 50));
          return asked() > before;
        },
        10000);
  };

  // The handler's 0 blocks the new window, so within 500 the opener gets nothing.
  seen.newWindow = 0;
  ASSERT_TRUE(clickTheLink());
  EXPECT_EQ(opener.take(500), QString());

  // With no answer from the handler, the /opened address goes to the opener.
  seen.newWindow = std::nullopt;
  ASSERT_TRUE(clickTheLink());
  EXPECT_EQ(opener.take(20000), QStringLiteral("[%1]\n").arg(m_server.url("/opened").toString()));
}

TEST_F(WebTest, AnUnreachableAddressShowsOurOwnPage) {
  const QString address = unreachableAddress(QStringLiteral("/gone"));
  open(address);
  // Waits for the box to replace the browser with its own page. That page's text must name the
  // failure and the address, and property 11 must still report the address that was asked for.
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer().showsOwnPage(); }, 20000));
  const QString text = viewer().ownPage()->text();
  EXPECT_TRUE(text.contains(QStringLiteral("无法访问此页面")));
  EXPECT_TRUE(text.contains(address));
  EXPECT_EQ(toQString(asText(readProperty(kWindow.number, kViewer, 11))), address);
}

TEST_F(WebTest, AKilledRendererLeavesTheProgramRunningWithOurPage) {
  const QString start = m_server.url("/second").toString();
  open(start);
  ASSERT_TRUE(waitFor(5, start));
  // renderProcessPid is 0 when no render process runs, so a positive value is required before
  // killing it.
  const qint64 renderer = viewer().view()->page()->renderProcessPid();
  ASSERT_GT(renderer, 0);
  ::kill(static_cast<pid_t>(renderer), SIGKILL);
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer().showsOwnPage(); }, 20000));
  EXPECT_TRUE(viewer().ownPage()->text().contains(QStringLiteral("此页面已停止运行")));
  // It does not reload by itself, and holds no renderer until the user tries again.
  QTest::qWait(500);
  EXPECT_TRUE(viewer().showsOwnPage());
  EXPECT_EQ(viewer().view()->page()->renderProcessPid(), 0);
  EXPECT_EQ(toQString(asText(readProperty(kWindow.number, kViewer, 11))), start);

  // Its link tries again, from the keyboard too.
  activate(m_runtime->loadedWindow(kWindow.number));
  viewer().setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), viewer().ownPage()->link());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !viewer().showsOwnPage() && viewer().view()->title() == "second"; }, 20000));
  EXPECT_GT(viewer().view()->page()->renderProcessPid(), 0);
}

// Tab, Shift+Tab and Esc in a focused page: the page uses them first, and the window takes what
// it leaves: Tab past either end moves to the window's next or previous control, an Esc that no
// handler of the page prevented closes the window. Tab order here: button, box, edit box.
class PageKeysTest : public OneWindowTest {
 protected:
  // open lists these as edit box, box, button. That is the reverse of the Tab order named above,
  // because Tab walks the list from its end, as the window keys tests show.
  static constexpr ElementNumber kEdit = 1301;
  static constexpr ElementNumber kBox = 1302;
  static constexpr ElementNumber kButton = 1303;

  // /links holds two focusable links. /keeps-esc calls preventDefault on Escape and sets the title
  // to kept, so a test can see that the page took the key.
  void SetUp() override {
    m_server.page(
        "/links",
        "<title>links</title><a href='#1' id='first'>first</a> <a href='#2' id='second'>second</a>");
    m_server.page(
        "/keeps-esc",
        "<title>keeps</title><a href='#1' id='first'>first</a><script>document.addEventListener("
        "'keydown', e => { if (e.key === 'Escape') { e.preventDefault(); document.title = 'kept'; } "
        "});</script>");
  }
  // Builds and activates the three-control window. Unless the address is empty, it then waits up
  // to 20 seconds for the own page or a page title.
  HtmlViewer& open(const QString& address) {
    ElementDefinition box{.number = kBox,
                          .place = {0, 30, 300, 120},
                          .settings = HtmlViewerSettings{.silent = true, .address = fromQString(address)}};
    activate(load(testWindow(kWindow, {editBox(kEdit, false), box, button(kButton, "按钮")})));
    auto& viewer = dynamic_cast<HtmlViewer&>(*m_runtime->loadedWindow(kWindow.number)->control(kBox));
    if (address.isEmpty()) return viewer;  // a blank box, with no page to answer
    // A title that is empty or contains '/' is not yet one of these pages' titles, which contain
    // no slash; this keeps a title that is still an address from counting.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return viewer.showsOwnPage() ||
                 (!viewer.view()->title().isEmpty() && !viewer.view()->title().contains('/'));
        },
        20000));
    return viewer;
  }
  // Returns the focused element's id, its tag name when it has no id, or an empty string. A
  // timeout records a failure and returns empty.
  QString activeElement(HtmlViewer& viewer) {
    QString id;
    bool done = false;
    viewer.view()->page()->runJavaScript(
        QStringLiteral(
            "document.activeElement ? document.activeElement.id || document.activeElement.tagName : ''"),
        [&](const QVariant& result) {
          id = result.toString();
          done = true;
        });
    if (!QTest::qWaitFor([&] { return done; }, 5000)) ADD_FAILURE() << "the page gave no answer";
    return id;
  }
  // Presses the key where the focus is and waits until the focus or the page's focus has moved.
  void press(Qt::Key key, HtmlViewer& viewer, Qt::KeyboardModifiers modifiers = {}) {
    const QWidget* before = QApplication::focusWidget();
    const QString inPage = activeElement(viewer);
    // Sends the key only after taking both snapshots, so any change the wait sees comes from this
    // key.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    (void)QTest::qWaitFor(
        [&] { return QApplication::focusWidget() != before || activeElement(viewer) != inPage; }, 5000);
  }
  // True when the focused widget is the element's widget or lies inside it, which covers the
  // view's inner widgets. False when nothing has focus.
  bool focusIn(ElementNumber element) {
    const QWidget* widget = m_runtime->loadedWindow(kWindow.number)->control(element)->widget();
    return QApplication::focusWidget() && widget->isAncestorOf(QApplication::focusWidget());
  }
  // Focuses the box directly rather than by Tab, and fails the test if the focus has not arrived
  // within 5 seconds.
  void focusThePage(HtmlViewer& viewer) {
    viewer.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return focusIn(kBox); }, 5000));
  }

  LocalServer m_server;
};

// Trace: the first Tab focuses the link first, the second Tab the link second with Qt focus still
// in the box, and the third Tab goes past the end to the edit box. Then, from first, Shift+Tab
// goes past the start to the button.
TEST_F(PageKeysTest, TabWalksThroughThePageAndLeavesItAtEitherEnd) {
  HtmlViewer& viewer = open(m_server.url("/links").toString());
  focusThePage(viewer);
  press(Qt::Key_Tab, viewer);
  EXPECT_EQ(activeElement(viewer), QStringLiteral("first"));
  press(Qt::Key_Tab, viewer);
  EXPECT_EQ(activeElement(viewer), QStringLiteral("second"));
  EXPECT_TRUE(focusIn(kBox));
  press(Qt::Key_Tab, viewer);
  EXPECT_TRUE(focusIn(kEdit));

  focusThePage(viewer);
  press(Qt::Key_Tab, viewer);
  ASSERT_EQ(activeElement(viewer), QStringLiteral("first"));
  press(Qt::Key_Backtab, viewer, Qt::ShiftModifier);  // Shift+Tab, as the keyboard sends it
  EXPECT_TRUE(focusIn(kButton));
}

// From the button, Tab must land on the own page's link inside the box, and the next Tab must move
// on to the edit box.
TEST_F(PageKeysTest, OurOwnPageTooLetsTabReachItsLink) {
  HtmlViewer& viewer = open(unreachableAddress(QStringLiteral("/gone")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.showsOwnPage(); }, 20000));
  widgetOf(kWindow.number, kButton)->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == viewer.ownPage()->link(); }, 5000));
  EXPECT_TRUE(focusIn(kBox));
  // The next Tab leaves the page for the window's next control.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(QTest::qWaitFor([&] { return focusIn(kEdit); }, 5000));
}

// An Esc that the page keeps stays there; any other closes the window, also from our own page and
// from a blank box, whose missing answer counts as a no.
class PageEsc : public PageKeysTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PageEsc, ClosesTheWindowUnlessThePageKeepsIt) {
  const QString path = QString::fromLatin1(GetParam());
  // Only /keeps-esc keeps the Esc. /gone goes to an unreachable address and must show the own page
  // first, and every other path must close the window within 5 seconds.
  const bool kept = path == QLatin1String("/keeps-esc");
  HtmlViewer& viewer =
      open(path == QLatin1String("/gone") ? unreachableAddress(path) : m_server.url(path).toString());
  if (path == QLatin1String("/gone")) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer.showsOwnPage(); }, 20000));
  }
  focusThePage(viewer);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  if (kept) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.view()->title() == QLatin1String("kept"); }, 5000));
    // The extra half second gives a late close time to happen before the window is checked.
    QTest::qWait(500);
    EXPECT_NE(m_runtime->loadedWindow(kWindow.number), nullptr);
  } else {
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_runtime->loadedWindow(kWindow.number) == nullptr; }, 5000));
  }
}

// gtest parameter names may hold only letters, digits and underscores. The name generator
// therefore drops the leading slash and turns keeps-esc into keeps, so /links becomes links and
// /gone becomes gone.
INSTANTIATE_TEST_SUITE_P(Pages, PageEsc, ::testing::Values("/keeps-esc", "/links", "/gone", "/blank"),
                         [](const auto& info) {
                           return std::string(info.param).substr(1) == "keeps-esc"
                                      ? std::string("keeps")
                                      : std::string(info.param).substr(1);
                         });

// A message box that opens before the page has answered an Esc blocks the window: the answer
// that comes under the box, or the wait for it running out there, closes nothing.
TEST_F(PageKeysTest, AnEscAnsweredUnderAMessageBoxClosesNothing) {
  // Runs once with /links and once with an empty address, which gives a blank box with no page to
  // answer the Esc.
  for (const char* path : {"/links", ""}) {
    HtmlViewer& viewer = open(*path ? m_server.url(QString::fromLatin1(path)).toString() : QString());
    focusThePage(viewer);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Arms an answer for the next message box, which messageBox then opens right after the Esc,
    // before the page can answer.
    auto box = answerNextBox(QString::fromUtf8("确定"), 1500);
    messageBox(gbk("框"), 0);
    EXPECT_TRUE(box->seen);
    // Waiting after the box has gone gives a late answer time to close the window. The window must
    // still be loaded.
    QTest::qWait(1500);
    EXPECT_NE(m_runtime->loadedWindow(kWindow.number), nullptr) << path;
    // Drops the runtime so the next round loads a fresh window.
    m_runtime.reset();
  }
}

// The real launcher and update window with the update page's address replaced; "检查更新" is clicked
// and the test looks at the greeting, the window and the launcher, then presses Esc.
class UpdateWindowTest : public GuiTest {
 protected:
  // What checkForUpdate saw. linkVisited starts true, so a false value can only come from the link
  // after the click.
  struct Seen {
    std::shared_ptr<SeenBox> greeting;
    bool greetedWhileHidden = false;
    bool launcherDisabled = false;
    QString title;
    bool pageShown = false;
    bool linkVisited = true;
    bool launcherEnabledAfter = false;
  };

  // Runs the real forms with every HtmlViewer's address replaced, clicks the launcher's link, and
  // returns what the greeting box, the update window and the launcher showed. pageShown decides
  // when the page counts as shown.
  Seen checkForUpdate(const QString& address, std::function<bool(HtmlViewer&)> pageShown) {
    FormReader reader;
    FormData forms = readFormData(reader);
    for (WindowDefinition& window : forms) {
      for (ElementDefinition& element : window.elements) {
        if (auto* viewer = std::get_if<HtmlViewerSettings>(&element.settings))
          viewer->address = fromQString(address);
      }
    }
    Runtime runtime(std::move(forms));
    runtime.loadWindow(kLauncherWindow, false);
    LiveWindow* launcher = runtime.loadedWindow(kLauncherWindow.number);
    activate(launcher);

    Seen seen;
    // The callback runs when the greeting box is seen, and records whether the update window
    // already exists but is still hidden.
    seen.greeting = answerNextBox(QString::fromUtf8("确定"), 100, [&](const SeenBox&) {
      LiveWindow* window = runtime.loadedWindow(kUpdateWindow.number);
      seen.greetedWhileHidden = window && !window->isVisible();
    });
    // Runs when the update window appears. It records the launcher's state and the window title,
    // waits up to 20 seconds for the page, then presses Esc so that the click below can return.
    whenShown(kUpdateWindow.number, [&] {
      LiveWindow* window = runtime.loadedWindow(kUpdateWindow.number);
      seen.launcherDisabled = !launcher->isEnabled();
      seen.title = window->windowTitle();
      auto& viewer = dynamic_cast<HtmlViewer&>(*window->control(update::超文本浏览框1));
      seen.pageShown = QTest::qWaitFor([&] { return pageShown(viewer); }, 20000);
      activate(window);
      // Esc goes to the focused widget or, when nothing has focus, to the update window itself.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
    });
    // The click returns once the update window has been closed.
    auto& link = dynamic_cast<HyperLinker&>(*launcher->control(launcher::超级链接框2));
    QTest::mouseClick(link.widget(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(runtime.loadedWindow(kUpdateWindow.number), nullptr);
    seen.linkVisited = link.isVisited();
    seen.launcherEnabledAfter = launcher->isEnabled();
    // The launcher is destroyed and pending events are processed before returning, so nothing of
    // this runtime lingers into later tests.
    destroyWindow(kLauncherWindow);
    QCoreApplication::processEvents();
    return seen;
  }

  // The greeting must come while the update window is still hidden. The launcher must be disabled
  // while that window is up and enabled again after it closes.
  static void expectTheUsualOpeningAndClosing(const Seen& seen) {
    EXPECT_EQ(seen.greeting->title, QString::fromUtf8("系统提示"));
    EXPECT_EQ(seen.greeting->text, QString::fromUtf8("正在检测中…"));
    EXPECT_TRUE(seen.greetedWhileHidden);
    EXPECT_TRUE(seen.launcherDisabled);
    EXPECT_EQ(seen.title, QString::fromUtf8("检查更新"));
    EXPECT_TRUE(seen.pageShown);
    EXPECT_FALSE(seen.linkVisited);  // the link itself opened nothing
    EXPECT_TRUE(seen.launcherEnabledAfter);
  }
};

TEST_F(UpdateWindowTest, TheLinkGreetsThenShowsThePageAndEscGivesTheLauncherBack) {
  LocalServer server;
  server.page("/update", "<title>更新</title><p>已是最新版本</p>");
  // The page counts as shown once the view's title matches the served page's title.
  expectTheUsualOpeningAndClosing(checkForUpdate(server.url("/update").toString(), [](HtmlViewer& viewer) {
    return viewer.view()->title() == QString::fromUtf8("更新");
  }));
}

TEST_F(UpdateWindowTest, WithoutNetworkItShowsOurPageAndClosesAsUsual) {
  const QString address = unreachableAddress(QStringLiteral("/update"));
  // Here the page counts as shown once the box shows its own page; everything else must go as in
  // the reachable case.
  expectTheUsualOpeningAndClosing(
      checkForUpdate(address, [](HtmlViewer& viewer) { return viewer.showsOwnPage(); }));
}

}  // namespace
}  // namespace guild::test
