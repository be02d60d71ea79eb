#include "app/fatal.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "core/codec.h"

namespace guild {
namespace {

FatalHook g_blocked = nullptr;
FatalHook g_end = nullptr;
constexpr int kFatalExitCode = -1;

}  // namespace

Text fatalErrorText(std::optional<std::int32_t> code, const Text& message) {
  Text text = gbk("运行时出错!\r\n\r\n");
  if (code) text = concatTexts(text, gbk("错误代码："), Text(std::to_string(*code)), Text("\r\n\r\n"));
  if (!message.isEmpty()) text = concatTexts(text, gbk("错误信息："), message, Text("\r\n"));
  return text;
}

void setFatalHooks(FatalHook blocked, FatalHook end) {
  g_blocked = blocked;
  g_end = end;
}

void fatalError(const Text& message, std::optional<std::int32_t> code) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("错误"),
                  toDisplayString(fatalErrorText(code, message)), QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
  box.setWindowModality(Qt::ApplicationModal);
  if (g_blocked) g_blocked();
  // Not exec(): once the program has been told to end, every event loop started returns at once,
  // and this box must still be read.
  box.show();
  while (box.isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (g_end) g_end();
  std::exit(kFatalExitCode);
}

void installAllocationFailureBox() {
  setAllocationFailureHandler([](std::size_t bytes) {
    // The request that failed was a large one; the box's own few bytes still fit.
    const std::string message = "分配 " + std::to_string(bytes) + " 字节内存失败!";
    fatalError(gbk(message));
  });
}

}  // namespace guild
