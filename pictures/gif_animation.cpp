#include "pictures/gif_animation.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace guild {
namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::size_t kHeaderSize = 13;     // signature, screen width and height, flags, background, aspect
constexpr std::size_t kDescriptorSize = 9;  // left, top, width, height, flags
constexpr int kMaxCodeBits = 12;
constexpr int kMaxMinimumCodeSize = 11;
constexpr int kTableSize = 1 << kMaxCodeBits;
constexpr int kZeroDelayMs = 50;

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::vector<std::uint32_t> readPalette(const std::vector<std::uint8_t>& b, std::size_t at, int entries) {
  std::vector<std::uint32_t> palette(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i, at += 3)
    palette[static_cast<std::size_t>(i)] = 0xFF000000u | (static_cast<std::uint32_t>(b[at]) << 16) |
                                           (static_cast<std::uint32_t>(b[at + 1]) << 8) | b[at + 2];
  return palette;
}

// Decodes LZW codes into out until the data, an end code, a broken code or the end of out;
// returns how many indices were written.
std::size_t decodeLzw(const std::uint8_t* data, std::size_t size, int minimumCodeSize, std::uint8_t* out,
                      std::size_t outSize) {
  if (minimumCodeSize < 1 || minimumCodeSize > kMaxMinimumCodeSize) return 0;
  std::array<std::uint16_t, kTableSize> prefix{};
  std::array<std::uint8_t, kTableSize> suffix{};
  std::array<std::uint8_t, kTableSize> first{};
  std::array<std::uint8_t, kTableSize> stack{};
  const int clear = 1 << minimumCodeSize;
  const int end = clear + 1;
  for (int code = 0; code < clear && code < kTableSize; ++code) {
    suffix[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
    first[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
  }
  int codeSize = minimumCodeSize + 1;
  int next = clear + 2;
  int previous = -1;
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t in = 0;
  std::size_t written = 0;
  while (written < outSize) {
    while (bitCount < codeSize && in < size) {
      bits |= static_cast<std::uint32_t>(data[in++]) << bitCount;
      bitCount += 8;
    }
    if (bitCount < codeSize) break;
    const int code = static_cast<int>(bits & ((1u << codeSize) - 1));
    bits >>= codeSize;
    bitCount -= codeSize;

    if (code == clear) {
      codeSize = minimumCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (previous < 0) {
      if (code > clear) break;  // the first code after a clear must be a literal
      out[written++] = static_cast<std::uint8_t>(code);
      previous = code;
      continue;
    }
    if (code > next || (code == next && next >= kTableSize)) break;  // no such code yet

    // Walk the string back to front onto the stack; a code equal to next is previous plus its first.
    int top = 0;
    int walk = code;
    if (code == next) {
      stack[static_cast<std::size_t>(top++)] = first[static_cast<std::size_t>(previous)];
      walk = previous;
    }
    while (walk > end) {
      stack[static_cast<std::size_t>(top++)] = suffix[static_cast<std::size_t>(walk)];
      walk = prefix[static_cast<std::size_t>(walk)];
    }
    stack[static_cast<std::size_t>(top++)] = static_cast<std::uint8_t>(walk);
    const std::uint8_t head = static_cast<std::uint8_t>(walk);
    while (top > 0 && written < outSize) out[written++] = stack[static_cast<std::size_t>(--top)];

    // A full table takes no more entries until a clear code comes (a "deferred clear").
    if (next < kTableSize) {
      prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(previous);
      suffix[static_cast<std::size_t>(next)] = head;
      first[static_cast<std::size_t>(next)] = first[static_cast<std::size_t>(previous)];
      ++next;
      if (next == (1 << codeSize) && codeSize < kMaxCodeBits) ++codeSize;
    }
    previous = code;
  }
  return written;
}

// The row that the n-th decoded row of an interlaced frame belongs on.
int interlacedRow(int n, int height) {
  static constexpr int kStart[] = {0, 4, 2, 1};
  static constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    const int rows = height > kStart[pass] ? (height - kStart[pass] + kStep[pass] - 1) / kStep[pass] : 0;
    if (n < rows) return kStart[pass] + n * kStep[pass];
    n -= rows;
  }
  return height;  // beyond the frame
}

}  // namespace

std::optional<GifAnimation> GifAnimation::open(std::vector<std::uint8_t> bytes, std::uint32_t background) {
  if (recognisePicture(bytes) != PictureFormat::Gif || bytes.size() < kHeaderSize) return std::nullopt;
  const int width = le16(bytes, 6);
  const int height = le16(bytes, 8);
  if (!pictureSizeAllowed(width, height)) return std::nullopt;
  GifAnimation gif;
  const std::uint8_t flags = bytes[10];
  std::size_t at = kHeaderSize;
  if (flags & 0x80) {
    const int entries = 2 << (flags & 7);
    if (at + static_cast<std::size_t>(entries) * 3 > bytes.size()) return std::nullopt;
    gif.m_globalPalette = readPalette(bytes, at, entries);
    at += static_cast<std::size_t>(entries) * 3;
  }
  gif.m_bytes = std::move(bytes);
  gif.m_firstBlock = gif.m_position = at;
  gif.m_canvas.width = width;
  gif.m_canvas.height = height;
  gif.m_canvas.argb.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), background);
  gif.m_animated = gif.countFrames(2) > 1;
  gif.m_background = background;
  return gif;
}

