// MainWindow as the form data builds it: what shows at opening, every browser box loading, every
// page of every tab control, the status bar's panes and the information texts.
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <set>

#include "app/runtime.h"
#include "config.h"
#include "core/codec.h"
#include "forms/kinds/outlook_bar.h"
#include "forms/kinds/status_bar.h"
#include "forms/kinds/tab.h"
#include "forms/kinds/web/html_viewer.h"
#include "local_server.h"
#include "test_forms.h"
#include "windows/form_data.h"
#include "windows/launcher/launcher_form.h"
#include "windows/main/main_form.h"
#include "windows/main/marquee.h"

namespace guild::test {
namespace {

using namespace mainwindow;

// The program test below treats this as the marquee's caption. It is empty while the welcome box
// is up, and is polled afterwards to time the marquee's first step and check its first text.
Text labelCaption() { return asText(readProperty(kMainWindow.number, 标签14, 8)); }
// Reads property 8 of any MainWindow element as Text. The tests compare its bytes with gbk() of
// the expected string, so every byte must match, not just the decoded characters.
Text content(ElementNumber element) { return asText(readProperty(kMainWindow.number, element, 8)); }

// MainWindow loaded on its own, its welcome box answered.
class MainWindowTest : public GuiTest {
 protected:
  // Order matters. The box paths are filled and MainWindow's definition is copied before forms is
  // moved into the Runtime. The welcome answer is registered before loadWindow because the welcome
  // box appears while the window loads.
  void SetUp() override {
    FormData forms = formsOnLocalPages(m_server, &m_boxPaths);
    // The form data must hold MainWindow: the find_if result is dereferenced without a check.
    m_form = *std::find_if(forms.begin(), forms.end(),
                           [](const WindowDefinition& w) { return w.number == kMainWindow.number; });
    // From here on m_form is a private copy. The tests use it only to walk elements and pages; the
    // live state is read through m_window.
    m_runtime = std::make_unique<Runtime>(std::move(forms));
    m_welcome = answerNextBox(QString::fromUtf8("确定"));
    ASSERT_TRUE(m_runtime->loadWindow(kMainWindow, false));
    m_window = m_runtime->loadedWindow(kMainWindow.number);
  }
  // The window is destroyed only if it is still loaded, because EjectTest ends with it already
  // gone. Pending events are then processed while the Runtime still exists, and only afterwards is
  // it reset.
  void TearDown() override {
    if (m_runtime->loadedWindow(kMainWindow.number)) destroyWindow(kMainWindow);
    QCoreApplication::processEvents();
    m_runtime.reset();
    GuiTest::TearDown();
  }
  // Some elements have no widget; the opening test skips those before calling this.
  QWidget* widget(ElementNumber element) { return m_window->control(element)->widget(); }
  Tab& tab(ElementNumber element) { return dynamic_cast<Tab&>(*m_window->control(element)); }
  // Clicks the centre of the page's tab rectangle, as a user would. A failed ASSERT here only
  // returns from this helper, so the calling test goes on.
  void pick(ElementNumber tabNumber, int page) {
    Tab& t = tab(tabNumber);
    QTest::mouseClick(&t, Qt::LeftButton, {}, t.tabRects()[static_cast<std::size_t>(page)].center());
    ASSERT_EQ(t.currentPage(), page);
  }
  // Picks each page in turn: exactly the children of the picked page show.
  void expectEachPageShowsItsOwnChildren(ElementNumber tabNumber) {
    // For a tab with three pages this makes three picks. After each pick it checks every child of
    // all three pages: the picked page's children must be visible and the rest hidden.
    const ElementDefinition& definition = *m_form.find(tabNumber);
    for (std::size_t picked = 0; picked < definition.pages.size(); ++picked) {
      pick(tabNumber, static_cast<int>(picked));
      for (std::size_t page = 0; page < definition.pages.size(); ++page) {
        for (ElementNumber child : definition.pages[page]) {
          // Children defined as invisible are never shown, whichever page is picked, so they are
          // left out of the check.
          if (!m_form.find(child)->visible) continue;  // the timer
          EXPECT_EQ(widget(child)->isVisible(), page == picked)
              << toQString(m_form.find(child)->name).toStdString() << " with page " << picked << " picked";
        }
      }
    }
  }

