// Our own GIF decoder. It draws one frame at a time onto a canvas of the logical screen's size,
// each frame when it is due, and starts over from the first frame after the last. Once a round
// ends on the canvas it started from, every later round is the same: the next round's frames are
// kept (up to kKeptBytes in all) and shown again and again without decoding.
#pragma once

#include <cstddef>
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

  const Pixels& canvas() const { return m_repeating ? m_kept[m_shown].canvas : m_canvas; }
  // How long the frame now on the canvas stays: its delay times 10 ms, 0 counting as 50 ms.
  int delayMs() const { return m_repeating ? m_kept[m_shown].delayMs : m_delayMs; }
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

  struct KeptFrame {
    Pixels canvas;
    int delayMs = 0;
  };
  static constexpr std::size_t kKeptBytes = std::size_t{8} << 20;
  static constexpr int kRoundsCompared = 3;

  GifAnimation() = default;
  // Keeps the frame just drawn when this round is kept and its frames fit.
  void keepFrame();
  // At the end of a round: shows the kept round from now on, or keeps the next round when this one
  // ended where it started.
  void endRound();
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
  std::uint32_t m_background = 0;
  // The canvas the round under way started from, while rounds are compared (the first one starts
  // on the background); the frames of the round being kept, then shown again and again.
  std::vector<std::uint32_t> m_roundStart;
  int m_roundsCompared = 0;
  bool m_keeping = false;
  std::vector<KeptFrame> m_kept;
  std::size_t m_keptBytes = 0;
  bool m_repeating = false;
  std::size_t m_shown = 0;
  // Scratch space reused from frame to frame.
  std::vector<std::uint8_t> m_data;
  std::vector<std::uint8_t> m_indices;
};

}  // namespace guild
