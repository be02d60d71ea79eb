// The program's own pictures, compiled in from resources/ (where make_pictures.cpp draws them).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/values.h"

namespace guild::pictures {

extern const std::span<const std::uint8_t> contactBanner;  // JPEG, 622 x 170
extern const std::span<const std::uint8_t> icon;           // PNG, 32 x 32
extern const std::span<const std::uint8_t> guildBanner;    // GIF, 300 x 160, two frames
extern const std::span<const std::uint8_t> couple;         // JPEG, 500 x 600
extern const std::span<const std::uint8_t> studioBanner;   // GIF, 500 x 200, two frames
extern const std::span<const std::uint8_t> studioPoster;   // JPEG, 770 x 1117

inline Picture picture(std::span<const std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

}  // namespace guild::pictures
