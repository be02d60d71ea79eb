#include "core/text.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace guild {
namespace {

AllocationFailureHandler g_failureHandler = nullptr;

}  // namespace

void setAllocationFailureHandler(AllocationFailureHandler handler) { g_failureHandler = handler; }

void allocationFailed(std::size_t bytes) {
  if (g_failureHandler) g_failureHandler(bytes);
  // A handler that returned leaves nothing sensible to do with the missing block.
  std::abort();
}

template <class T>
T* TextAllocator<T>::allocate(std::size_t n) {
  const std::size_t bytes = n * sizeof(T);
  if (n > static_cast<std::size_t>(-1) / sizeof(T)) allocationFailed(static_cast<std::size_t>(-1));
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) allocationFailed(bytes);
  return static_cast<T*>(block);
}

template <class T>
void TextAllocator<T>::deallocate(T* p, std::size_t) noexcept {
  std::free(p);
}

template struct TextAllocator<char>;

std::int32_t textLength(const Text& text) { return text.length(); }

Text textRight(const Text& text, std::int32_t count) {
  if (count <= 0) return Text();
  const std::int32_t length = text.length();
  if (count > length) count = length;
  if (count == 0) return Text();
  // The cut ignores double-byte characters: callers pick counts that fall on boundaries.
  return Text(text.bytes().substr(static_cast<std::size_t>(length - count)));
}

int compareText(const Text& a, const Text& b) {
  const std::string_view x = a.bytes();
  const std::string_view y = b.bytes();
  const std::size_t common = x.size() < y.size() ? x.size() : y.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto cx = static_cast<unsigned char>(x[i]);
    const auto cy = static_cast<unsigned char>(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  if (x.size() == y.size()) return 0;
  return x.size() < y.size() ? -1 : 1;
}

Text concatTexts(std::initializer_list<const Text*> parts) {
  std::size_t total = 0;
  for (const Text* part : parts) total += part->bytes().size();
  TextBytes joined;
  joined.reserve(total);
  for (const Text* part : parts) joined.append(part->bytes().data(), part->bytes().size());
  // Always a new text, never absent, even when every part is empty.
  return Text::adopt(std::move(joined));
}

std::int64_t truncateToInteger(double x) {
  // std::trunc rounds toward zero whatever the current rounding mode is.
  return static_cast<std::int64_t>(std::trunc(x));
}

}  // namespace guild
