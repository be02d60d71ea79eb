// Small pictures made in memory for the tests: GIFs built frame by frame with their LZW data,
// and JPEGs encoded with libjpeg.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace guild::test {

using Bytes = std::vector<std::uint8_t>;

// Packs LZW codes the simple way: every pixel as a literal. With clears, a clear code comes often
// enough that the code size never grows; without, the table fills up and the code size grows to
// 12 bits as any decoder must follow.
Bytes literalLzw(const Bytes& indices, int minimumCodeSize, bool clears = true, bool endCode = true);

struct Frame {
  int left = 0, top = 0, width = 2, height = 2;
  Bytes indices = {0, 1, 1, 0};
  int disposal = 0;
  int transparent = -1;
  int delay = 50;
  bool interlaced = false;
  int minimumCodeSize = 2;
  std::optional<Bytes> data;  // raw LZW data in place of the indices
};

// A GIF89a with a four-colour global table: 0 red, 1 green, 2 blue, 3 white.
Bytes gif(int width, int height, const std::vector<Frame>& frames, bool trailer = true);

// Encodes a picture of one colour (grey when grey is set) with libjpeg, progressive if asked.
Bytes jpeg(int width, int height, bool grey, std::uint8_t red = 200, std::uint8_t green = 40,
           std::uint8_t blue = 40, bool progressive = false);

}  // namespace guild::test
