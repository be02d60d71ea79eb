/*
 * Builds GIF files byte by byte for the tests. literalLzw turns colour indices into an LZW stream
 * in which every pixel is a literal code, and gif writes a header with a fixed four-colour table,
 * then one graphic control extension and image descriptor per Frame, then the frame's LZW data,
 * either given raw or built by literalLzw, cut into sub-blocks. All 16-bit numbers go through
 * put16.
 */
#include "pictures.h"

#include <algorithm>

namespace guild::test {
namespace {

// Writes the low byte first, as GIF requires: 300 becomes 0x2C, 0x01.
void put16(Bytes& b, int value) {
  b.push_back(static_cast<std::uint8_t>(value & 0xFF));
  b.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

Bytes literalLzw(const Bytes& indices, int minimumCodeSize, bool clears, bool endCode) {
  // Clear is the first code after the literals, and clear + 1 is the end code; with
  // minimumCodeSize 2 they are 4 and 5.
  const int clear = 1 << minimumCodeSize;
  std::vector<std::pair<int, int>> codes{{clear, minimumCodeSize + 1}};
  int size = minimumCodeSize + 1;
  // The first free table slot, which the decoder fills once per code after the first code that
  // follows a clear.
  int next = clear + 2;
  int run = 0;
  for (std::uint8_t index : indices) {
    // After clear - 2 literals the table holds clear - 3 entries and next is 2 * clear - 1, one
    // below the point where the size grows; for size 2 that is two literals and next 7 of 8, so
    // the codes stay 3 bits wide.
    if (clears && run == clear - 2) {
      codes.emplace_back(clear, size);
      run = 0;
    }
    codes.emplace_back(index, size);
    // Matches the decoder: the first code after a clear adds no entry, and the size grows as soon
    // as next reaches the current limit, stopping at 12 bits when the table holds 4096 entries.
    if (run > 0 && !clears && next < 4096) {
      ++next;
      if (next == (1 << size) && size < 12) ++size;
    }
    ++run;
  }
  if (endCode) codes.emplace_back(clear + 1, size);
  Bytes packed;
  std::uint64_t bits = 0;
  int count = 0;
  for (const auto& [code, width] : codes) {
    // Codes are packed least significant bit first; at most 7 leftover bits plus one 12-bit code
    // fit in 64 bits.
    bits |= static_cast<std::uint64_t>(code) << count;
    count += width;
    while (count >= 8) {
      packed.push_back(static_cast<std::uint8_t>(bits & 0xFF));
      bits >>= 8;
      count -= 8;
    }
  }
  // The last partial byte is padded with zero bits.
  if (count > 0) packed.push_back(static_cast<std::uint8_t>(bits));
  return packed;
}

Bytes gif(int width, int height, const std::vector<Frame>& frames, bool trailer) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  put16(b, width);
  put16(b, height);
  b.insert(b.end(), {0x81, 0, 0});  // global table of 4 entries, background 0, no aspect
  b.insert(b.end(), {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255});
  for (const Frame& f : frames) {
    // Disposal goes in bits 2 to 4 and bit 0 marks a transparent index, so disposal 2 with
    // transparency gives 0x09.
    const std::uint8_t packed = static_cast<std::uint8_t>((f.disposal << 2) | (f.transparent >= 0 ? 1 : 0));
    // Graphic control extension: introducer 0x21, label 0xF9, block size 4, then the packed byte.
    b.insert(b.end(), {0x21, 0xF9, 4, packed});
    put16(b, f.delay);
    // The transparent index, or 0 when unused, then the block terminator.
    b.insert(b.end(), {static_cast<std::uint8_t>(f.transparent >= 0 ? f.transparent : 0), 0});
    b.push_back(0x2C);
    put16(b, f.left);
    put16(b, f.top);
    put16(b, f.width);
    put16(b, f.height);
    // 0x40 sets interlacing; no local colour table is written.
    b.push_back(f.interlaced ? 0x40 : 0);
    b.push_back(static_cast<std::uint8_t>(f.minimumCodeSize));
    // Given raw data takes precedence over the indices, which are then ignored.
    const Bytes data = f.data ? *f.data : literalLzw(f.indices, f.minimumCodeSize);
    // Sub-blocks carry at most 255 bytes each, behind a length byte: 300 bytes become 255 and 45.
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t n = std::min<std::size_t>(255, data.size() - at);
      b.push_back(static_cast<std::uint8_t>(n));
      b.insert(b.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    // The zero-length block ends the frame's data.
    b.push_back(0);
  }
  // Leaving out the trailer lets tests build files cut short.
  if (trailer) b.push_back(0x3B);
  return b;
}

}  // namespace guild::test
