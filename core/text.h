// GBK byte strings and the text operations that handlers use. Every length, position and count
// is in bytes; an absent text and the empty text behave alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace guild {

// Where text blocks come from: an allocation that fails calls the failure handler with the
// number of bytes asked for (the runtime shows its fatal error box there and never returns).
using AllocationFailureHandler = void (*)(std::size_t bytes);
void setAllocationFailureHandler(AllocationFailureHandler handler);
[[noreturn]] void allocationFailed(std::size_t bytes);

template <class T>
struct TextAllocator {
  using value_type = T;
  TextAllocator() = default;
  template <class U>
  TextAllocator(const TextAllocator<U>&) {}
  T* allocate(std::size_t n);
  void deallocate(T* p, std::size_t) noexcept;
  friend bool operator==(const TextAllocator&, const TextAllocator&) { return true; }
};

using TextBytes = std::basic_string<char, std::char_traits<char>, TextAllocator<char>>;

// A GBK text that owns its bytes. Default-constructed it is absent; absent and empty compare
// equal and every operation treats them alike, but the difference can be asked for.
class Text {
 public:
  Text() = default;
  explicit Text(std::string_view bytes) : m_bytes(bytes.data(), bytes.size()), m_present(true) {}
  static Text absent() { return Text(); }
  // Takes over a block that was built in place.
  static Text adopt(TextBytes&& bytes) {
    Text text;
    text.m_bytes = std::move(bytes);
    text.m_present = true;
    return text;
  }

  bool isAbsent() const { return !m_present; }
  bool isEmpty() const { return m_bytes.empty(); }
  std::int32_t length() const { return static_cast<std::int32_t>(m_bytes.size()); }
  std::string_view bytes() const { return {m_bytes.data(), m_bytes.size()}; }
  const char* c_str() const { return m_bytes.c_str(); }

  friend bool operator==(const Text& a, const Text& b) { return a.bytes() == b.bytes(); }

 private:
  TextBytes m_bytes;
  bool m_present = false;
};

std::int32_t textLength(const Text& text);
Text textRight(const Text& text, std::int32_t count);
int compareText(const Text& a, const Text& b);
Text concatTexts(std::initializer_list<const Text*> parts);
template <class... Texts>
Text concatTexts(const Text& first, const Texts&... rest) {
  return concatTexts({&first, &rest...});
}
std::int64_t truncateToInteger(double x);
// Texts release themselves; this drops the block early, as a handler that is done with it would.
inline void releaseText(Text& text) { text = Text(); }

}  // namespace guild
