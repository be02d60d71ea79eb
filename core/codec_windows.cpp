// The platform's GB18030 converter through code page 54936.
#include <windows.h>

#include "core/platform_codec.h"

namespace guild {
namespace {

constexpr UINT kCodePageGb18030 = 54936;

std::wstring toWide(UINT codePage, std::string_view bytes) {
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return wide;
}

std::string fromWide(UINT codePage, const std::wstring& wide) {
  const int length =
      WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), length, nullptr,
                      nullptr);
  return bytes;
}

}  // namespace

std::string platformGb18030ToUtf8(std::string_view bytes) {
  return fromWide(CP_UTF8, toWide(kCodePageGb18030, bytes));
}

std::string platformUtf8ToGb18030(std::string_view utf8) {
  return fromWide(kCodePageGb18030, toWide(CP_UTF8, utf8));
}

}  // namespace guild
