#include "windows/main/main_form.h"

#include <initializer_list>
#include <string>

#include "config.h"
#include "core/numbers.h"
#include "windows/do_nothing.h"
#include "windows/main/handlers.h"
#include "windows/pictures.h"

namespace guild {

using namespace mainwindow;

namespace {

constexpr Colour kWhite = rgb(255, 255, 255);
constexpr Colour kRed = rgb(255, 0, 0);
constexpr Colour kBlue = rgb(0, 0, 255);
constexpr Colour kOrange = rgb(255, 128, 0);
constexpr Colour kBlack = rgb(0, 0, 0);
constexpr Colour kPink = rgb(255, 168, 255);
constexpr Colour kGrey = rgb(128, 128, 128);

std::string withQq(std::string_view prefix) {
  return std::string(prefix) + std::string(config::kOwnerQqNumber);
}

// Lines joined by a carriage return and line feed; the last one gets none.
std::string lines(std::initializer_list<std::string> each) {
  std::string joined;
  for (const std::string& line : each) {
    if (!joined.empty()) joined += "\r\n";
    joined += line;
  }
  return joined;
}

std::string ruleLine() {
  std::string rule;
  for (int i = 0; i < 21; ++i) rule += "一";
  return rule;
}

// What the form data gives its windows and controls on top of each element's own table.
struct MainFormBuilder {
  explicit MainFormBuilder(FormReader& reader) : r(reader) {}

  ElementDefinition& add(std::string_view name, ElementNumber number, std::optional<ElementNumber> parent,
                         Place place, Settings settings, std::vector<EventBinding> events = {}) {
    form.elements.push_back({.name = r.text(name),
                             .number = number,
                             .parent = parent,
                             .place = place,
                             .events = std::move(events),
                             .settings = std::move(settings)});
    return form.elements.back();
  }
  // A label on one line, vertically centred and left-aligned.
  void label(std::string_view name, ElementNumber number, ElementNumber parent, Place place,
             std::string_view caption, Colour text, std::optional<Font> font,
             std::vector<EventBinding> events = {}) {
    add(name, number, parent, place,
        LabelSettings{.caption = r.text(caption), .font = font, .textColour = text, .background = kWhite},
        std::move(events));
  }
  // A browser box at medium text size, online and silent, loading its address at creation.
  void viewer(std::string_view name, ElementNumber number, ElementNumber parent, Place place,
              std::string_view address, std::vector<EventBinding> events = {}) {
    add(name, number, parent, place,
        HtmlViewerSettings{.zoom = 2, .silent = true, .address = r.text(address)}, std::move(events));
  }
  void editBox(std::string_view name, ElementNumber number, ElementNumber parent, Place place,
               EditBoxSettings settings, std::vector<EventBinding> events = {}) {
    add(name, number, parent, place, std::move(settings), std::move(events));
  }