  // Picks the pages of the tab controls that hold the element, outermost first.
  void reveal(ElementNumber element) {
    // Scans every element's pages for one that lists the element, then first reveals that holder
    // itself, so outer tabs are picked before inner ones. For an element on page 2 of tab B, which
    // sits on page 0 of tab A, it picks A page 0 and then B page 2. It stops at the first holder
    // found, and does nothing for an element on no page.
    for (const ElementDefinition& holder : m_form.elements) {
      for (std::size_t page = 0; page < holder.pages.size(); ++page) {
        const auto& children = holder.pages[page];
        if (std::find(children.begin(), children.end(), element) == children.end()) continue;
        reveal(holder.number);
        pick(holder.number, static_cast<int>(page));
        return;
      }
    }
  }
  QWidget* editor(ElementNumber element) { return widgetOf(kMainWindow.number, element); }
  bool enabled(ElementNumber element) { return widget(element)->isEnabled(); }
  // The element must be a QAbstractButton; the cast is unchecked.
  void click(ElementNumber button) { static_cast<QAbstractButton*>(widget(button))->click(); }

  // Members are destroyed in reverse order, so the server outlives the Runtime whose browser boxes
  // load from it.
  LocalServer m_server;
  // Filled by formsOnLocalPages with one "/box/<number>" path per browser box.
  QStringList m_boxPaths;
  std::shared_ptr<SeenBox> m_welcome;
  WindowDefinition m_form;
  std::unique_ptr<Runtime> m_runtime;
  LiveWindow* m_window = nullptr;
};

TEST_F(MainWindowTest, OpensOnItsFirstPagesWithEveryBrowserBoxLoading) {
  QStringList shown;
  for (const ElementDefinition& element : m_form.elements) {
    // Skips the window's own element and elements that have no widget, whose visibility cannot be
    // asked.
    if (element.number == kMainWindow.type || !m_window->control(element.number)->widget()) continue;
    if (widget(element.number)->isVisible()) shown.append(toQString(element.name));
  }
  // Both lists are sorted so that the order of m_form.elements does not matter.
  shown.sort();
  QStringList expected{"状态条1", "选择夹1",        "选择夹4", "图片框4", "选择夹5", "标签15",
                       "标签14",  "超文本浏览框10", "分组框2", "标签10",  "编辑框8", "图片框5"};
  expected.sort();
  EXPECT_EQ(shown, expected);
  // The program has ten browser boxes, so exactly ten paths are expected.
  EXPECT_EQ(m_boxPaths.size(), 10);
  // Hidden pages too: every box asks for its page.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Polled for up to 30 s. Every box path must appear among the server's requested paths,
        // including boxes on pages that are not picked. On failure the message lists everything
        // the server saw.
        return std::all_of(m_boxPaths.begin(), m_boxPaths.end(),
                           [&](const QString& path) { return m_server.requested().contains(path); });
      },
      30000))
      << m_server.requested().join(' ').toStdString();
}

// Before each nested tab is checked, the page that holds it is picked on the tabs around it: page
// 0 of 选择夹1 (and of 选择夹4), then pages 2 and 4 of 选择夹1. A child of an unpicked page is hidden,
// which would make every check fail.
TEST_F(MainWindowTest, EachPageOfEachTabShowsExactlyItsControls) {
  expectEachPageShowsItsOwnChildren(选择夹1);
  pick(选择夹1, 0);
  expectEachPageShowsItsOwnChildren(选择夹4);
  pick(选择夹4, 0);
  expectEachPageShowsItsOwnChildren(选择夹5);
  pick(选择夹1, 2);
  expectEachPageShowsItsOwnChildren(选择夹2);
  pick(选择夹1, 4);
  expectEachPageShowsItsOwnChildren(选择夹3);
}

