// The platform's GB18030 converter, for a Qt built without it (no ICU). Code page 54936 on
// Windows, iconv elsewhere.
#include "app/codec.h"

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
// Runs iconv between the named encodings. A pair that cannot be opened gives an empty string.
std::string convert(const char* to, const char* from, std::string_view input) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  // The output is sized at four bytes per input byte plus four. Example: 10 input bytes give a
  // 44-byte buffer.
  std::string output(input.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  char* out = output.data();
  std::size_t outLeft = output.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
      // Skip one undecodable byte rather than lose the rest of the text.
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  // Only the bytes actually written are kept. Example: if 30 of 44 bytes stay unused, outLeft is
  // 30 and 14 bytes remain.
  output.resize(output.size() - outLeft);
  return output;
}
#endif

}  // namespace

QString platformDecodeGb18030(std::string_view bytes) {
#ifdef _WIN32
  // The first call, with no buffer, only returns the number of UTF-16 units needed. The second
  // call fills a vector of exactly that size. A length of 0 gives an empty string.
  const int length =
      MultiByteToWideChar(kCodePageGb18030, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(length));
  MultiByteToWideChar(kCodePageGb18030, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return QString::fromWCharArray(wide.data(), length);
#else
  (void)kCodePageGb18030;
  // GB18030 bytes go to UTF-8 through iconv, and fromStdString then reads them as UTF-8.
  return QString::fromStdString(convert("UTF-8", "GB18030", bytes));
#endif
}

Text platformEncodeGb18030(const QString& string) {
#ifdef _WIN32
  const std::wstring wide = string.toStdWString();
  // The same two-call pattern as in decoding: first measure the byte count, then convert into a
  // string of that size.
  const int length = WideCharToMultiByte(kCodePageGb18030, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(kCodePageGb18030, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return Text(bytes);
#else
  // toStdString yields UTF-8, which is the source encoding named here.
  return Text(convert("GB18030", "UTF-8", string.toStdString()));
#endif
}

}  // namespace guild