bool GifAnimation::nextFrame() {
  if (m_repeating) {
    m_shown = (m_shown + 1) % m_kept.size();
    return true;
  }
  // Disposal 2 and 3 give the area back as it was before the frame was drawn.
  if ((m_disposal == 2 || m_disposal == 3) && !m_saved.empty()) {
    for (int row = 0; row < m_area.height; ++row)
      std::memcpy(&m_canvas.argb[static_cast<std::size_t>(m_area.top + row) * m_canvas.width + m_area.left],
                  &m_saved[static_cast<std::size_t>(row) * m_area.width],
                  static_cast<std::size_t>(m_area.width) * 4);
  }
  m_disposal = 0;
  m_saved.clear();
  if (drawFrameAt()) {
    keepFrame();
    return true;
  }
  // After the last frame the sequence starts again from the first, over the canvas as it is.
  if (m_framesThisRound == 0) return false;
  endRound();
  if (m_repeating) return true;
  m_position = m_firstBlock;
  m_framesThisRound = 0;
  if (!drawFrameAt()) return false;
  keepFrame();
  return true;
}

void GifAnimation::keepFrame() {
  if (!m_keeping) return;
  const std::size_t bytes = m_canvas.argb.size() * sizeof(std::uint32_t);
  if (m_keptBytes + bytes > kKeptBytes) {
    // Too large to keep: this picture is decoded frame by frame for as long as it is shown.
    m_keeping = false;
    m_kept = {};
    m_roundsCompared = kRoundsCompared;
    return;
  }
  m_kept.push_back({m_canvas, m_delayMs});
  m_keptBytes += bytes;
}

void GifAnimation::endRound() {
  if (m_keeping && !m_kept.empty()) {
    m_repeating = true;
    m_shown = 0;
    m_canvas.argb = {};
    m_saved = {};
    m_data = {};
    m_indices = {};
    return;
  }
  if (m_roundsCompared >= kRoundsCompared) return;
  // The decoder draws the same frames over the same canvas alike: a round that ends where it
  // started is followed by itself for ever, and the next one is kept. Most rounds end where they
  // started from the first (which starts on the background), some from the second (frames drawn
  // over what the last round left).
  const bool backToStart = m_roundsCompared == 0
                               ? std::all_of(m_canvas.argb.begin(), m_canvas.argb.end(),
                                             [&](std::uint32_t p) { return p == m_background; })
                               : m_canvas.argb == m_roundStart;
  ++m_roundsCompared;
  m_keeping = backToStart;
  m_roundStart = backToStart ? std::vector<std::uint32_t>() : m_canvas.argb;
}

bool GifAnimation::skipSubBlocks(std::size_t& at) const {
  while (at < m_bytes.size()) {
    const std::size_t length = m_bytes[at++];
    if (length == 0) return true;
    at += length;
  }
  return false;
}

bool GifAnimation::drawFrameAt() {
  if (m_framesThisRound >= kMaxGifFrames) return false;
  FrameControl control;
  std::size_t at = m_position;
  while (at < m_bytes.size()) {
    const std::uint8_t block = m_bytes[at++];
    if (block == kImage) {
      const bool drawn = decodeImage(at, control);
      m_position = at;
      if (drawn) ++m_framesThisRound;
      return drawn;
    }
    if (block != kExtension || at >= m_bytes.size()) break;
    const std::uint8_t label = m_bytes[at++];
    if (label == kGraphicControl && at + 5 <= m_bytes.size() && m_bytes[at] == 4) {
      const std::uint8_t flags = m_bytes[at + 1];
      control.disposal = (flags >> 2) & 7;
      control.delay = le16(m_bytes, at + 2);
      control.transparent = (flags & 1) ? m_bytes[at + 4] : -1;
    }
    if (!skipSubBlocks(at)) break;
  }
  // The trailer, or data that is no block at all, ends the round.
  m_position = m_bytes.size();
  return false;
}

