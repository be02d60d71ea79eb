// The value types of the form model: numbers, colours, fonts, borders, pointers, property values
// and handler results.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "core/text.h"

namespace guild {

using WindowNumber = std::int32_t;
using ElementNumber = std::int32_t;
using TypeNumber = std::int32_t;
using EventNumber = std::int32_t;
using PropertyNumber = std::int32_t;

// A window as handlers name it: its number and the type number of its own element.
struct WindowRef {
  WindowNumber number;
  TypeNumber type;
};

// Low three bytes red, green, blue with red lowest; kDefaultColour draws as the button face.
using Colour = std::uint32_t;
inline constexpr Colour kDefaultColour = 0xFF000000;
constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}

// A stored font: the height is a pixel size; an empty face means the system's default face.
struct Font {
  std::int32_t height = 0;
  std::int32_t weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Text face;
};
inline constexpr std::int32_t kBold = 700;

enum class BorderKind : std::int32_t { None, Sunken, Raised, ShallowSunken, Framed, SingleLine };

// 0 none, or a standard pointer by its platform number.
struct MousePointer {
  std::int32_t standard = 0;
};
inline constexpr std::int32_t kArrowPointer = 32512;
inline constexpr std::int32_t kIBeamPointer = 32513;
inline constexpr std::int32_t kHandPointer = 32649;

// The bytes of an image file, shared by the form data and the controls made from it.
using Picture = std::shared_ptr<const std::vector<std::uint8_t>>;

struct Place {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// What readProperty gives and writeProperty takes: a number (integers and logicals) or a text.
using PropertyValue = std::variant<std::int32_t, Text>;
std::int32_t asInteger(const PropertyValue& value);
Text asText(const PropertyValue& value);
// A picture setting reads and writes as the bytes of its image file; no bytes is no picture.
Text pictureText(const Picture& picture);
Picture pictureFromText(const Text& text);

// No value, or one 32-bit value; for a logical result 0 is false.
using HandlerResult = std::optional<std::int32_t>;
inline bool isFalse(const HandlerResult& result) { return result.has_value() && *result == 0; }

using EventArgs = std::span<const std::int32_t>;
using Handler = HandlerResult (*)(EventArgs args);

template <class T>
T clampTo(T value, T low, T high) {
  return value < low ? low : (value > high ? high : value);
}

}  // namespace guild
