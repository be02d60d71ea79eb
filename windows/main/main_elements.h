// MainWindow's number and the numbers of its elements, for its form data and its handlers.
#pragma once

#include "core/definition.h"

namespace guild {

// readMainForm numbers the window definition with number, and gives type as the number of the
// window's own first element.
inline constexpr WindowRef kMainWindow{1375797365, 0x06010074};

namespace mainwindow {
// The frame, the status bar and the top-level tab control.
inline constexpr ElementNumber 状态条1 = 369164665;
// readMainForm refers to elements by these numbers in ELEMENT, in each parent field and in the tab
// controls' pages lists.
inline constexpr ElementNumber 选择夹1 = 369164562;
// Page "主菜单".
inline constexpr ElementNumber 选择夹4 = 369164756;
inline constexpr ElementNumber 图片框4 = 369164754;
// 选择夹5 is nested in the first page of 选择夹4, which is itself on the first page of 选择夹1.
inline constexpr ElementNumber 选择夹5 = 369164788;
inline constexpr ElementNumber 标签15 = 369164787;
// 时钟1's ticks step the marquee that 标签14 displays.
inline constexpr ElementNumber 时钟1 = 369164762;
inline constexpr ElementNumber 标签14 = 369164761;
inline constexpr ElementNumber 超文本浏览框2 = 369164802;
inline constexpr ElementNumber 按钮6 = 369164826;
inline constexpr ElementNumber 超文本浏览框3 = 369164803;
inline constexpr ElementNumber 超文本浏览框4 = 369164810;
inline constexpr ElementNumber 超文本浏览框5 = 369164811;
inline constexpr ElementNumber 超文本浏览框10 = 369164855;
// 分组框2 is the parent of 标签10, 编辑框8 and 图片框5, which no pages list names.
inline constexpr ElementNumber 分组框2 = 369164849;
inline constexpr ElementNumber 标签10 = 369164853;
inline constexpr ElementNumber 编辑框8 = 369164852;
inline constexpr ElementNumber 图片框5 = 369164850;
inline constexpr ElementNumber 超级链接框3 = 369164801;
inline constexpr ElementNumber 超文本浏览框1 = 369164798;
// 按钮4's click restores the introduction in 编辑框7, and editing 编辑框7 enables the button.
inline constexpr ElementNumber 按钮4 = 369164793;
inline constexpr ElementNumber 编辑框7 = 369164789;
inline constexpr ElementNumber 标签17 = 369164791;
// Page "优秀主播".
inline constexpr ElementNumber 按钮3 = 369164688;
inline constexpr ElementNumber 卷帘式菜单1 = 369164683;
// Page "辅助功能".
inline constexpr ElementNumber 选择夹2 = 369164624;
inline constexpr ElementNumber 图片框1 = 369164730;
inline constexpr ElementNumber 卷帘式菜单3 = 369164724;
inline constexpr ElementNumber 卷帘式菜单2 = 369164723;
inline constexpr ElementNumber 滑块条3 = 369164722;
inline constexpr ElementNumber 滑块条2 = 369164721;
inline constexpr ElementNumber 滑块条1 = 369164720;
inline constexpr ElementNumber 标签8 = 369164717;
inline constexpr ElementNumber 标签7 = 369164716;
inline constexpr ElementNumber 标签6 = 369164651;
inline constexpr ElementNumber 按钮2 = 369164649;
inline constexpr ElementNumber 编辑框4 = 369164648;
inline constexpr ElementNumber 按钮1 = 369164647;
inline constexpr ElementNumber 标签3 = 369164646;
inline constexpr ElementNumber 编辑框3 = 369164645;
inline constexpr ElementNumber 标签2 = 369164644;
inline constexpr ElementNumber 编辑框2 = 369164643;
inline constexpr ElementNumber 编辑框1 = 369164642;
inline constexpr ElementNumber 标签5 = 369164641;
inline constexpr ElementNumber 标签4 = 369164640;
inline constexpr ElementNumber 标签1 = 369164639;
// Page "岚栖新闻".
inline constexpr ElementNumber 分组框1 = 369164732;
// 按钮5 and 超文本浏览框6 sit in 分组框1, while the page itself lists 分组框1 and 图片框2.
inline constexpr ElementNumber 按钮5 = 369164818;
inline constexpr ElementNumber 超文本浏览框6 = 369164817;
inline constexpr ElementNumber 图片框2 = 369164731;
// Page "关于软件".
inline constexpr ElementNumber 图片框3 = 369164737;
// 选择夹3 has six pages, one element each, from 超文本浏览框9 to 标签9.
inline constexpr ElementNumber 选择夹3 = 369164736;
inline constexpr ElementNumber 超文本浏览框9 = 369164845;
inline constexpr ElementNumber 编辑框6 = 369164848;
inline constexpr ElementNumber 编辑框5 = 369164741;
inline constexpr ElementNumber 超文本浏览框7 = 369164843;
inline constexpr ElementNumber 超文本浏览框8 = 369164844;
inline constexpr ElementNumber 标签9 = 369164752;
}  // namespace mainwindow

}  // namespace guild
