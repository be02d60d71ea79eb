// MainWindow as the form data builds it: what shows at opening, every browser box loading, every
// page of every tab control, the status bar's panes and the information texts.
#include <QTest>

#include "app/codec.h"
#include "app/runtime.h"
#include "config.h"
#include "forms/kinds/status_bar.h"
#include "forms/kinds/tab.h"
#include "local_server.h"
#include "test_forms.h"
#include "windows/forms.h"
#include "windows/main/main_form.h"

namespace guild::test {
namespace {

using namespace mainwindow;

class MainWindowTest : public GuiTest {
 protected:
  void SetUp() override {
    FormReader reader;
    FormData forms = readFormData(reader);
    // Each browser box gets a page of the local server in place of its configured address.
    for (WindowDefinition& window : forms) {
      if (window.number != kMainWindow.number) continue;
      for (ElementDefinition& element : window.elements) {
        if (auto* viewer = std::get_if<HtmlViewerSettings>(&element.settings)) {
          const QString path = QStringLiteral("/box/%1").arg(element.number);
          m_server.page(path, "<title>box</title>");
          m_boxPaths.append(path);
          viewer->address = fromQString(m_server.url(path).toString());
        }
      }
      m_form = window;
    }
    m_runtime = std::make_unique<Runtime>(std::move(forms));
    ASSERT_TRUE(m_runtime->loadWindow(kMainWindow, false));
    m_window = m_runtime->loadedWindow(kMainWindow.number);
  }
  void TearDown() override {
    destroyWindow(kMainWindow);
    QCoreApplication::processEvents();
    m_runtime.reset();
    GuiTest::TearDown();
  }
  QWidget* widget(ElementNumber element) { return m_window->control(element)->widget(); }
  Tab& tab(ElementNumber element) { return dynamic_cast<Tab&>(*m_window->control(element)); }
  void pick(ElementNumber tabNumber, int page) {
    Tab& t = tab(tabNumber);
    QTest::mouseClick(&t, Qt::LeftButton, {}, t.tabRects()[static_cast<std::size_t>(page)].center());
    ASSERT_EQ(t.currentPage(), page);
  }
  // Picks each page in turn: exactly the children of the picked page show.
  void expectEachPageShowsItsOwnChildren(ElementNumber tabNumber) {
    const ElementDefinition& definition = *m_form.find(tabNumber);
    for (std::size_t picked = 0; picked < definition.pages.size(); ++picked) {
      pick(tabNumber, static_cast<int>(picked));
      for (std::size_t page = 0; page < definition.pages.size(); ++page) {
        for (ElementNumber child : definition.pages[page]) {
          if (!m_form.find(child)->visible) continue;  // the timer
          EXPECT_EQ(widget(child)->isVisible(), page == picked)
              << toQString(m_form.find(child)->name).toStdString() << " with page " << picked << " picked";
        }
      }
    }
  }

  LocalServer m_server;
  QStringList m_boxPaths;
  WindowDefinition m_form;
  std::unique_ptr<Runtime> m_runtime;
  LiveWindow* m_window = nullptr;
};

TEST_F(MainWindowTest, OpensOnItsFirstPagesWithEveryBrowserBoxLoading) {
  QStringList shown;
  for (const ElementDefinition& element : m_form.elements) {
    if (element.number == kMainWindow.type || !m_window->control(element.number)->widget()) continue;
    if (widget(element.number)->isVisible()) shown.append(toQString(element.name));
  }
  shown.sort();
  QStringList expected{"状态条1", "选择夹1",        "选择夹4", "图片框4", "选择夹5", "标签15",
                       "标签14",  "超文本浏览框10", "分组框2", "标签10",  "编辑框8", "图片框5"};
  expected.sort();
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(m_boxPaths.size(), 10);
  // Hidden pages too: every box asks for its page.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return std::all_of(m_boxPaths.begin(), m_boxPaths.end(),
                           [&](const QString& path) { return m_server.requested().contains(path); });
      },
      30000))
      << m_server.requested().join(' ').toStdString();
}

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

TEST_F(MainWindowTest, TheStatusBarPanesEndWhereTheirWidthsSay) {
  auto& bar = dynamic_cast<StatusBar&>(*m_window->control(状态条1));
  EXPECT_EQ(bar.partEdges(), (std::vector<int>{150, 306, 391, 545, 757, 911}));
}

TEST_F(MainWindowTest, TheInformationTextsAreExactToTheByte) {
  const std::string qq(config::kOwnerQqNumber);
  std::string rule;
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
  for (const auto& c : cases) {
    const Text content = asText(readProperty(kMainWindow.number, c.box, 8));
    EXPECT_EQ(content.bytes(), gbk(c.utf8).bytes()) << toQString(m_form.find(c.box)->name).toStdString();
  }
}

}  // namespace
}  // namespace guild::test
