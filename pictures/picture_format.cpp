// What the program knows of a picture before any decoder: its format by its first bytes, whether
// its size may be decoded, and where it is drawn fitted into a box. No decoder library here, so
// that it is built for Windows below the widgets too.
#include <algorithm>
#include <cstring>

#include "pictures/picture_decode.h"

namespace guild {
namespace {

constexpr std::size_t kShortestPicture = 6;  // five bytes or fewer is no picture

std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

bool pictureSizeAllowed(long long width, long long height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         static_cast<unsigned long long>(width * height) * 4 <= kMaxPictureBytes;
}

PictureRect fitPicture(int boxWidth, int boxHeight, int pictureWidth, int pictureHeight) {
  // Each direction on its own: a picture that fits is centred, one that does not starts at 0.
  const bool fitsAcross = pictureWidth <= boxWidth;
  const bool fitsDown = pictureHeight <= boxHeight;
  PictureRect at{fitsAcross ? (boxWidth - pictureWidth) / 2 : 0,
                 fitsDown ? (boxHeight - pictureHeight) / 2 : 0, pictureWidth, pictureHeight};
  if (fitsAcross && fitsDown) return at;
  const int availableWidth = fitsAcross ? pictureWidth : boxWidth;
  const int availableHeight = fitsDown ? pictureHeight : boxHeight;
  const double scale = std::min(static_cast<double>(availableWidth) / pictureWidth,
                                static_cast<double>(availableHeight) / pictureHeight);
  at.width = static_cast<int>(pictureWidth * scale);
  at.height = static_cast<int>(pictureHeight * scale);
  at.left += (availableWidth - at.width) / 2;
  at.top += (availableHeight - at.height) / 2;
  return at;
}

PictureFormat recognisePicture(std::span<const std::uint8_t> b) {
  if (b.size() < kShortestPicture) return PictureFormat::None;
  if (b[0] == 'B' && b[1] == 'M') return PictureFormat::Bmp;
  if (b[0] == 0xFF && b[1] == 0xD8) return PictureFormat::Jpeg;
  if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') return PictureFormat::Png;
  if (b[0] == 0 && b[1] == 0 && b[3] == 0 && le16(b, 4) > 0) {
    if (b[2] == 1) return PictureFormat::Ico;
    if (b[2] == 2) return PictureFormat::Cur;
  }
  if (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0)
    return PictureFormat::Gif;
  // PCX: manufacturer 0x0A, version, encoding, bits per pixel.
  if (b[0] == 0x0A && b[2] == 1 && ((b[1] <= 5 && b[3] == 8) || (b[1] == 3 && b[3] == 1)))
    return PictureFormat::Pcx;
  return PictureFormat::None;
}

}  // namespace guild
