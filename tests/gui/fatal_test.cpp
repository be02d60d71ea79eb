// The fatal error box: its text, and the end with -1 and no exit routine.
#include "app/fatal.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include "app/runtime.h"
#include "box_answer.h"
#include "core/codec.h"
#include "test_forms.h"

namespace guild::test {
namespace {

TEST(FatalErrorText, HasTheOptionalCodeAndMessageLines) {
  EXPECT_EQ(fatalErrorText(std::nullopt, Text()), gbk("运行时出错!\r\n\r\n"));
  EXPECT_EQ(fatalErrorText(12, Text()), gbk("运行时出错!\r\n\r\n错误代码：12\r\n\r\n"));
  EXPECT_EQ(fatalErrorText(std::nullopt, gbk("载入启动窗口失败")),
            gbk("运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"));
  EXPECT_EQ(fatalErrorText(-3, gbk("坏")), gbk("运行时出错!\r\n\r\n错误代码：-3\r\n\r\n错误信息：坏\r\n"));
}

constexpr WindowRef kWindow{1, 11};
// The exit code -1 as the parent sees it: all of it on Windows, its low byte elsewhere.
#ifdef _WIN32
constexpr int kMinusOne = -1;
#else
constexpr int kMinusOne = 255;
#endif

// Were an exit routine run on the fatal path, the process would end with 7 instead of -1.
void exitRoutineMustNotRun() { _exit(7); }

// Presses OK on the fatal box after printing what it says on one line.
void answerFatalBox() {
  answerNextBox(QString::fromUtf8("确定"), 0, [](const SeenBox& box) {
    QString text = box.text;
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    std::fprintf(stderr, "BOX[%s] %s\n", box.title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stderr);
  });
}

FormData brokenForms(FormReader&) {
  FormData forms{testWindow(kWindow, {button(5, "甲"), button(5, "乙")})};
  return forms;
}

FormData soundForms(FormReader&) { return {testWindow(kWindow, {})}; }

struct FatalCase {
  const char* name;
  friend void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }
  std::function<void()> statement;
  const char* expected;
};

class FatalTest : public GuiTest {};
class FatalPath : public GuiTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(FatalPath, ShowsTheBoxAndEndsWithMinusOne) {
  EXPECT_EXIT(
      {
        answerFatalBox();
        GetParam().statement();
      },
      ::testing::ExitedWithCode(kMinusOne), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FatalPath,
    ::testing::Values(
        FatalCase{"destroyWindowNotLoaded",
                  [] {
                    Runtime runtime({testWindow(kWindow, {})});
                    runtime.registerExitRoutine(&exitRoutineMustNotRun);
                    destroyWindow(kWindow);
                  },
                  "BOX\\[错误\\] 运行时出错!\\|\\|错误信息：指定窗口或窗口组件不存在或尚未载入\\|"},
        FatalCase{"propertyOfWindowNotLoaded",
                  [] {
                    Runtime runtime({testWindow(kWindow, {})});
                    runtime.registerExitRoutine(&exitRoutineMustNotRun);
                    readProperty(kWindow.number, 5, 8);
                  },
                  "错误信息：未载入欲访问窗口组件所在的窗口"},
        FatalCase{"settingOfElementMissing",
                  [] {
                    Runtime runtime({testWindow(kWindow, {})});
                    runtime.loadWindow(kWindow, false);
                    writeProperty(kWindow.number, 4242, 8, -1, Text("x"));
                  },
                  "错误信息：指定窗口尚未载入"},
        FatalCase{"brokenFormData", [] { programEntry(&brokenForms, kWindow, &exitRoutineMustNotRun); },
                  "错误信息：载入窗口模板数据段出错!"},
        FatalCase{"startWindowMissing",
                  [] {
                    programEntry(&soundForms, WindowRef{9, 99}, &exitRoutineMustNotRun);
                  },
                  "错误信息：载入启动窗口失败"},
        // The box waits for its answer even after the program was told to end.
        FatalCase{"whileTheProgramEnds",
                  [] {
                    QCoreApplication::exit(0);
                    fatalError(gbk("坏"));
                  },
                  "BOX\\[错误\\] 运行时出错!\\|\\|错误信息：坏"},
        FatalCase{"allocationFails",
                  [] {
                    installAllocationFailureBox();
                    TextAllocator<char>().allocate(std::size_t{1} << 62);
                  },
                  "错误信息：分配 4611686018427387904 字节内存失败!"}),
    [](const auto& info) { return std::string(info.param.name); });

int fatalTicks = 0;
int otherTicks = 0;
int otherTicksAtFatal = 0;
HandlerResult tickIntoFatal(EventArgs) {
  if (++fatalTicks > 1) return std::nullopt;
  otherTicksAtFatal = otherTicks;
  fatalError(gbk("甲"));
}
HandlerResult countTick(EventArgs) {
  ++otherTicks;
  return std::nullopt;
}

void runIntoFatalFromATimer() {
  ElementDefinition fatalTimer{
      .number = 301, .events = {{0, &tickIntoFatal}}, .settings = TimerSettings{.period = 50}};
  ElementDefinition otherTimer{
      .number = 302, .events = {{0, &countTick}}, .settings = TimerSettings{.period = 10}};
  Runtime runtime({testWindow(kWindow, {fatalTimer, otherTimer})});
  runtime.loadWindow(kWindow, false);
  LiveWindow* window = runtime.loadedWindow(kWindow.number);
  answerNextBox(QString::fromUtf8("确定"), 300, [window](const SeenBox&) {
    std::fprintf(stderr, "under the box: handlers run %d, timer handlers %d, window enabled %d\n", fatalTicks,
                 otherTicks - otherTicksAtFatal, window->isEnabled());
    std::fflush(stderr);
  });
  QTest::qWait(5000);
}

// Under the fatal box the program is ending: its windows are disabled, and timers that keep
// ticking reach no handler, so nothing can follow the box with a second one.
TEST_F(FatalTest, NoHandlerRunsWhileTheBoxIsOpen) {
  EXPECT_EXIT(runIntoFatalFromATimer(), ::testing::ExitedWithCode(kMinusOne),
              "under the box: handlers run 1, timer handlers 0, window enabled 0");
}

}  // namespace
}  // namespace guild::test