// Every item of every folder of every roll-up menu can be brought into view with the mouse, within
// the part of the menu that the window shows.
TEST_F(MainWindowTest, EveryItemOfEveryRollUpMenuCanBeScrolledIntoView) {
  // The window's own rectangle in its own coordinates. Each test below maps rectangles into this
  // space before comparing.
  const QRect windowArea = m_window->rect();
  const auto inWindow = [&](QWidget* widget, QRect r) {
    return windowArea.contains(QRect(widget->mapTo(m_window, r.topLeft()), r.size()));
  };
  // An item is in view when the window shows its whole height and the start of its text.
  const auto itemInView = [&](QWidget* bar, QRect r) {
    // Intersects the item with the window. A 24-high item whose top is 10 pixels above the
    // window's bottom edge gives a 10-high intersection, so it does not count. An item also needs
    // at least 40 pixels of width inside the window.
    const QRect shown = QRect(bar->mapTo(m_window, r.topLeft()), r.size()) & windowArea;
    return shown.height() == r.height() && shown.width() >= 40;
  };
  int menus = 0;
  for (const ElementDefinition& element : m_form.elements) {
    // Only elements whose settings hold OutlookBarSettings count as roll-up menus.
    const auto* settings = std::get_if<OutlookBarSettings>(&element.settings);
    if (!settings) continue;
    ++menus;
    reveal(element.number);
    auto& bar = dynamic_cast<OutlookBar&>(*m_window->control(element.number));
    for (int folder = 0; folder < static_cast<int>(settings->folders.size()); ++folder) {
      // The folder is opened by clicking its header, and the assert makes sure that folder is the
      // open one before its items are counted.
      QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.headerRect(folder).center());
      ASSERT_EQ(bar.openFolder(), folder);
      const int items = static_cast<int>(settings->folders[static_cast<std::size_t>(folder)].items.size());
      std::set<int> seen;
      // The loop takes at most items+1 looks: one before any press and one after each press of the
      // down button. It ends early once that button is hidden, meaning there is nothing left to
      // scroll.
      for (int presses = 0; presses <= items; ++presses) {
        for (int item = 0; item < items; ++item) {
          // Items with an empty rectangle are skipped.
          if (!bar.itemRect(item).isEmpty() && itemInView(&bar, bar.itemRect(item))) seen.insert(item);
        }
        QToolButton* down = bar.scrollButton(false);
        if (!down->isVisible()) break;
        // The down button must itself lie inside the window, or a user could not press it.
        ASSERT_TRUE(inWindow(down, down->rect())) << toQString(element.name).toStdString();
        QTest::mouseClick(down, Qt::LeftButton);
      }
      // Every item must have been in view at some scroll position; an item that is never fully
      // shown fails here.
      EXPECT_EQ(static_cast<int>(seen.size()), items)
          << toQString(element.name).toStdString() << " folder " << folder;
    }
  }
  // Guards against passing without checking anything when the form holds no roll-up menu.
  EXPECT_GT(menus, 0);
}

TEST_F(MainWindowTest, TheStatusBarPanesEndWhereTheirWidthsSay) {
  auto& bar = dynamic_cast<StatusBar&>(*m_window->control(状态条1));
  // The edges are cumulative right ends: the first pane ends at 150, and the second is 306 − 150 =
  // 156 wide.
  EXPECT_EQ(bar.partEdges(), (std::vector<int>{150, 306, 391, 545, 757, 911}));
}

