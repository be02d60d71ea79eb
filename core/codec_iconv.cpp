// The platform's GB18030 converter through iconv.
#include <iconv.h>

#include "core/platform_codec.h"

namespace guild {
namespace {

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
  while (inLeft > 0) {
    char* out = buffer.data();
    std::size_t outLeft = buffer.size();
    const bool failed = iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
    output.append(buffer.data(), buffer.size() - outLeft);
    if (!failed) break;
    output.append(replacement);
    const std::size_t skip = startsFourByteShape(std::string_view(in, inLeft)) ? 4 : 1;
    in += skip;
    inLeft -= skip;
  }
  iconv_close(cd);
  return output;
}

}  // namespace

bool platformHasGb18030() { return true; }

std::string platformGb18030ToUtf8(std::string_view bytes) {
  return convert("UTF-8", "GB18030", bytes, "\xEF\xBF\xBD");
}

// The replacement character's GB18030 sequence stands for what cannot be written.
std::string platformUtf8ToGb18030(std::string_view utf8) {
  return convert("GB18030", "UTF-8", utf8, "\x84\x31\xA4\x37");
}

}  // namespace guild
