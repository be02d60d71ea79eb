/*
 * Converts property values between their number and text forms, and a picture's image bytes to and
 * from a text.
 */
#include "core/values.h"

#include <charconv>
#include <string>

namespace guild {

std::int32_t asInteger(const PropertyValue& value) {
  if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
  const std::string_view bytes = std::get<Text>(value).bytes();
  std::int32_t parsed = 0;
  // Reads only leading decimal digits, with an optional minus: "12ab" gives 12. A text with no
  // leading number, or one beyond 32 bits, leaves 0.
  std::from_chars(bytes.data(), bytes.data() + bytes.size(), parsed);
  return parsed;
}

Text asText(const PropertyValue& value) {
  if (const auto* text = std::get_if<Text>(&value)) return *text;
  return Text(std::to_string(std::get<std::int32_t>(value)));
}

Text pictureText(const Picture& picture) {
  if (!picture) return Text();
  return Text(std::string_view(reinterpret_cast<const char*>(picture->data()), picture->size()));
}

Picture pictureFromText(const Text& text) {
  const std::string_view bytes = text.bytes();
  // An absent or empty text is no picture, just as no picture reads back as an absent text.
  if (bytes.empty()) return nullptr;
  return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
}

}  // namespace guild
