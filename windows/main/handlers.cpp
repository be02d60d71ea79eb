#include "windows/main/handlers.h"

#include "app/services.h"
#include "config.h"
#include "core/codec.h"
#include "core/numbers.h"
#include "windows/main/main_elements.h"
#include "windows/main/marquee.h"

namespace guild::mainwindow {
namespace {

constexpr std::int32_t kMarqueePeriodMs = 450;

void write(ElementNumber element, std::int32_t property, const PropertyValue& value) {
  writeProperty(kMainWindow.number, element, property, -1, value);
}

Text content(ElementNumber element) {
  return asText(readProperty(kMainWindow.number, element, EditBoxSettings::kContent));
}

const Text& systemTitle() {
  static const Text title = gbk("系统提示");
  return title;
}

}  // namespace

HandlerResult created(EventArgs) {
  write(编辑框8, kDisabled, 1);
  write(按钮4, kDisabled, 1);
  // Shown before the window itself; the marquee only starts once it has been answered.
  messageBox(
      concatTexts(gbk("欢迎使用《岚栖公会》客户端.我们的官方QQ群："), gbk(config::kQqGroupNumber),
                  gbk("，还有我们公会从2016.5.20日起大量招收主播.联系QQ:"), gbk(config::kOwnerQqNumber),
                  gbk(".岚栖公会.给你一个家！       如果你有梦想想成为一名主播.来的这里就对了")),
      kOkBox, systemTitle());
  write(编辑框1, kDisabled, 1);
  write(时钟1, TimerSettings::kPeriod, kMarqueePeriodMs);
  releaseText(marqueeText);
  marqueeText = announcement(config::kOwnerQqNumber);
  marqueeOffset = 2;
  return std::nullopt;
}

HandlerResult marqueeStep(EventArgs) {
  Text caption = nextMarqueeCaption();
  write(标签14, LabelSettings::kCaption, caption);
  releaseText(caption);
  return std::nullopt;
}

HandlerResult exitQuestion(EventArgs) {
  // The close itself is always refused; Yes ends the window through a deferred destroy.
  if (messageBox(gbk("是否退出"), kYesNoBox, systemTitle()) == kAnsweredYes) destroyWindow(kMainWindow);
  return 0;
}

HandlerResult nicknameGeneration(EventArgs) {
  if (textLength(content(编辑框2)) == 0) {
    messageBox(gbk("请在后缀中输入要改马甲的名称，谢谢"), kOkBox, systemTitle());
    return std::nullopt;
  }
  write(编辑框1, EditBoxSettings::kContent, gbk("[岚+]Lan +   "));
  // The suffix goes in exactly as typed: spaces, length and characters untouched.
  write(编辑框3, EditBoxSettings::kContent, concatTexts(content(编辑框1), content(编辑框2)));
  messageBox(gbk("马甲快速生成成功！"), kOkBox, systemTitle());
  write(标签3, LabelSettings::kCaption, gbk("已生成，复制下面内容"));
  return std::nullopt;
}

HandlerResult signatureGeneration(EventArgs) {
  write(编辑框4, EditBoxSettings::kContent, gbk("时光不老，我们依旧是在一起！"));
  messageBox(gbk("成功"), kOkBox, systemTitle());
  return std::nullopt;
}

HandlerResult enableRestore(EventArgs) {
  write(按钮4, kDisabled, 0);
  return std::nullopt;
}

HandlerResult restore(EventArgs) {
  write(编辑框7, EditBoxSettings::kContent, restoreText(config::kOwnerQqNumber));
  messageBox(gbk("系统遭到破坏.无法还原"), kOkBox, gbk("警告"));
  write(编辑框7, kDisabled, 1);
  return std::nullopt;
}

HandlerResult eject(EventArgs) {
  write(编辑框5, kDisabled, 1);
  messageBox(gbk("请勿修改本软件内容"), kOkBox);
  messageBox(gbk("软件无法正常运行，你已被强行退出本页"), kOkBox);
  // Not through the exit question: the window goes once this handler has returned.
  destroyWindow(kMainWindow);
  return std::nullopt;
}

HandlerResult moreNews(EventArgs) {
  openAddress(gbk(config::kNewsListUrl));
  return std::nullopt;
}

HandlerResult contactNotice(EventArgs) {
  messageBox(concatTexts(gbk("请联系墨川QQ:"), gbk(config::kOwnerQqNumber)), kOkBox, systemTitle());
  return std::nullopt;
}

HandlerResult rightsNotice(EventArgs) {
  // No value: the click reaches the bar once the box has been closed.
  messageBox(gbk(config::kRightsNotice), kOkBox, systemTitle());
  return std::nullopt;
}

}  // namespace guild::mainwindow