TEST_F(MainWindowTest, TheInformationTextsAreExactToTheByte) {
  const std::string qq(config::kOwnerQqNumber);
  std::string rule;
  // Builds the rule as 21 copies of one character, shared by the first two expected texts.
  for (int i = 0; i < 21; ++i) rule += "一";
  const struct {
    ElementNumber box;
    std::string utf8;
  } cases[] = {
      {编辑框8,
       rule +
           "\r\n★公会名称：岚+\r\n★公会宣言：时光不老，我们依旧是在一起！\r\n★成立时间：2016下半年\r\n"
           "☆本公会招收男女主播\r\n★联系QQ:" +
           qq + "\r\n" + rule + "\r\nPS：请勿修改以上内容"},
      {编辑框7,
       rule +
           "\r\n★公会名称：岚+\r\n★公会宣言：时光不老，我们依旧是在一起！\r\n★成立时间：2016下半年\r\n"
           "★加入公会好处：会为直播开通音乐网\r\n★墨川QQ:" +
           qq +
           "\r\n★兴趣部落：岚栖汇\r\n"
           "★微信公众号：墨川工作室\r\n★QQ公众号：墨川工作室\r\n" +
           rule + "\r\nPS：请勿修改以上内容"},
      {编辑框5,
       "好处1：可以自动生成马甲/个性签名\r\n好处2：简洁容易\r\n好处3：方便\r\n特点：应有尽有\r\n"
       "PS：不能随意修改本页面，否则后果很严重\r\n墨川QQ:" +
           qq +
           "\r\n兴趣部落：岚栖汇\r\n"
           "微信公众号：墨川工作室\r\nQQ公众号：墨川工作室\r\n"},
      {编辑框6, "版本1.\r\n暂无更新内容\r\n"},
  };
  // Compares raw bytes with the GBK encoding of the UTF-8 literals. Each "\r\n", each full-width
  // mark and the spliced number must match byte for byte.
  for (const auto& c : cases) {
    const Text content = asText(readProperty(kMainWindow.number, c.box, 8));
    EXPECT_EQ(content.bytes(), gbk(c.utf8).bytes()) << toQString(m_form.find(c.box)->name).toStdString();
  }
}

TEST_F(MainWindowTest, WelcomesTheUserAndLocksTheCardThePrefixAndTheRestoreButton) {
  EXPECT_EQ(m_welcome->title, QString::fromUtf8("系统提示"));
  EXPECT_EQ(m_welcome->text,
            QString::fromUtf8("欢迎使用《岚栖公会》客户端.我们的官方QQ群：") +
                QString::fromUtf8(config::kQqGroupNumber.data()) +
                QString::fromUtf8("，还有我们公会从2016.5.20日起大量招收主播.联系QQ:") +
                QString::fromUtf8(config::kOwnerQqNumber.data()) +
                QString::fromUtf8(".岚栖公会.给你一个家！       如果你有梦想想成为一名主播.来的这里就对了"));
  EXPECT_EQ(m_welcome->buttons, QStringList{QString::fromUtf8("确定")});
  // After the welcome box, 编辑框8, 按钮4 and 编辑框1 start disabled, while the two introduction boxes
  // stay editable.
  EXPECT_FALSE(enabled(编辑框8));
  EXPECT_FALSE(enabled(按钮4));
  EXPECT_FALSE(enabled(编辑框1));
  EXPECT_TRUE(enabled(编辑框7));
  EXPECT_TRUE(enabled(编辑框5));
  // The prefix includes three trailing spaces, and they must be kept.
  EXPECT_EQ(content(编辑框1), gbk("[岚+]Lan +   "));
}

