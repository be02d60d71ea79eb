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

}  // namespace guild
