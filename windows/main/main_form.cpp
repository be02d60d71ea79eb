/*
 * Builds the main window's definition from form data through the reader: each caption and address
 * goes through its text call and each font through its font call. The elements are appended in the
 * designer's order: the window itself first, then the status bar, the top tab control with its
 * five pages, and each page's elements. Every later element names its tab control or group box as
 * parent, and each tab control's pages list the numbers of the elements shown on each page, so the
 * numbers from main_elements.h tie the two together. Events bind to the main window's handlers or
 * to doNothing. Small helpers supply the shared browser and roll-up menu settings and the joined
 * card texts.
 */
#include "windows/main/main_form.h"

#include <initializer_list>
#include <string>

#include "config.h"
#include "core/numbers.h"
#include "windows/do_nothing.h"
#include "windows/element.h"
#include "windows/main/handlers.h"
#include "windows/pictures.h"

namespace guild {

using namespace mainwindow;

namespace {

// Colours used more than once are named here, and one-off colours are written in place with rgb.
constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kOrange = rgb(255, 128, 0);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kPink = rgb(255, 168, 255);
constexpr Colour kGrey = rgb(128, 128, 128);
constexpr Colour kGreen = rgb(128, 224, 0);

// Appends the owner's QQ number from config to the prefix, so withQq("QQ:") gives "QQ:" followed
// by that number. The caption, the status bar tip, both cards, the introduction and the 优秀主播 menu
// are all built with it.
std::string withQq(std::string_view prefix) {
  return std::string(prefix) + std::string(config::kOwnerQqNumber);
}

// Lines joined by a carriage return and line feed; the last one gets none.
std::string lines(std::initializer_list<std::string> each) {
  // The separator is added only once joined is non-empty, so leading empty lines add nothing: {"",
  // "b"} gives "b", while {"a", "b", ""} gives "a\r\nb\r\n", the trailing break that 编辑框5's list
  // ends with.
  std::string joined;
  for (const std::string& line : each) {
    if (!joined.empty()) joined += "\r\n";
    joined += line;
  }
  return joined;
}

// The rule above and below the guild's information: twenty-one "一".
std::string ruleLine() {
  // Built once in readMainForm and shared by the card in 编辑框8 and the introduction in 编辑框7, which
  // use it as their first and second-to-last lines.
  std::string rule;
  for (int i = 0; i < 21; ++i) rule += "一";
  return rule;
}

// Every browser box of the window: medium text size, online and silent, loading at creation.
HtmlViewerSettings webPage(FormReader& r, std::string_view address) {
  // Only zoom, silent and address are set. Every caller passes a config URL, which goes through
  // the reader like any caption.
  return {.zoom = 2, .silent = true, .address = r.text(address)};
}

// The look that the three roll-up menus share; each gives its folders, the folder open at first,
// its background and the colour of its items.
OutlookBarSettings rollUpMenu(FormReader& r, OutlookBarSettings menu) {
  // The menu arrives by value with the caller's folders, background, open folder and item colour.
  // These lines overwrite the shared fields, so anything a caller set for them is replaced.
  menu.crFolderTextColor = menu.crFolderTextDownColor = menu.crFolderTextHoverColor =
      menu.crFolderSelTextColor = kBlack;
  menu.crItemTextHoverColor = kBlue;
  menu.crItemSelTextColor = rgb(255, 255, 0);
  menu.crHilightBorder = kWhite;
  menu.crDkShadowBorder = rgb(0, 60, 115);
  menu.cr3dFace = kBlack;
  // One font read serves both the folders and the items.
  menu.folderFont = menu.itemFont = r.font("SimSun", 12);
  menu.folderHeight = 23;
  return menu;
}

}  // namespace

// The form data keeps each element as the form designer lists it, one setting to a line.
// clang-format off
WindowDefinition readMainForm(FormReader& r) {
  // The definition starts with the window's number and no elements, and the push_back calls below
  // fill it in order.
  WindowDefinition form{kMainWindow.number, {}};
  auto& e = form.elements;
  // Read once and shared: it is the tooltip of three status bar panes and also the sixth pane's
  // text.
  const Text ownerTip = r.text(withQq("墨川QQ:"));
  // Shared by the caption strips of 选择夹4 and 选择夹5.
  const Font tabFont = r.font("", 21, kBold);
  const std::string rule = ruleLine();

  // The window itself is the first element and is numbered by kMainWindow.type rather than by an
  // element number. It has no parent; creation runs created, and a close request goes to
  // exitQuestion.
  e.push_back({.number = kMainWindow.type,
               .place = {50, 50, 1014, 620},
               .pointer = {kHandPointer},
               .events = {{kCreated, &created}, {kCanBeClosed, &exitQuestion}},
               // The window defaults: a fixed single frame with a minimise box, centred.
               .settings = WindowSettings{
                   .caption = r.text(withQq("[娱乐][岚+] Lan +   公会  客户端 招收男女主播.联系QQ:"))}});

  // The six panes are 150 + 156 + 85 + 154 + 212 + 154 = 911 wide, inside the bar's 929. A left
  // click on the bar runs rightsNotice.
  e.push_back({ELEMENT(r, 状态条1),
               .place = {0, 544, 929, 20},
               .events = {{kLeftDown, &rightsNotice}},
               .settings = StatusBarSettings{
                   .sizeGrip = true,
                   .font = r.font("华文楷体", 16),
                   .panes = {{.width = 150, .text = r.text("Lan  + 公会客户端")},
                             {.width = 156, .text = r.text(config::kRightsNotice), .tooltip = ownerTip},
                             {.width = 85, .text = r.text("版本号V0.1")},
                             {.width = 154, .text = r.text("2016.5.20-2017.5.21")},
                             {.width = 212, .text = r.text("申请主播请加墨川QQ→→→"), .tooltip = ownerTip},
                             {.width = 154, .text = ownerTip, .tooltip = ownerTip}}}});

  // The five pages of the window, from the tab strip below.
  e.push_back({ELEMENT(r, 选择夹1),
               .pages = {{选择夹4, 图片框4}, {按钮3, 卷帘式菜单1}, {选择夹2}, {分组框1, 图片框2}, {图片框3, 选择夹3}},
               .place = {-8, 0, 1016, 568},
               .settings = TabSettings{.stripPosition = 1,
                                       .severalRows = true,
                                       .font = r.font("华文彩云", 48, kBold),
                                       .pageCaptions = {r.text("主菜单"), r.text("优秀主播"), r.text("辅助功能"),
                                                        r.text("岚栖新闻"), r.text("关于软件")}}});

  // Page "主菜单": its own tab control over the guild banner.
  e.push_back({ELEMENT(r, 选择夹4),
               .parent = 选择夹1,
               .pages = {{选择夹5, 标签15, 时钟1, 标签14},
                         {超文本浏览框2},
                         {按钮6, 超文本浏览框3},
                         {超文本浏览框4},
                         {超文本浏览框5}},
               .place = {8, 0, 1032, 408},
               .events = {{kTabClicked, &doNothing}},
               .settings = TabSettings{.font = tabFont,
                                       .pageCaptions = {r.text("主页面"), r.text("每日签到"), r.text("岚栖新闻"),
                                                        r.text("视频中心"), r.text("官方网站")}}});
  // Sits below 选择夹4, whose 408-high area ends where this banner starts, so the two stack down to y
  // 504.
  e.push_back({ELEMENT(r, 图片框4),
               .parent = 选择夹1,
               .place = {0, 408, 1008, 96},
               .settings = PicBoxSettings{.picture = pictures::picture(pictures::guildBanner), .displayMode = 1}});
  // Placed at y 88, just under the announcement row that 标签15 and 标签14 fill from y 32 to 88. It
  // ends at 408, like 选择夹4.
  e.push_back({ELEMENT(r, 选择夹5),
               .parent = 选择夹4,
               .pages = {{超文本浏览框10, 分组框2}, {超级链接框3, 超文本浏览框1}, {按钮4, 编辑框7}, {标签17}},
               .place = {0, 88, 1008, 320},
               .settings = TabSettings{.stripPosition = 1,
                                       .font = tabFont,
                                       .pageCaptions = {r.text("主页面"), r.text("官方部落"), r.text("公会介绍"),
                                                        r.text("广告推广")}}});
  // Spans x 0 to 144, where 标签14 begins, so the heading and the marquee read as one line.
  e.push_back({ELEMENT(r, 标签15),
               .parent = 选择夹4,
               .place = {0, 40, 144, 40},
               .settings = LabelSettings{.caption = r.text("系统公告："),
                                         .font = r.font("", 32, kBold),
                                         .textColour = kRed,
                                         .background = kWhite}});
  // The marquee: the timer moves the announcement through 标签14 once the welcome box is answered.
  e.push_back({ELEMENT(r, 时钟1),
               .parent = 选择夹4,
               .place = {176, 56, 26, 26},
               .visible = false,
               .events = {{kTimerTick, &marqueeStep}},
               .settings = TimerSettings{.period = 0}});
  // Its caption starts empty, and its feedback event is bound to doNothing.
  e.push_back({ELEMENT(r, 标签14),
               .parent = 选择夹4,
               .place = {144, 32, 856, 56},
               .events = {{kLabelFeedback, &doNothing}},
               .settings = LabelSettings{
                   .caption = r.text(""), .font = r.font("", 32, kBold), .textColour = kBlue, .background = kWhite}});
  // The only element of 选择夹4's second page. It loads the same tribe page as 超文本浏览框1 and hands its
  // before-navigation event to doNothing.
  e.push_back({ELEMENT(r, 超文本浏览框2),
               .parent = 选择夹4,
               .place = {0, 32, 1008, 376},
               .events = {{kBeforeNavigation, &doNothing}},
               .settings = webPage(r, config::kTribeUrl)});
  // Shares moreNews with 按钮5 on the 岚栖新闻 page. It sits at the lower right of 超文本浏览框3's area, on
  // the same page.
  e.push_back({ELEMENT(r, 按钮6),
               .parent = 选择夹4,
               .place = {872, 368, 110, 32},
               .events = {{kButtonClicked, &moreNews}},
               .settings = ButtonSettings{.caption = r.text("查看更多新闻")}});
  // Loads the same news list as 超文本浏览框6.
  e.push_back({ELEMENT(r, 超文本浏览框3),
               .parent = 选择夹4,
               .place = {0, 32, 1008, 376},
               .settings = webPage(r, config::kNewsListUrl)});
  // The only element on 选择夹4's fourth page.
  e.push_back({ELEMENT(r, 超文本浏览框4),
               .parent = 选择夹4,
               .place = {0, 32, 1008, 376},
               .settings = webPage(r, config::kVideoChannelUrl)});
  // Loads the same address as 超文本浏览框8 under 选择夹3.
  e.push_back({ELEMENT(r, 超文本浏览框5),
               .parent = 选择夹4,
               .place = {0, 32, 1008, 376},
               .settings = webPage(r, config::kQzoneMainUrl)});

  // 选择夹5, page "主页面": the channel's page beside the guild's card.
  e.push_back({ELEMENT(r, 超文本浏览框10),
               .parent = 选择夹5,
               .place = {312, 0, 696, 288},
               .settings = webPage(r, config::kChannelPageUrl)});
  // Only the group box is on 选择夹5's first page; 标签10, 编辑框8 and 图片框5 name it as their parent
  // instead. It spans x 0 to 312, where 超文本浏览框10 begins.
  e.push_back({ELEMENT(r, 分组框2),
               .parent = 选择夹5,
               .place = {0, 8, 312, 280},
               .settings = GroupBoxSettings{.background = kWhite}});
  // Sits to the right of 图片框5, from x 128 to 296 inside the group box.
  e.push_back({ELEMENT(r, 标签10),
               .parent = 分组框2,
               .place = {128, 16, 168, 88},
               .settings = LabelSettings{
                   .caption = r.text("r+ir"), .font = r.font("", 48, kBold), .textColour = kRed, .background = kWhite}});
  // The guild's card, which its guard disables at opening.
  e.push_back({ELEMENT(r, 编辑框8),
               .parent = 分组框2,
               .place = {8, 120, 296, 152},
               .events = {{kEditBoxContentChanged, &doNothing}},
               .settings = EditBoxSettings{
                   .content = r.text(lines({rule, "★公会名称：岚+", "★公会宣言：时光不老，我们依旧是在一起！",
                                            "★成立时间：2016下半年", "☆本公会招收男女主播", withQq("★联系QQ:"),
                                            rule, "PS：请勿修改以上内容"})),
                   .border = 0,
                   .textColour = kRed,
                   .multiLine = true}});
  // Sits above the card, from y 16 to 116, with 编辑框8 starting at 120.
  e.push_back({ELEMENT(r, 图片框5),
               .parent = 分组框2,
               .place = {8, 16, 120, 100},
               .settings = PicBoxSettings{.picture = pictures::picture(pictures::couple), .displayMode = 1}});

  // 选择夹5, page "官方部落".
  e.push_back({ELEMENT(r, 超级链接框3),
               .parent = 选择夹5,
               .place = {0, 248, 1008, 40},
               .settings = HyperLinkerSettings{.caption = r.text("如果不能正常打开.点击这里"),
                                               .linkType = 1,
                                               .webAddress = r.text(config::kTribeUrl),
                                               .textColour = kBlue,
                                               .visitedColour = rgb(128, 0, 0),
                                               .hoverColour = rgb(51, 153, 255),
                                               .border = static_cast<std::int32_t>(BorderKind::Raised),
                                               .font = r.font("", 21)}});
  // Fills the page above 超级链接框3, which starts at y 248 and links to the same tribe address.
  e.push_back({ELEMENT(r, 超文本浏览框1),
               .parent = 选择夹5,
               .place = {0, 0, 1008, 248},
               .settings = webPage(r, config::kTribeUrl)});

  // 选择夹5, page "公会介绍": the introduction, whose edit enables 按钮4, which restores it.
  e.push_back({ELEMENT(r, 按钮4),
               .parent = 选择夹5,
               .place = {808, 240, 200, 40},
               .events = {{kButtonClicked, &restore}},
               .settings = ButtonSettings{.caption = r.text("快速还原")}});
  // Unlike the card in 编辑框8, this text adds the benefit and contact lines, is orange and keeps the
  // default border. Its edits run enableRestore rather than doNothing.
  e.push_back({ELEMENT(r, 编辑框7),
               .parent = 选择夹5,
               .place = {8, 8, 1016, 280},
               .events = {{kEditBoxContentChanged, &enableRestore}},
               .settings = EditBoxSettings{
                   .content = r.text(lines({rule, "★公会名称：岚+", "★公会宣言：时光不老，我们依旧是在一起！",
                                            "★成立时间：2016下半年", "★加入公会好处：会为直播开通音乐网",
                                            withQq("★墨川QQ:"), "★兴趣部落：岚栖汇", "★微信公众号：墨川工作室",
                                            "★QQ公众号：墨川工作室", rule, "PS：请勿修改以上内容"})),
                   .textColour = kOrange,
                   .multiLine = true}});

  // 选择夹5, page "广告推广".
  e.push_back({ELEMENT(r, 标签17),
               .parent = 选择夹5,
               .place = {216, 104, 488, 152},
               .settings = LabelSettings{
                   .caption = r.text("暂未开放"), .font = r.font("", 96), .textColour = kBlue, .background = kWhite}});

  // Page "优秀主播".
  const Text qq = r.text(withQq("QQ:"));
  // Each of these is used as both the text and the tooltip of one menu item; qq is also the first
  // folder's tooltip.
  const Text apply = r.text(withQq("申请主播请加墨川QQ:"));
  // lines() puts each character and each dot on its own line, eleven in all, so the 32-wide,
  // 504-high button reads top to bottom. A click runs contactNotice.
  e.push_back({ELEMENT(r, 按钮3),
               .parent = 选择夹1,
               .place = {976, 0, 32, 504},
               .events = {{kButtonClicked, &contactNotice}},
               .settings = ButtonSettings{
                   .caption = r.text(lines({"点", "·", "击", "·", "申", "·", "请", "·", "主", "·", "播"})),
                   .font = r.font("", 32, kBold)}});
  // Ends at x 968, 8 short of 按钮3 at 976. The second item of the first folder has no tooltip.
  e.push_back({ELEMENT(r, 卷帘式菜单1),
               .parent = 选择夹1,
               .place = {8, 0, 960, 512},
               .events = {{kOutlookItemClicked, &doNothing}},
               .settings = rollUpMenu(r, {
                   .folders = {{.name = r.text("主播：墨川"),
                                .tooltip = qq,
                                .items = {{.text = qq, .tooltip = qq},
                                          {.text = r.text(std::string("微信号：") +
                                                          std::string(config::kOwnerWechatId))}}},
                               {.name = r.text("更多主播"),
                                .tooltip = r.text("更多主播"),
                                .items = {{.text = apply, .tooltip = apply}}}},
                   .crBackGroundColor = kWhite,
                   .openFolder = 1,
                   .crItemTextColor = kPink})});

  // Page "辅助功能": the nickname and signature tools on 选择夹2's only page.
  e.push_back({ELEMENT(r, 选择夹2),
               .parent = 选择夹1,
               .pages = {{图片框1, 卷帘式菜单3, 卷帘式菜单2, 滑块条3, 滑块条2, 滑块条1, 标签8, 标签7, 标签6, 按钮2,
                          编辑框4, 按钮1, 标签3, 编辑框3, 标签2, 编辑框2, 编辑框1, 标签5, 标签4, 标签1}},
               .place = {8, 0, 1032, 512},
               .events = {{kTabClicked, &doNothing}},
               .settings = TabSettings{.font = r.font("华文行楷", 35, kBold), .pageCaptions = {r.text("马甲更改")}}});
  // pictures::picture copies the compiled-in bytes into a new shared vector on each call, so this
  // box and 图片框3 hold separate copies of studioBanner.
  e.push_back({ELEMENT(r, 图片框1),
               .parent = 选择夹2,
               .place = {0, 376, 1032, 128},
               .settings = PicBoxSettings{.picture = pictures::picture(pictures::studioBanner), .displayMode = 1}});
  // Its item clicks go to doNothing, while 卷帘式菜单2 below it binds no events at all.
  e.push_back({ELEMENT(r, 卷帘式菜单3),
               .parent = 选择夹2,
               .place = {544, 56, 488, 128},
               .events = {{kOutlookItemClicked, &doNothing}},
               .settings = rollUpMenu(r, {
                   .folders = {{.name = r.text("注意事项"),
                                .tooltip = r.text("注意"),
                                .items = {{.text = r.text("①：输入后缀")}, {.text = r.text("②：点击《一键生成马甲》")}}},
                               {.name = r.text("马甲要求"),
                                .tooltip = r.text("马甲更改"),
                                .items = {{.text = r.text("①：使用文字名称")},
                                          {.text = r.text("②：不允许出现全部数字马甲")},
                                          {.text = r.text("③：马甲中不允许出现不良语句")},
                                          {.text = r.text("④：后缀不允许超过（6-8字）")},
                                          {.text = r.text("更多...")}}}},
                   .crBackGroundColor = kGrey,
                   .openFolder = 1,
                   .crItemTextColor = kGreen})});
  // The only roll-up menu with a single folder, and the only one with openFolder 0.
  e.push_back({ELEMENT(r, 卷帘式菜单2),
               .parent = 选择夹2,
               .place = {544, 192, 488, 136},
               .settings = rollUpMenu(r, {
                   .folders = {{.name = r.text("注意事项"),
                                .items = {{.text = r.text("①：点击《一键生成个性签名》就可以了")},
                                          {.text = r.text("②：然后复制到你的YY资料页里面")}}}},
                   .crBackGroundColor = kGrey,
                   .openFolder = 0,
                   .crItemTextColor = kGreen})});
  // The slider bars keep the kind's defaults: they only draw rules across the page.
  e.push_back({ELEMENT(r, 滑块条3), .parent = 选择夹2, .place = {-24, 320, 1080, 24}, .settings = SliderBarSettings{}});
  // Each bar is wider than the page and starts left of it. They sit at y 40, 176 and 320: above
  // the nickname tool, between it and the signature tool, and above the tip.
  e.push_back({ELEMENT(r, 滑块条2), .parent = 选择夹2, .place = {-48, 40, 1104, 24}, .settings = SliderBarSettings{}});
  e.push_back({ELEMENT(r, 滑块条1), .parent = 选择夹2, .place = {-24, 176, 1064, 24}, .settings = SliderBarSettings{}});
  // Sits left of 编辑框4, which starts at x 80.
  e.push_back({ELEMENT(r, 标签8),
               .parent = 选择夹2,
               .place = {8, 248, 72, 40},
               .settings = LabelSettings{.caption = r.text("个性签名："), .textColour = kOrange, .background = kWhite}});
  e.push_back({ELEMENT(r, 标签7),
               .parent = 选择夹2,
               .place = {8, 184, 360, 64},
               .settings = LabelSettings{.caption = r.text("主播个性签名："),
                                         .font = r.font("", 20, kBold),
                                         .textColour = kBlack,
                                         .background = kWhite}});
  // Sits at y 344, between 滑块条3 and the banner at 376.
  e.push_back({ELEMENT(r, 标签6),
               .parent = 选择夹2,
               .place = {16, 344, 440, 24},
               .settings = LabelSettings{.caption = r.text("小提示：打开YY→点击头像→编辑资料→输入马甲→确定"),
                                         .textColour = kRed,
                                         .background = kWhite}});
  // The signature tool: 按钮2 writes the guild's signature into 编辑框4.
  e.push_back({ELEMENT(r, 按钮2),
               .parent = 选择夹2,
               .place = {8, 288, 440, 32},
               .events = {{kButtonClicked, &signatureGeneration}},
               .settings = ButtonSettings{.caption = r.text("一键生成个性签名"), .font = r.font("", 12, kBold)}});
  // Starts with a hint line rather than empty, in the same pink as the nickname result box.
  e.push_back({ELEMENT(r, 编辑框4),
               .parent = 选择夹2,
               .place = {80, 256, 288, 24},
               .settings = EditBoxSettings{.content = r.text("点击下面（个性签名快速生成）"), .textColour = kPink}});
  // The nickname tool: 按钮1 joins the prefix in 编辑框1 and the suffix typed into 编辑框2 in
  // 编辑框3, and 标签3 says so.
  e.push_back({ELEMENT(r, 按钮1),
               .parent = 选择夹2,
               .place = {8, 144, 432, 32},
               .events = {{kButtonClicked, &nicknameGeneration}},
               .settings = ButtonSettings{.caption = r.text("一键生成马甲"), .font = r.font("", 12, kBold)}});
  // Sits just above 编辑框3, from y 96 to 112, with the box starting at 112. It starts as "未生成".
  e.push_back({ELEMENT(r, 标签3),
               .parent = 选择夹2,
               .place = {312, 96, 144, 16},
               .settings = LabelSettings{.caption = r.text("未生成"),
                                         .font = r.font("", 12, kBold),
                                         .textColour = rgb(88, 48, 224),
                                         .background = kWhite}});
  // The result box starts empty, and its edits go to doNothing.
  e.push_back({ELEMENT(r, 编辑框3),
               .parent = 选择夹2,
               .place = {296, 112, 144, 24},
               .events = {{kEditBoxContentChanged, &doNothing}},
               .settings = EditBoxSettings{.textColour = kPink}});
  // The arrow fills x 256 to 280, between the suffix box, which ends at 240, and the result box at
  // 296.
  e.push_back({ELEMENT(r, 标签2),
               .parent = 选择夹2,
               .place = {256, 112, 24, 24},
               .settings = LabelSettings{
                   .caption = r.text("→"), .font = r.font("", 16, kBold), .textColour = kBlack, .background = kWhite}});
  // The suffix box starts empty.
  e.push_back({ELEMENT(r, 编辑框2),
               .parent = 选择夹2,
               .place = {160, 112, 80, 24},
               .settings = EditBoxSettings{.alignment = 1}});
  // The default prefix ends in three spaces, which stay part of the prefix text.
  e.push_back({ELEMENT(r, 编辑框1),
               .parent = 选择夹2,
               .place = {40, 112, 80, 24},
               .settings = EditBoxSettings{.content = r.text("[岚+]Lan +   ")}});
  e.push_back({ELEMENT(r, 标签5),
               .parent = 选择夹2,
               .place = {128, 115, 40, 16},
               .settings = LabelSettings{.caption = r.text("后缀："), .textColour = kOrange, .background = kWhite}});
  e.push_back({ELEMENT(r, 标签4),
               .parent = 选择夹2,
               .place = {8, 104, 40, 40},
               .settings = LabelSettings{.caption = r.text("前缀："), .textColour = kOrange, .background = kWhite}});
  // The nickname heading sits at y 48, just below 滑块条2 at 40.
  e.push_back({ELEMENT(r, 标签1),
               .parent = 选择夹2,
               .place = {8, 48, 360, 64},
               .settings = LabelSettings{.caption = r.text("主播马甲格式："),
                                         .font = r.font("", 20, kBold),
                                         .textColour = kBlack,
                                         .background = kWhite}});

  // Page "岚栖新闻".
  e.push_back({ELEMENT(r, 分组框1), .parent = 选择夹1, .place = {392, 0, 648, 496}, .settings = GroupBoxSettings{}});
  // Sits inside 分组框1, over the bottom of 超文本浏览框6's area, and is bound to the same moreNews as 按钮6.
  e.push_back({ELEMENT(r, 按钮5),
               .parent = 分组框1,
               .place = {488, 456, 112, 32},
               .events = {{kButtonClicked, &moreNews}},
               .settings = ButtonSettings{.caption = r.text("查看更多新闻")}});
  // Hands before-navigation to doNothing, like 超文本浏览框2, whereas 超文本浏览框3, with the same news list,
  // binds no events.
  e.push_back({ELEMENT(r, 超文本浏览框6),
               .parent = 分组框1,
               .place = {0, 8, 624, 496},
               .events = {{kBeforeNavigation, &doNothing}},
               .settings = webPage(r, config::kNewsListUrl)});
  // Fills x 8 to 384, left of 分组框1 at 392.
  e.push_back({ELEMENT(r, 图片框2),
               .parent = 选择夹1,
               .place = {8, 0, 376, 504},
               .settings = PicBoxSettings{.picture = pictures::picture(pictures::studioPoster), .displayMode = 1}});

  // Page "关于软件": its own tab control over the studio banner.
  e.push_back({ELEMENT(r, 图片框3),
               .parent = 选择夹1,
               .place = {8, 376, 1032, 128},
               .settings = PicBoxSettings{.picture = pictures::picture(pictures::studioBanner), .displayMode = 1}});
  // Ends at y 372, just above 图片框3 at 376.
  e.push_back({ELEMENT(r, 选择夹3),
               .parent = 选择夹1,
               .pages = {{超文本浏览框9}, {编辑框6}, {编辑框5}, {超文本浏览框7}, {超文本浏览框8}, {标签9}},
               .place = {8, 0, 1032, 372},
               .settings = TabSettings{.stripPosition = 1,
                                       .font = r.font("", 21, kBold),
                                       .pageCaptions = {r.text("系统更新"), r.text("更新日志"), r.text("软件介绍"),
                                                        r.text("反馈意见"), r.text("官方网站"), r.text("广告推广")}}});
  // Loads the same update page as UpdateWindow's browser.
  e.push_back({ELEMENT(r, 超文本浏览框9),
               .parent = 选择夹3,
               .place = {0, 0, 1008, 344},
               .settings = webPage(r, config::kUpdatePageUrl)});
  // Written with explicit separators rather than lines(), including a trailing one.
  e.push_back({ELEMENT(r, 编辑框6),
               .parent = 选择夹3,
               .place = {0, 0, 1016, 344},
               .settings = EditBoxSettings{
                   .content = r.text("版本1.\r\n暂无更新内容\r\n"), .textColour = kBlue, .multiLine = true}});
  // The software introduction: any edit of it ejects the user (its guard).
  e.push_back({ELEMENT(r, 编辑框5),
               .parent = 选择夹3,
               .place = {8, 8, 1016, 328},
               .events = {{kEditBoxContentChanged, &eject}},
               .settings = EditBoxSettings{
                   .content = r.text(lines({"好处1：可以自动生成马甲/个性签名", "好处2：简洁容易", "好处3：方便",
                                            "特点：应有尽有", "PS：不能随意修改本页面，否则后果很严重",
                                            withQq("墨川QQ:"), "兴趣部落：岚栖汇", "微信公众号：墨川工作室",
                                            "QQ公众号：墨川工作室", ""})),
                   .textColour = kBlue,
                   .multiLine = true}});
  e.push_back({ELEMENT(r, 超文本浏览框7),
               .parent = 选择夹3,
               .place = {0, 0, 1008, 344},
               .settings = webPage(r, config::kQzoneBoardUrl)});
  e.push_back({ELEMENT(r, 超文本浏览框8),
               .parent = 选择夹3,
               .place = {0, 0, 1008, 344},
               .settings = webPage(r, config::kQzoneMainUrl)});
  // Has the same caption, font, colours and place as 标签17 on 选择夹5.
  e.push_back({ELEMENT(r, 标签9),
               .parent = 选择夹3,
               .place = {216, 104, 488, 152},
               .settings = LabelSettings{
                   .caption = r.text("暂未开放"), .font = r.font("", 96), .textColour = kBlue, .background = kWhite}});
  // Returned with the window first and every element in push order.
  return form;
}
// clang-format on

}  // namespace guild
