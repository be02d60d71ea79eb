// Fuzz target: any bytes as a picture setting, through recognition and the decoder that the
// picture's signature picks, as a control would decode it; a GIF plays a few rounds of frames.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pictures/gif_animation.h"
#include "pictures/picture_decode.h"

namespace {

// Enough frames to go round a short GIF more than once and through its disposals; a large one at
// eight frames of a full canvas still decodes well within the time limit.
constexpr int kFramesPlayed = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  switch (guild::recognisePicture(bytes)) {
    case guild::PictureFormat::Jpeg:
      (void)guild::decodeJpeg(bytes);
      break;
    case guild::PictureFormat::Png:
      (void)guild::decodePng(bytes);
      break;
    case guild::PictureFormat::Gif:
      if (auto gif =
              guild::GifAnimation::open(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 0xFF808080)) {
        for (int frame = 0; frame < kFramesPlayed && gif->nextFrame(); ++frame) {
        }
      }
      break;
    default:
      break;
  }
  return 0;
}