  FormReader& r;
  WindowDefinition form{kMainWindow.number, {}};
};

// The two roll-up menus of the tool page share their look; the featured-anchor menu differs in
// its background and item colour.
OutlookBarSettings rollUpMenu(FormReader& r, std::vector<OutlookFolder> folders, std::int32_t openFolder,
                              Colour background, Colour itemText) {
  return OutlookBarSettings{.folders = std::move(folders),
                            .crBackGroundColor = background,
                            .openFolder = openFolder,
                            .crFolderTextColor = kBlack,
                            .crFolderTextDownColor = kBlack,
                            .crFolderTextHoverColor = kBlack,
                            .crFolderSelTextColor = kBlack,
                            .crItemTextColor = itemText,
                            .crItemTextHoverColor = kBlue,
                            .crItemSelTextColor = rgb(255, 255, 0),
                            .crHilightBorder = kWhite,
                            .crDkShadowBorder = rgb(0, 60, 115),
                            .cr3dFace = kBlack,
                            .folderFont = r.font("SimSun", 12),
                            .itemFont = r.font("SimSun", 12),
                            .folderHeight = 23};
}

void addFrameAndStatusBar(MainFormBuilder& b) {
  FormReader& r = b.r;
  b.form.elements.push_back(
      {.number = kMainWindow.type,
       .place = {50, 50, 1014, 620},
       .pointer = {kHandPointer},
       .events = {{kCreated, &created}, {kCanBeClosed, &exitQuestion}},
       // The window defaults: a fixed single frame with a minimise box, centred.
       .settings = WindowSettings{
           .caption = r.text(withQq("[娱乐][岚+] Lan +   公会  客户端 招收男女主播.联系QQ:"))}});

  const Text ownerTip = r.text(withQq("墨川QQ:"));
  b.add("状态条1", 状态条1, std::nullopt, {0, 544, 929, 20},
        StatusBarSettings{
            .sizeGrip = true,
            .font = r.font("华文楷体", 16),
            .panes = {{.width = 150, .text = r.text("Lan  + 公会客户端")},
                      {.width = 156, .text = r.text(config::kRightsNotice), .tooltip = ownerTip},
                      {.width = 85, .text = r.text("版本号V0.1")},
                      {.width = 154, .text = r.text("2016.5.20-2017.5.21")},
                      {.width = 212, .text = r.text("申请主播请加墨川QQ→→→"), .tooltip = ownerTip},
                      {.width = 154, .text = ownerTip, .tooltip = ownerTip}}},
        {{kLeftDown, &rightsNotice}});
  ElementDefinition& top =
      b.add("选择夹1", 选择夹1, std::nullopt, {-8, 0, 1016, 568},
            TabSettings{.stripPosition = 1,
                        .severalRows = true,
                        .font = r.font("华文彩云", 48, kBold),
                        .pageCaptions = {r.text("主菜单"), r.text("优秀主播"), r.text("辅助功能"),
                                         r.text("岚栖新闻"), r.text("关于软件")}});
  top.pages = {{选择夹4, 图片框4}, {按钮3, 卷帘式菜单1}, {选择夹2}, {分组框1, 图片框2}, {图片框3, 选择夹3}};
}

void addMainMenuPage(MainFormBuilder& b) {
  FormReader& r = b.r;
  const Font tabFont = r.font("", 21, kBold);
  ElementDefinition& tab4 =
      b.add("选择夹4", 选择夹4, 选择夹1, {8, 0, 1032, 408},
            TabSettings{.font = tabFont,
                        .pageCaptions = {r.text("主页面"), r.text("每日签到"), r.text("岚栖新闻"),
                                         r.text("视频中心"), r.text("官方网站")}},
            {{kTabClicked, &doNothing}});
  tab4.pages = {{选择夹5, 标签15, 时钟1, 标签14},
                {超文本浏览框2},
                {按钮6, 超文本浏览框3},
                {超文本浏览框4},
                {超文本浏览框5}};
  b.add("图片框4", 图片框4, 选择夹1, {0, 408, 1008, 96},
        PicBoxSettings{.picture = pictures::picture(pictures::guildBanner), .displayMode = 1});

  ElementDefinition& tab5 = b.add("选择夹5", 选择夹5, 选择夹4, {0, 88, 1008, 320},
                                  TabSettings{.stripPosition = 1,
                                              .font = tabFont,
                                              .pageCaptions = {r.text("主页面"), r.text("官方部落"),
                                                               r.text("公会介绍"), r.text("广告推广")}});
  tab5.pages = {{超文本浏览框10, 分组框2}, {超级链接框3, 超文本浏览框1}, {按钮4, 编辑框7}, {标签17}};
  b.label("标签15", 标签15, 选择夹4, {0, 40, 144, 40}, "系统公告：", kRed, r.font("", 32, kBold));
  ElementDefinition& clock =
      b.add("时钟1", 时钟1, 选择夹4, {176, 56, 26, 26}, TimerSettings{.period = 0}, {{kTimerTick, &marqueeStep}});
  clock.visible = false;
  b.label("标签14", 标签14, 选择夹4, {144, 32, 856, 56}, "", kBlue, r.font("", 32, kBold), {{kLabelFeedback, &doNothing}});
  b.viewer("超文本浏览框2", 超文本浏览框2, 选择夹4, {kBeforeNavigation, 32, 1008, 376}, config::kTribeUrl, {{kBeforeNavigation, &doNothing}});
  b.add("按钮6", 按钮6, 选择夹4, {872, 368, 110, 32}, ButtonSettings{.caption = r.text("查看更多新闻")},
        {{kButtonClicked, &moreNews}});
  b.viewer("超文本浏览框3", 超文本浏览框3, 选择夹4, {0, 32, 1008, 376}, config::kNewsListUrl);
  b.viewer("超文本浏览框4", 超文本浏览框4, 选择夹4, {0, 32, 1008, 376}, config::kVideoChannelUrl);
  b.viewer("超文本浏览框5", 超文本浏览框5, 选择夹4, {0, 32, 1008, 376}, config::kQzoneMainUrl);

  b.viewer("超文本浏览框10", 超文本浏览框10, 选择夹5, {312, 0, 696, 288}, config::kChannelPageUrl);
  b.add("分组框2", 分组框2, 选择夹5, {0, 8, 312, 280}, GroupBoxSettings{.background = kWhite});
  b.label("标签10", 标签10, 分组框2, {128, 16, 168, 88}, "r+ir", kRed, r.font("", 48, kBold));
  const std::string rule = ruleLine();
  b.editBox("编辑框8", 编辑框8, 分组框2, {8, 120, 296, 152},
            {.content = r.text(lines({rule, "★公会名称：岚+", "★公会宣言：时光不老，我们依旧是在一起！",
                                      "★成立时间：2016下半年", "☆本公会招收男女主播", withQq("★联系QQ:"),
                                      rule, "PS：请勿修改以上内容"})),
             .border = 0,
             .textColour = kRed,
             .multiLine = true},
            {{kEditBoxContentChanged, &doNothing}});
  b.add("图片框5", 图片框5, 分组框2, {8, 16, 120, 100},
        PicBoxSettings{.picture = pictures::picture(pictures::couple), .displayMode = 1});
  b.add("超级链接框3", 超级链接框3, 选择夹5, {0, 248, 1008, 40},
        HyperLinkerSettings{.caption = r.text("如果不能正常打开.点击这里"),
                            .linkType = 1,
                            .webAddress = r.text(config::kTribeUrl),
                            .textColour = kBlue,
                            .visitedColour = rgb(128, 0, 0),
                            .hoverColour = rgb(51, 153, 255),
                            .border = static_cast<std::int32_t>(BorderKind::Raised),
                            .font = r.font("", 21)});
  b.viewer("超文本浏览框1", 超文本浏览框1, 选择夹5, {0, 0, 1008, 248}, config::kTribeUrl);
  b.add("按钮4", 按钮4, 选择夹5, {808, 240, 200, 40}, ButtonSettings{.caption = r.text("快速还原")},
        {{kButtonClicked, &restore}});
  b.editBox("编辑框7", 编辑框7, 选择夹5, {8, 8, 1016, 280},
            {.content = r.text(lines({rule, "★公会名称：岚+", "★公会宣言：时光不老，我们依旧是在一起！",
                                      "★成立时间：2016下半年", "★加入公会好处：会为直播开通音乐网",
                                      withQq("★墨川QQ:"), "★兴趣部落：岚栖汇", "★微信公众号：墨川工作室",
                                      "★QQ公众号：墨川工作室", rule, "PS：请勿修改以上内容"})),
             .textColour = kOrange,
             .multiLine = true},
            {{kEditBoxContentChanged, &enableRestore}});
  b.add(
      "标签17", 标签17, 选择夹5, {216, 104, 488, 152},
      LabelSettings{
          .caption = r.text("暂未开放"), .font = r.font("", 96), .textColour = kBlue, .background = kWhite});
}

void addAnchorsPage(MainFormBuilder& b) {
  FormReader& r = b.r;
  b.add(
      "按钮3", 按钮3, 选择夹1, {976, 0, 32, 504},
      ButtonSettings{.caption = r.text(lines({"点", "·", "击", "·", "申", "·", "请", "·", "主", "·", "播"})),
                     .font = r.font("", 32, kBold)},
      {{kButtonClicked, &contactNotice}});
  const Text qq = r.text(withQq("QQ:"));
  const Text apply = r.text(withQq("申请主播请加墨川QQ:"));
  b.add("卷帘式菜单1", 卷帘式菜单1, 选择夹1, {8, 0, 960, 512},
        rollUpMenu(
            r,
            {{.name = r.text("主播：墨川"),
              .tooltip = qq,
              .items = {{.text = qq, .tooltip = qq},
                        {.text = r.text(std::string("微信号：") + std::string(config::kOwnerWechatId))}}},
             {.name = r.text("更多主播"),
              .tooltip = r.text("更多主播"),
              .items = {{.text = apply, .tooltip = apply}}}},
            1, kWhite, kPink),
        {{kOutlookItemClicked, &doNothing}});
}

void addToolsPage(MainFormBuilder& b) {
  FormReader& r = b.r;
  ElementDefinition& tab2 =
      b.add("选择夹2", 选择夹2, 选择夹1, {8, 0, 1032, 512},
            TabSettings{.font = r.font("华文行楷", 35, kBold), .pageCaptions = {r.text("马甲更改")}},
            {{kTabClicked, &doNothing}});
  tab2.pages = {{图片框1, 卷帘式菜单3, 卷帘式菜单2, 滑块条3, 滑块条2, 滑块条1, 标签8,   标签7, 标签6, 按钮2,
                 编辑框4, 按钮1,       标签3,       编辑框3, 标签2,   编辑框2, 编辑框1, 标签5, 标签4, 标签1}};
  b.add("图片框1", 图片框1, 选择夹2, {0, 376, 1032, 128},
        PicBoxSettings{.picture = pictures::picture(pictures::studioBanner), .displayMode = 1});
  const Colour green = rgb(128, 224, 0);
  b.add("卷帘式菜单3", 卷帘式菜单3, 选择夹2, {544, 56, 488, 128},
        rollUpMenu(r,
                   {{.name = r.text("注意事项"),
                     .tooltip = r.text("注意"),
                     .items = {{.text = r.text("①：输入后缀")}, {.text = r.text("②：点击《一键生成马甲》")}}},
                    {.name = r.text("马甲要求"),
                     .tooltip = r.text("马甲更改"),
                     .items = {{.text = r.text("①：使用文字名称")},
                               {.text = r.text("②：不允许出现全部数字马甲")},
                               {.text = r.text("③：马甲中不允许出现不良语句")},
                               {.text = r.text("④：后缀不允许超过（6-8字）")},
                               {.text = r.text("更多...")}}}},
                   1, kGrey, green),
        {{kOutlookItemClicked, &doNothing}});
  b.add("卷帘式菜单2", 卷帘式菜单2, 选择夹2, {544, 192, 488, 136},
        rollUpMenu(r,
                   {{.name = r.text("注意事项"),
                     .items = {{.text = r.text("①：点击《一键生成个性签名》就可以了")},
                               {.text = r.text("②：然后复制到你的YY资料页里面")}}}},
                   0, kGrey, green));
  // The slider bars keep the kind's defaults: they only draw rules across the page.
  b.add("滑块条3", 滑块条3, 选择夹2, {-24, 320, 1080, 24}, SliderBarSettings{});
  b.add("滑块条2", 滑块条2, 选择夹2, {-48, 40, 1104, 24}, SliderBarSettings{});
  b.add("滑块条1", 滑块条1, 选择夹2, {-24, 176, 1064, 24}, SliderBarSettings{});
  b.label("标签8", 标签8, 选择夹2, {8, 248, 72, 40}, "个性签名：", kOrange, std::nullopt);
  b.label("标签7", 标签7, 选择夹2, {8, 184, 360, 64}, "主播个性签名：", kBlack, r.font("", 20, kBold));
  b.label("标签6", 标签6, 选择夹2, {16, 344, 440, 24}, "小提示：打开YY→点击头像→编辑资料→输入马甲→确定", kRed,
          std::nullopt);
  b.add("按钮2", 按钮2, 选择夹2, {8, 288, 440, 32},
        ButtonSettings{.caption = r.text("一键生成个性签名"), .font = r.font("", 12, kBold)},
        {{kButtonClicked, &signatureGeneration}});
  b.editBox("编辑框4", 编辑框4, 选择夹2, {80, 256, 288, 24},
            {.content = r.text("点击下面（个性签名快速生成）"), .textColour = kPink});
  b.add("按钮1", 按钮1, 选择夹2, {8, 144, 432, 32},
        ButtonSettings{.caption = r.text("一键生成马甲"), .font = r.font("", 12, kBold)},
        {{kButtonClicked, &nicknameGeneration}});
  b.label("标签3", 标签3, 选择夹2, {312, 96, 144, 16}, "未生成", rgb(88, 48, 224), r.font("", 12, kBold));
  b.editBox("编辑框3", 编辑框3, 选择夹2, {296, 112, 144, 24}, {.textColour = kPink}, {{kEditBoxContentChanged, &doNothing}});
  b.label("标签2", 标签2, 选择夹2, {256, 112, 24, 24}, "→", kBlack, r.font("", 16, kBold));
  b.editBox("编辑框2", 编辑框2, 选择夹2, {160, 112, 80, 24}, {.alignment = 1});
  b.editBox("编辑框1", 编辑框1, 选择夹2, {40, 112, 80, 24}, {.content = r.text("[岚+]Lan +   ")});
  b.label("标签5", 标签5, 选择夹2, {128, 115, 40, 16}, "后缀：", kOrange, std::nullopt);
  b.label("标签4", 标签4, 选择夹2, {8, 104, 40, 40}, "前缀：", kOrange, std::nullopt);
  b.label("标签1", 标签1, 选择夹2, {8, 48, 360, 64}, "主播马甲格式：", kBlack, r.font("", 20, kBold));
}

void addNewsPage(MainFormBuilder& b) {
  FormReader& r = b.r;
  b.add("分组框1", 分组框1, 选择夹1, {392, 0, 648, 496}, GroupBoxSettings{});
  b.add("按钮5", 按钮5, 分组框1, {488, 456, 112, 32}, ButtonSettings{.caption = r.text("查看更多新闻")},
        {{kButtonClicked, &moreNews}});
  b.viewer("超文本浏览框6", 超文本浏览框6, 分组框1, {0, 8, 624, 496}, config::kNewsListUrl,
           {{kBeforeNavigation, &doNothing}});
  b.add("图片框2", 图片框2, 选择夹1, {8, 0, 376, 504},
        PicBoxSettings{.picture = pictures::picture(pictures::studioPoster), .displayMode = 1});
}

void addAboutPage(MainFormBuilder& b) {
  FormReader& r = b.r;
  b.add("图片框3", 图片框3, 选择夹1, {8, 376, 1032, 128},
        PicBoxSettings{.picture = pictures::picture(pictures::studioBanner), .displayMode = 1});
  ElementDefinition& tab3 =
      b.add("选择夹3", 选择夹3, 选择夹1, {8, 0, 1032, 372},
            TabSettings{.stripPosition = 1,
                        .font = r.font("", 21, kBold),
                        .pageCaptions = {r.text("系统更新"), r.text("更新日志"), r.text("软件介绍"),
                                         r.text("反馈意见"), r.text("官方网站"), r.text("广告推广")}});
  tab3.pages = {{超文本浏览框9}, {编辑框6}, {编辑框5}, {超文本浏览框7}, {超文本浏览框8}, {标签9}};
  b.viewer("超文本浏览框9", 超文本浏览框9, 选择夹3, {0, 0, 1008, 344}, config::kUpdatePageUrl);
  b.editBox("编辑框6", 编辑框6, 选择夹3, {0, 0, 1016, 344},
            {.content = r.text("版本1.\r\n暂无更新内容\r\n"), .textColour = kBlue, .multiLine = true});
  b.editBox(
      "编辑框5", 编辑框5, 选择夹3, {8, 8, 1016, 328},
      {.content = r.text(lines({"好处1：可以自动生成马甲/个性签名", "好处2：简洁容易", "好处3：方便",
                                "特点：应有尽有", "PS：不能随意修改本页面，否则后果很严重", withQq("墨川QQ:"),
                                "兴趣部落：岚栖汇", "微信公众号：墨川工作室", "QQ公众号：墨川工作室", ""})),
       .textColour = kBlue,
       .multiLine = true},
      {{kEditBoxContentChanged, &eject}});
  b.viewer("超文本浏览框7", 超文本浏览框7, 选择夹3, {0, 0, 1008, 344}, config::kQzoneBoardUrl);
  b.viewer("超文本浏览框8", 超文本浏览框8, 选择夹3, {0, 0, 1008, 344}, config::kQzoneMainUrl);
  b.add(
      "标签9", 标签9, 选择夹3, {216, 104, 488, 152},
      LabelSettings{
          .caption = r.text("暂未开放"), .font = r.font("", 96), .textColour = kBlue, .background = kWhite});
}

}  // namespace

WindowDefinition readMainForm(FormReader& reader) {
  MainFormBuilder builder(reader);
  addFrameAndStatusBar(builder);
  addMainMenuPage(builder);
  addAnchorsPage(builder);
  addToolsPage(builder);
  addNewsPage(builder);
  addAboutPage(builder);
  return std::move(builder.form);
}

}  // namespace guild
