// The platform's GB18030 converter through code page 54936.
#include <windows.h>

#include <algorithm>

#include "core/platform_codec.h"

namespace guild {
namespace {

constexpr UINT kCodePageGb18030 = 54936;
constexpr UINT kCodePageGbk = 936;

// Every Windows since XP has GB18030; where it is missing, its GBK part is the best there is.
UINT codePage() {
  static const UINT page = IsValidCodePage(kCodePageGb18030) ? kCodePageGb18030 : kCodePageGbk;
  return page;
}

std::wstring toWide(UINT codePage, std::string_view bytes) {
  const int length =
      MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return wide;
}

std::string fromWide(UINT codePage, const std::wstring& wide) {
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), length, nullptr,
                      nullptr);
  return bytes;
}

// Reads as the iconv path does: a byte that starts no character becomes U+FFFD and the bytes after
// it are read afresh; a sequence of the four-byte shape that names no character is one U+FFFD. The
// code page itself would swallow the byte after a bad lead byte, or give "?".
std::wstring readGb18030(std::string_view bytes) {
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(bytes.size(), L'\0');
  const int whole =
      MultiByteToWideChar(codePage(), MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), size);
  if (whole > 0 || bytes.empty()) {
    wide.resize(static_cast<std::size_t>(whole));
    return wide;
  }
  wide.clear();
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      wide += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    const bool fourByteShape = startsFourByteShape(bytes.substr(i));
    const std::size_t length = fourByteShape ? 4 : std::min<std::size_t>(2, bytes.size() - i);
    wchar_t character[2];
    const int read = MultiByteToWideChar(codePage(), MB_ERR_INVALID_CHARS, bytes.data() + i,
                                         static_cast<int>(length), character, 2);
    if (read > 0) {
      wide.append(character, static_cast<std::size_t>(read));
      i += length;
    } else {
      wide += L'\xFFFD';
      i += fourByteShape ? 4 : 1;
    }
  }
  return wide;
}

}  // namespace

bool platformHasGb18030() { return codePage() == kCodePageGb18030; }

std::string platformGb18030ToUtf8(std::string_view bytes) { return fromWide(CP_UTF8, readGb18030(bytes)); }

std::string platformUtf8ToGb18030(std::string_view utf8) {
  return fromWide(codePage(), toWide(CP_UTF8, utf8));
}

}  // namespace guild
