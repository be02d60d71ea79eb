// The platform's GB18030 converter, for a Qt built without it (no ICU). Code page 54936 on
// Windows, iconv elsewhere.
#include "core/codec.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <vector>

namespace guild {
namespace {

constexpr unsigned kCodePageGb18030 = 54936;

#ifndef _WIN32
// Reads as Qt's converter does: a byte that starts no character becomes the replacement and the
// bytes after it are read afresh; a sequence of the four-byte shape that names no character is one
// replacement.
std::string convert(const char* to, const char* from, std::string_view input, std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string output;
  std::string buffer(input.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  const auto fourByteShape = [&] {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    return inLeft >= 4 && at(0) >= 0x81 && at(0) <= 0xFE && at(1) >= 0x30 && at(1) <= 0x39 && at(2) >= 0x81 &&
           at(2) <= 0xFE && at(3) >= 0x30 && at(3) <= 0x39;
  };
  while (inLeft > 0) {
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    const bool failed = iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
    output.append(buffer.data(), buffer.size() - outLeft);
    if (!failed) break;
    output.append(replacement);
    const std::size_t skip = fourByteShape() ? 4 : 1;
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  return output;
}
#endif

}  // namespace

QString platformDecodeGb18030(std::string_view bytes) {
#ifdef _WIN32
  const int length =
      MultiByteToWideChar(kCodePageGb18030, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(length));
  MultiByteToWideChar(kCodePageGb18030, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return QString::fromWCharArray(wide.data(), length);
#else
  (void)kCodePageGb18030;
  return QString::fromStdString(convert("UTF-8", "GB18030", bytes, "\xEF\xBF\xBD"));
#endif
}

Text platformEncodeGb18030(const QString& string) {
#ifdef _WIN32
  const std::wstring wide = string.toStdWString();
  const int length = WideCharToMultiByte(kCodePageGb18030, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kCodePageGb18030, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return Text(bytes);
#else
  return Text(convert("GB18030", "UTF-8", string.toStdString(), "\x84\x31\xA4\x37"));
#endif
}

}  // namespace guild