bool GifAnimation::decodeImage(std::size_t& at, const FrameControl& control) {
  if (at + kDescriptorSize > m_bytes.size()) {
    at = m_bytes.size();
    return false;
  }
  const int left = le16(m_bytes, at);
  const int top = le16(m_bytes, at + 2);
  const int width = le16(m_bytes, at + 4);
  const int height = le16(m_bytes, at + 6);
  const std::uint8_t flags = m_bytes[at + 8];
  at += kDescriptorSize;
  std::vector<std::uint32_t> localPalette;
  if (flags & 0x80) {
    const int entries = 2 << (flags & 7);
    if (at + static_cast<std::size_t>(entries) * 3 > m_bytes.size()) {
      at = m_bytes.size();
      return false;
    }
    localPalette = readPalette(m_bytes, at, entries);
    at += static_cast<std::size_t>(entries) * 3;
  }
  const std::vector<std::uint32_t>& palette = (flags & 0x80) ? localPalette : m_globalPalette;
  if (at >= m_bytes.size()) return false;
  const int minimumCodeSize = m_bytes[at++];

  // Gather the image data's sub-blocks; a stream cut short gives what there is.
  m_data.clear();
  while (at < m_bytes.size()) {
    const std::size_t length = m_bytes[at++];
    if (length == 0) break;
    const std::size_t available = std::min(length, m_bytes.size() - at);
    m_data.insert(m_data.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  m_bytes.begin() + static_cast<std::ptrdiff_t>(at + available));
    at += available;
  }

  m_delayMs = control.delay == 0 ? kZeroDelayMs : control.delay * 10;
  // The frame's area on the canvas, clipped to the logical screen.
  Area area;
  area.left = std::min(left, m_canvas.width);
  area.top = std::min(top, m_canvas.height);
  area.width = std::min(left + width, m_canvas.width) - area.left;
  area.height = std::min(top + height, m_canvas.height) - area.top;
  if ((control.disposal == 2 || control.disposal == 3) && area.width > 0 && area.height > 0) {
    m_area = area;
    m_saved.resize(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height));
    for (int row = 0; row < area.height; ++row)
      std::memcpy(&m_saved[static_cast<std::size_t>(row) * area.width],
                  &m_canvas.argb[static_cast<std::size_t>(area.top + row) * m_canvas.width + area.left],
                  static_cast<std::size_t>(area.width) * 4);
  }
  m_disposal = control.disposal;
  // An empty frame still counts, with its delay; an oversized one ends the picture.
  if (width == 0 || height == 0) return true;
  if (!pictureSizeAllowed(width, height)) return false;

  m_indices.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::size_t decoded =
      decodeLzw(m_data.data(), m_data.size(), minimumCodeSize, m_indices.data(), m_indices.size());
  const bool interlaced = flags & 0x40;
  const std::size_t rows = (decoded + static_cast<std::size_t>(width) - 1) / static_cast<std::size_t>(width);
  for (std::size_t n = 0; n < rows; ++n) {
    const int row = interlaced ? interlacedRow(static_cast<int>(n), height) : static_cast<int>(n);
    const int y = top + row;
    if (row >= height || y >= m_canvas.height) continue;
    const std::uint8_t* indices = &m_indices[n * static_cast<std::size_t>(width)];
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(width), decoded - n * width);
    std::uint32_t* target = &m_canvas.argb[static_cast<std::size_t>(y) * m_canvas.width];
    for (std::size_t col = 0; col < count; ++col) {
      const int x = left + static_cast<int>(col);
      if (x >= m_canvas.width) break;
      const int index = indices[col];
      // Transparent pixels, and indices beyond the colour table, leave the canvas as it is.
      if (index == control.transparent || static_cast<std::size_t>(index) >= palette.size()) continue;
      target[x] = palette[static_cast<std::size_t>(index)];
    }
  }
  return true;
}

int GifAnimation::countFrames(int limit) const {
  int frames = 0;
  std::size_t at = m_firstBlock;
  while (at < m_bytes.size() && frames < limit) {
    const std::uint8_t block = m_bytes[at++];
    if (block == kImage) {
      if (at + kDescriptorSize > m_bytes.size()) break;
      const std::uint8_t flags = m_bytes[at + 8];
      at += kDescriptorSize;
      if (flags & 0x80) at += static_cast<std::size_t>(2 << (flags & 7)) * 3;
      ++at;  // minimum code size
      if (!skipSubBlocks(at)) {
        ++frames;  // cut short, but drawn as far as it goes
        break;
      }
      ++frames;
    } else if (block == kExtension && at < m_bytes.size()) {
      ++at;
      if (!skipSubBlocks(at)) break;
    } else {
      break;
    }
  }
  return frames;
}

}  // namespace guild