// Suffixes as a user types them, and the nickname that each gives.
TEST_F(MainWindowTest, NicknamesJoinThePrefixAndTheSuffixExactlyAsTyped) {
  const QString prefix = QString::fromUtf8("[岚+]Lan +   ");
  // 300 copies of one character, to show the suffix is not truncated.
  const QString longSuffix = QString(300, QChar(0x58A8));  // 墨 300 times
  // Emoji and a character beyond the basic plane: no GBK code, kept as GB18030 bytes.
  const QString rare = QString::fromUtf8("主播😀𠀀");
  // Four suffixes: an ordinary word, a single blank, a long run and characters outside GBK.
  for (const QString& suffix : {QString::fromUtf8("主播"), QStringLiteral(" "), longSuffix, rare}) {
    SCOPED_TRACE(suffix.left(8).toStdString());
    static_cast<QLineEdit*>(editor(编辑框2))->setText(suffix);
    bool labelStillUnchanged = false;
    // Taken before the click, so the callback can tell whether 标签3 changed while the success box
    // was still open.
    const Text before = asText(readProperty(kMainWindow.number, 标签3, 8));
    auto box = answerNextBox(QString::fromUtf8("确定"), 0, [&](const SeenBox&) {
      labelStillUnchanged = asText(readProperty(kMainWindow.number, 标签3, 8)) == before;
    });
    click(按钮1);
    EXPECT_EQ(box->text, QString::fromUtf8("马甲快速生成成功！"));
    EXPECT_EQ(box->title, QString::fromUtf8("系统提示"));
    EXPECT_TRUE(labelStillUnchanged);  // written only after the box is closed
    // Expects the GBK prefix followed directly by fromQString's bytes for the suffix, with no
    // trimming. For the rare suffix those are the GB18030 bytes.
    EXPECT_EQ(content(编辑框3).bytes(), concatTexts(gbk(prefix.toStdString()), fromQString(suffix)).bytes());
    // The shown text must give back prefix plus suffix exactly, so the bytes written round-trip
    // through the editor.
    EXPECT_EQ(static_cast<QLineEdit*>(editor(编辑框3))->text(), prefix + suffix);
    EXPECT_EQ(asText(readProperty(kMainWindow.number, 标签3, 8)), gbk("已生成，复制下面内容"));
  }
}

TEST_F(MainWindowTest, AOneMegabytePasteArrivesWholeInTheNickname) {
  // 512 × 1024 characters at two GBK bytes each make 1,048,576 bytes.
  const QString suffix(512 * 1024, QChar(0x5C9A));  // 岚: 1 MiB in GBK
  QApplication::clipboard()->setText(suffix);
  // The window is activated and page 2 of 选择夹1 is picked so that the keyboard paste reaches 编辑框2.
  activate(m_window);
  pick(选择夹1, 2);
  editor(编辑框2)->setFocus();
  QTest::keyClick(editor(编辑框2), Qt::Key_V, Qt::ControlModifier);
  // Asserts the paste arrived whole before generating, so a short nickname cannot be blamed on the
  // paste itself.
  ASSERT_EQ(textLength(content(编辑框2)), 1024 * 1024);
  answerNextBox(QString::fromUtf8("确定"));
  click(按钮1);
  EXPECT_EQ(content(编辑框3).bytes(), concatTexts(gbk("[岚+]Lan +   "), fromQString(suffix)).bytes());
}

TEST_F(MainWindowTest, AnEmptySuffixIsRefusedAndChangesNothing) {
  // Seeds the result box with a mark, so the test can see that the refusal leaves it untouched.
  static_cast<QLineEdit*>(editor(编辑框3))->setText(QStringLiteral("typed by hand"));
  auto box = answerNextBox(QString::fromUtf8("确定"));
  click(按钮1);
  EXPECT_EQ(box->text, QString::fromUtf8("请在后缀中输入要改马甲的名称，谢谢"));
  EXPECT_EQ(box->title, QString::fromUtf8("系统提示"));
  EXPECT_EQ(content(编辑框3), gbk("typed by hand"));
  EXPECT_EQ(content(编辑框1), gbk("[岚+]Lan +   "));
  EXPECT_EQ(asText(readProperty(kMainWindow.number, 标签3, 8)), gbk("未生成"));
}

TEST_F(MainWindowTest, TheSignatureButtonWritesTheMottoAndSaysSoEachTime) {
  // Two rounds: each click shows the box again and writes the same motto.
  for (int i = 0; i < 2; ++i) {
    auto box = answerNextBox(QString::fromUtf8("确定"));
    click(按钮2);
    EXPECT_EQ(box->text, QString::fromUtf8("成功"));
    EXPECT_EQ(content(编辑框4), gbk("时光不老，我们依旧是在一起！"));
  }
}

