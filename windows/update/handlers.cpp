#include "windows/update/handlers.h"

#include "app/services.h"
#include "core/codec.h"

namespace guild::update {

HandlerResult greeting(EventArgs) {
  // Shown before the window itself, every time it opens; the page loads meanwhile.
  messageBox(gbk("正在检测中…"), kOkBox, gbk("系统提示"));
  return std::nullopt;
}

}  // namespace guild::update
