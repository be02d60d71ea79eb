// Pictures as the program holds them: recognised by their first bytes and decoded to 32-bit
// pixels. No Qt here, so that decoding is tested and fuzzed without a display.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace guild {

enum class PictureFormat { None, Bmp, Jpeg, Png, Ico, Cur, Gif, Pcx };

// Larger pictures than these could never be shown by the program and are refused before any
// allocation is made for them.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::size_t kMaxPictureBytes = std::size_t{64} << 20;  // one decoded frame
inline constexpr int kMaxGifFrames = 5000;

// Decoded pixels, row by row, each 0xAARRGGBB.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// Whether a picture of this size may be decoded at all.
bool pictureSizeAllowed(long long width, long long height);

struct PictureRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Where a picture is drawn fitted and centred in a box, never enlarged; every halving is an
// integer division.
PictureRect fitPicture(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight);

PictureFormat recognisePicture(std::span<const std::uint8_t> bytes);

// JPEG to 24-bit colour (grey pictures become colour), fully opaque; none when it cannot be read.
std::optional<Pixels> decodeJpeg(std::span<const std::uint8_t> bytes);
// PNG to 32-bit colour with alpha; none when it cannot be read.
std::optional<Pixels> decodePng(std::span<const std::uint8_t> bytes);

}  // namespace guild