// Typing "a" and then deleting it brings back the original text, yet restore stays enabled. So
// enabling follows the edit itself, not a difference in content.
TEST_F(MainWindowTest, EditingTheIntroductionEnablesRestoreWhichWarnsAndLocksTheBox) {
  pick(选择夹5, 2);
  activate(m_window);
  editor(编辑框7)->setFocus();
  QTest::keyClick(editor(编辑框7), Qt::Key_A);
  EXPECT_TRUE(enabled(按钮4));
  QTest::keyClick(editor(编辑框7), Qt::Key_Backspace);
  EXPECT_TRUE(enabled(按钮4));
  // Two rounds. During the first warning the box is still enabled; by the second, the first round
  // has already locked it.
  for (int i = 0; i < 2; ++i) {
    bool lockedDuringBox = true;
    auto box =
        answerNextBox(QString::fromUtf8("确定"), 0,
                      // The message box blocks the whole window: the edit box's own state tells.
                      [&](const SeenBox&) { lockedDuringBox = !widget(编辑框7)->isEnabledTo(m_window); });
    click(按钮4);
    EXPECT_EQ(box->text, QString::fromUtf8("系统遭到破坏.无法还原"));
    EXPECT_EQ(box->title, QString::fromUtf8("警告"));
    EXPECT_EQ(content(编辑框7), restoreText(config::kOwnerQqNumber));
    EXPECT_EQ(lockedDuringBox, i > 0);  // locked once the first warning has been closed
    EXPECT_FALSE(enabled(编辑框7));
    EXPECT_TRUE(enabled(按钮4));
  }
}

// Typing, pasting or deleting in the software introduction: two untitled boxes, then the window
// goes without the exit question.
class EjectTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

