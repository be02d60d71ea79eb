#include "app/fatal.h"

#include <QMessageBox>
#include <QPushButton>
#include <cstdlib>
#include <string>

#include "app/codec.h"

namespace guild {
namespace {

FatalEnd g_fatalEnd = nullptr;
constexpr int kFatalExitCode = -1;

}  // namespace

Text fatalErrorText(std::optional<std::int32_t> code, const Text& message) {
  Text text = gbk("运行时出错!\r\n\r\n");
  if (code) text = concatTexts(text, gbk("错误代码："), Text(std::to_string(*code)), Text("\r\n\r\n"));
  if (!message.isEmpty()) text = concatTexts(text, gbk("错误信息："), message, Text("\r\n"));
  return text;
}

void setFatalEnd(FatalEnd end) { g_fatalEnd = end; }

void fatalError(const Text& message, std::optional<std::int32_t> code) {
  QMessageBox box(QMessageBox::Critical, toQString(gbk("错误")),
                  toDisplayString(fatalErrorText(code, message)), QMessageBox::Ok);
  box.button(QMessageBox::Ok)->setText(toQString(gbk("确定")));
  box.exec();
  if (g_fatalEnd) g_fatalEnd();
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
