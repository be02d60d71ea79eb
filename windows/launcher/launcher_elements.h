// LauncherWindow's number and the numbers of its elements, for its form data and its handlers.
#pragma once

#include "core/definition.h"

namespace guild {

inline constexpr WindowRef kLauncherWindow{1375797249, 0x06010000};

namespace launcher {
inline constexpr ElementNumber 图片框1 = 369164867;
inline constexpr ElementNumber 超级链接框2 = 369164744;
inline constexpr ElementNumber 标签4 = 369164485;
inline constexpr ElementNumber 日期框1 = 369164484;
inline constexpr ElementNumber 分组框1 = 369164296;
inline constexpr ElementNumber 按钮6 = 369164380;
inline constexpr ElementNumber 按钮3 = 369164308;
inline constexpr ElementNumber 标签2 = 369164297;
inline constexpr ElementNumber 按钮1 = 369164292;
}  // namespace launcher

}  // namespace guild