// The parameter picks a single kind of edit per instance; only one of the three branches runs.
TEST_P(EjectTest, AnyEditOfTheSoftwareIntroductionEjectsTheUser) {
  pick(选择夹1, 4);
  pick(选择夹3, 2);
  activate(m_window);
  QWidget* box = editor(编辑框5);
  box->setFocus();
  // Both answers are registered before the edit, since the edit brings the two boxes up one after
  // the other.
  auto boxes = answerBoxes({QString::fromUtf8("确定"), QString::fromUtf8("确定")});
  const std::string edit = GetParam();
  if (edit == "type") QTest::keyClick(box, Qt::Key_X);
  if (edit == "paste") {
    QApplication::clipboard()->setText(QString::fromUtf8("粘贴的文字"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  if (edit == "delete") QTest::keyClick(box, Qt::Key_Delete);
  // Stops the test if fewer than two boxes came, since the indexing below would go out of range.
  ASSERT_EQ(boxes->size(), 2u);
  EXPECT_EQ((*boxes)[0].text, QString::fromUtf8("请勿修改本软件内容"));
  EXPECT_EQ((*boxes)[0].title, QString::fromUtf8("信息："));
  EXPECT_EQ((*boxes)[1].text, QString::fromUtf8("软件无法正常运行，你已被强行退出本页"));
  EXPECT_EQ((*boxes)[1].title, QString::fromUtf8("信息："));
  // The window must be unloaded within 2 s of the second box.
  EXPECT_TRUE(QTest::qWaitFor([] { return !Runtime::current().loadedWindow(kMainWindow.number); }, 2000));
  // Waits a little so that a question shown after unloading has time to appear before the check.
  QTest::qWait(100);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no exit question
}

INSTANTIATE_TEST_SUITE_P(Edits, EjectTest, ::testing::Values("type", "paste", "delete"));

TEST_F(MainWindowTest, BothNewsButtonsHandTheNewsListToTheDesktop) {
  RecordingOpener opener;
  const QString expected = QStringLiteral("[%1]\n").arg(QString::fromUtf8(config::kNewsListUrl.data()));
  // Each button is on a page that must be picked first: page 2 of 选择夹4, then page 3 of 选择夹1.
  pick(选择夹4, 2);
  click(按钮6);
  // The expected form is one bracketed argument and a newline. take() is called after each click,
  // so the second check sees only the second button's hand-over.
  EXPECT_EQ(opener.take(), expected);
  pick(选择夹1, 3);
  click(按钮5);
  EXPECT_EQ(opener.take(), expected);
}

TEST_F(MainWindowTest, TheContactButtonAndTheStatusBarShowTheirNotices) {
  auto contact = answerNextBox(QString::fromUtf8("确定"));
  click(按钮3);
  EXPECT_EQ(contact->text,
            QString::fromUtf8("请联系墨川QQ:") + QString::fromUtf8(config::kOwnerQqNumber.data()));
  EXPECT_EQ(contact->title, QString::fromUtf8("系统提示"));
  // On a pane and on the empty part after the last one.
  for (int x : {350, 950}) {
    auto rights = answerNextBox(QString::fromUtf8("确定"));
    QTest::mouseClick(widget(状态条1), Qt::LeftButton, {}, QPoint(x, 8));
    EXPECT_EQ(rights->text, QString::fromUtf8(config::kRightsNotice.data())) << x;
    EXPECT_EQ(rights->title, QString::fromUtf8("系统提示"));
  }
}

// The whole program: launcher, enter, MainWindow's welcome, the marquee, the exit question.
class MainWindowProgramTest : public GuiTest {
 protected:
  // programEntry takes a plain function pointer, so this cannot capture anything. The server
  // reaches it through the static pointer, which each test sets before programEntry and clears
  // afterwards.
  static FormData programForms(FormReader&) { return formsOnLocalPages(*server); }
  static inline LocalServer* server = nullptr;
};

TEST_F(MainWindowProgramTest, WelcomeFirstThenTheMarqueeAndTheExitQuestionDecides) {
  LocalServer pages;
  server = &pages;
  // When the launcher shows, its 按钮1 is clicked, which leads on to MainWindow and its welcome box.
  whenShown(kLauncherWindow.number, [] {
    static_cast<QAbstractButton*>(widgetOf(kLauncherWindow.number, launcher::按钮1))->click();
  });
  bool hiddenDuringWelcome = false;
  bool emptyDuringWelcome = false;
  QElapsedTimer sinceWelcome;
  answerNextBox(QString::fromUtf8("确定"), 1000, [&](const SeenBox&) {
    LiveWindow* window = Runtime::current().loadedWindow(kMainWindow.number);
    // During the welcome box, MainWindow must already be loaded but not yet visible.
    hiddenDuringWelcome = window && !window->isVisible();
    emptyDuringWelcome = labelCaption().isEmpty();
    // The clock starts when the welcome box is seen, so firstStepAfter is measured from then.
    sinceWelcome.start();
  });
  qint64 firstStepAfter = -1;
  Text firstCaption;
  std::shared_ptr<SeenBox> no;
  bool movedUnderQuestion = false;
  bool stillOpenAfterNo = false;
  std::shared_ptr<SeenBox> yes;
  whenShown(kMainWindow.number, [&] {
    LiveWindow* window = Runtime::current().loadedWindow(kMainWindow.number);
    // Waits up to 3 s for a caption. If none comes it returns early, leaving firstStepAfter at −1
    // and no/yes null, so the checks after programEntry fail.
    if (!QTest::qWaitFor([] { return !labelCaption().isEmpty(); }, 3000)) return;
    firstStepAfter = sinceWelcome.elapsed();
    firstCaption = labelCaption();
    // Esc asks; the marquee goes on under the question; No keeps the window.
    const Text atQuestion = labelCaption();
    no = answerNextBox(QString::fromUtf8("否"), 1000,
                       [&](const SeenBox&) { movedUnderQuestion = !(labelCaption() == atQuestion); });
    activate(window);
    QTest::keyClick(window, Qt::Key_Escape);
    stillOpenAfterNo = Runtime::current().loadedWindow(kMainWindow.number) != nullptr;
    // The close box asks the same; Yes ends the program through the launcher.
    yes = answerNextBox(QString::fromUtf8("是"));
    // Closing asks the same question; answering Yes ends the program, and programEntry returns.
    window->close();
  });
  // programEntry runs the whole program, so all the whenShown callbacks above run inside this
  // call. Their results are only checked once it returns.
  EXPECT_EQ(programEntry(&programForms, kLauncherWindow, &releaseMarqueeText), 0);
  // Cleared because pages goes out of scope at the end of this test.
  server = nullptr;
  EXPECT_TRUE(hiddenDuringWelcome);
  EXPECT_TRUE(emptyDuringWelcome);
  // The first step comes one period after the welcome box is closed.
  EXPECT_GE(firstStepAfter, 400);
  EXPECT_LT(firstStepAfter, 2000);
  EXPECT_EQ(
      firstCaption.bytes(),
      concatTexts(gbk("《岚栖公会招募啦！招男女主播 QQ:"), gbk(config::kOwnerQqNumber), gbk("》")).bytes());
  // no and yes are null if the MainWindow callback returned early.
  ASSERT_TRUE(no && yes);
  EXPECT_EQ(no->text, QString::fromUtf8("是否退出"));
  EXPECT_EQ(no->title, QString::fromUtf8("系统提示"));
  EXPECT_TRUE(movedUnderQuestion);
  EXPECT_TRUE(stillOpenAfterNo);
  EXPECT_EQ(yes->text, QString::fromUtf8("是否退出"));
  // The exit routine must have released marqueeText by the time programEntry returns.
  EXPECT_TRUE(marqueeText.isAbsent());  // released by the exit routine
}
// Every renderer killed while MainWindow is open: the program goes on, each box shows our page,
// and the program still ends with 0.
TEST_F(MainWindowProgramTest, KillingEveryRendererLeavesTheProgramRunningWithOurPages) {
  LocalServer pages;
  server = &pages;
  whenShown(kLauncherWindow.number, [] {
    static_cast<QAbstractButton*>(widgetOf(kLauncherWindow.number, launcher::按钮1))->click();
  });
  answerNextBox(QString::fromUtf8("确定"));
  bool allOwnPages = false;
  bool ownPagesWithoutRenderers = false;
  bool stillAnswering = false;
  whenShown(kMainWindow.number, [&] {
    LiveWindow* window = Runtime::current().loadedWindow(kMainWindow.number);
    std::vector<HtmlViewer*> boxes;
    for (HtmlViewer* box : window->findChildren<HtmlViewer*>()) boxes.push_back(box);
    std::set<qint64> renderers;
    // Polls up to 30 s until every box reports a render process, that is, no pid is 0. Renderers
    // is a set, so a process shared by several boxes is killed only once.
    const bool started = QTest::qWaitFor(
        [&] {
          renderers.clear();
          for (HtmlViewer* box : boxes) renderers.insert(box->view()->page()->renderProcessPid());
          return !renderers.contains(0);
        },
        30000);
    // Gives up unless all ten boxes started. The flags then stay false, and the test fails.
    if (!started || boxes.size() != 10) return;
    // SIGKILL cannot be caught, so each renderer ends at once without cleaning up.
    for (qint64 pid : renderers) ::kill(static_cast<pid_t>(pid), SIGKILL);
    allOwnPages = QTest::qWaitFor(
        [&] {
          // Each box must switch to its own page within 30 s after its renderer dies.
          return std::all_of(boxes.begin(), boxes.end(), [](HtmlViewer* box) { return box->showsOwnPage(); });
        },
        30000);
    // Our own pages hold no renderer.
    ownPagesWithoutRenderers = std::all_of(boxes.begin(), boxes.end(), [](HtmlViewer* box) {
      return box->view()->page()->renderProcessPid() == 0;
    });
    auto notice = answerNextBox(QString::fromUtf8("确定"));
    static_cast<QAbstractButton*>(window->control(按钮3)->widget())->click();
    // A notice box after the kills shows the window still handles clicks. The Yes answer is
    // registered before close so the program can end with 0.
    stillAnswering = notice->seen;
    answerNextBox(QString::fromUtf8("是"));
    window->close();
  });
  EXPECT_EQ(programEntry(&programForms, kLauncherWindow, &releaseMarqueeText), 0);
  server = nullptr;
  EXPECT_TRUE(allOwnPages);
  EXPECT_TRUE(ownPagesWithoutRenderers);
  EXPECT_TRUE(stillAnswering);
}

}  // namespace
}  // namespace guild::test
