#include "windows/launcher/handlers.h"

#include "app/services.h"
#include "config.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "windows/launcher/launcher_elements.h"
#include "windows/main/main_elements.h"
#include "windows/update/update_elements.h"

namespace guild::launcher {

HandlerResult enter(EventArgs) {
  // Waits here, in MainWindow's modal loop, until MainWindow is gone; then the launcher goes too.
  loadWindow(kMainWindow, true);
  destroyWindow(kLauncherWindow);
  return std::nullopt;
}

HandlerResult recruitingNotice(EventArgs) {
  writeProperty(kLauncherWindow.number, 标签2, LabelSettings::kCaption, -1, gbk("招收男女主播"));
  return std::nullopt;
}

HandlerResult channelNotice(EventArgs) {
  const Text notice = concatTexts(gbk("YY频道ID:"), gbk(config::kChannelId));
  writeProperty(kLauncherWindow.number, 标签2, LabelSettings::kCaption, -1, notice);
  return std::nullopt;
}

HandlerResult updateCheck(EventArgs) {
  // Returns when the update window has been closed; the link's own click then opens nothing.
  loadWindow(kUpdateWindow, true);
  return std::nullopt;
}

HandlerResult contactPage(EventArgs) {
  openAddress(gbk(config::kOwnerContactUrl));
  return std::nullopt;
}

}  // namespace guild::launcher
