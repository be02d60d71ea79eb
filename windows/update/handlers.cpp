#include "windows/update/handlers.h"

#include "core/codec.h"
#include "app/runtime.h"

namespace guild::update {

HandlerResult greeting(EventArgs) {
  // Shown before the window itself, every time it opens; the page loads meanwhile.
  messageBox(gbk("正在检测中…"), 0, gbk("系统提示"));
  return std::nullopt;
}

}  // namespace guild::update
