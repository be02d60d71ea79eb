// Our own GIF decoder. It draws one frame at a time onto a canvas of the logical screen's size,
// each frame when it is due, and starts over from the first frame after the last.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "pictures/picture_decode.h"

namespace guild {

class GifAnimation {
 public:
  // None when the bytes are no GIF or its screen is empty or too large. The canvas starts filled
  // with the background (0xAARRGGBB); no frame is drawn yet.
  static std::optional<GifAnimation> open(std::vector<std::uint8_t> bytes, std::uint32_t background);

  // Disposes of the frame on the canvas and draws the next one, the first again after the last.
  // False when the picture holds no frame at all (the canvas keeps the background).
  bool nextFrame();

  const Pixels& canvas() const { return m_canvas; }
  // How long the frame now on the canvas stays: its delay times 10 ms, 0 counting as 50 ms.
  int delayMs() const { return m_delayMs; }
  // More than one frame: only then does the picture animate.
  bool isAnimated() const { return m_animated; }

 private:
  struct Area {
    int left = 0, top = 0, width = 0, height = 0;
  };
  // A frame's graphic control extension.
  struct FrameControl {
    int disposal = 0;
    int transparent = -1;
    int delay = 0;
  };

  GifAnimation() = default;
  // Reads blocks from m_position up to and including the next frame; false at the end of the data.
  bool drawFrameAt();
  bool skipSubBlocks(std::size_t& at) const;
  bool decodeImage(std::size_t& at, const FrameControl& control);
  int countFrames(int limit) const;

  std::vector<std::uint8_t> m_bytes;
  std::vector<std::uint32_t> m_globalPalette;
  std::size_t m_firstBlock = 0;
  std::size_t m_position = 0;
  Pixels m_canvas;
  int m_framesThisRound = 0;
  bool m_animated = false;
  int m_delayMs = 0;
  // What the frame on the canvas asks to be done before the next one is drawn.
  int m_disposal = 0;
  Area m_area;
  std::vector<std::uint32_t> m_saved;
  // Scratch space reused from frame to frame.
  std::vector<std::uint8_t> m_data;
  std::vector<std::uint8_t> m_indices;
};

}  // namespace guild
