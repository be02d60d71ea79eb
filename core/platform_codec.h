// The platform's own GB18030 converter, for a Qt built without it: code page 54936 on Windows
// (codec_windows.cpp), iconv elsewhere (codec_iconv.cpp); the build takes the one that fits. UTF-8
// on the other side. A byte that starts no character becomes U+FFFD and the bytes after it are
// read afresh.
#pragma once

#include <string>
#include <string_view>

namespace guild {

// False where the platform has only GBK (wine lacks code page 54936): then a character outside
// GBK reads and writes as the replacement, U+FFFD or "?".
bool platformHasGb18030();

std::string platformGb18030ToUtf8(std::string_view bytes);
// The UTF-8 holds no lone surrogate: the caller has made each the replacement character.
std::string platformUtf8ToGb18030(std::string_view utf8);

// Whether the bytes start with the shape of a four-byte GB18030 sequence (lead, digit, lead,
// digit): when it names no character, it is read as one replacement, not four.
inline bool startsFourByteShape(std::string_view bytes) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  return bytes.size() >= 4 && at(0) >= 0x81 && at(0) <= 0xFE && at(1) >= 0x30 && at(1) <= 0x39 &&
         at(2) >= 0x81 && at(2) <= 0xFE && at(3) >= 0x30 && at(3) <= 0x39;
}

}  // namespace guild
