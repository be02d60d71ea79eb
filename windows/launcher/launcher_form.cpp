/*
 * Builds LauncherWindow's form data: the window element first, then each control with its place,
 * optional parent, bound handlers and settings. Texts and fonts come through the reader, and the
 * banner comes from the compiled-in pictures.
 */
#include "windows/launcher/launcher_form.h"

#include "core/numbers.h"
#include "windows/do_nothing.h"
#include "windows/element.h"
#include "windows/launcher/handlers.h"
#include "windows/pictures.h"

namespace guild {

using namespace launcher;

// The form data keeps each element as the form designer lists it, one setting to a line.
// clang-format off
WindowDefinition readLauncherForm(FormReader& r) {
  WindowDefinition form{kLauncherWindow.number, {}};
  auto& e = form.elements;

  // The window itself is keyed by the window reference's type rather than an element number; it
  // sits at 50,50 and is 368 wide and 283 high.
  e.push_back({.number = kLauncherWindow.type,
               .place = {50, 50, 368, 283},
               .pointer = {kArrowPointer},
               // The window defaults: a fixed single frame with a minimise box, centred.
               .settings = WindowSettings{.caption = r.text("[娱乐][岚+] Lan +   公会 客户端")}});

  // Pressing the left button on the banner opens the contact page.
  e.push_back(
      {ELEMENT(r, 图片框1),
       .place = {0, 136, 360, 96},
       .events = {{kLeftDown, &contactPage}},
       .settings = PicBoxSettings{.picture = pictures::picture(pictures::contactBanner), .displayMode = 1}});
  // Pressing the left button on the link runs updateCheck, which holds the update window open
  // modally.
  e.push_back({ELEMENT(r, 超级链接框2),
               .place = {8, 112, 64, 24},
               .events = {{kLeftDown, &updateCheck}},
               .settings = HyperLinkerSettings{.caption = r.text("检查更新"),
                                               .linkType = 1,
                                               .textColour = rgb(255, 168, 255),
                                               .visitedColour = rgb(0, 96, 192),
                                               .hoverColour = rgb(255, 0, 0),
                                               .font = r.font("", 14, kBold)}});
  e.push_back({ELEMENT(r, 标签4),
               .place = {221, 120, 40, 16},
               .settings = LabelSettings{.caption = r.text("今天是："), .textColour = rgb(255, 0, 0)}});
  e.push_back({ELEMENT(r, 日期框1),
               .place = {264, 120, 184, 16},
               .settings = DatePickerSettings{.style = 0, .font = r.font("", 12, kBold)}});

  // The notice group box; the three elements after it name it as their parent.
  e.push_back({ELEMENT(r, 分组框1),
               .place = {8, 48, 232, 64},
               .settings = GroupBoxSettings{
                   .caption = r.text("公告区"), .alignment = 0, .textColour = rgb(255, 128, 0)}});
  // Puts the channel notice into 标签2 through channelNotice.
  e.push_back({ELEMENT(r, 按钮6),
               .parent = 分组框1,
               .place = {184, 8, 45, 52},
               .events = {{kButtonClicked, &channelNotice}},
               .settings = ButtonSettings{.caption = r.text("返回")}});
  // Puts the recruiting notice back into 标签2, so the two buttons switch that one label between two
  // texts.
  e.push_back({ELEMENT(r, 按钮3),
               .parent = 分组框1,
               .place = {136, 8, 48, 24},
               .events = {{kButtonClicked, &recruitingNotice}},
               .settings = ButtonSettings{.type = 1, .caption = r.text("下一个")}});
  // Starts with the recruiting caption and wraps it; its feedback event is bound to doNothing,
  // which gives back no value.
  e.push_back({ELEMENT(r, 标签2),
               .parent = 分组框1,
               .place = {8, 16, 216, 16},
               .events = {{kLabelFeedback, &doNothing}},
               .settings = LabelSettings{
                   .caption = r.text("招收主播"), .textColour = rgb(0, 0, 255), .wordWrap = true}});

  // Opens MainWindow modally and destroys the launcher once MainWindow is gone.
  e.push_back({ELEMENT(r, 按钮1),
               .place = {216, 8, 144, 40},
               .events = {{kButtonClicked, &enter}},
               .settings = ButtonSettings{.caption = r.text("立即进入"), .font = r.font("", 12, kBold)}});
  return form;
}
// clang-format on

}  // namespace guild
