// The one road between the program's GBK texts and Qt's strings. GB18030 is byte-identical to GBK
// for every GBK character and also encodes the characters GBK lacks, so nothing typed is lost.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "core/text.h"

namespace guild {

QString toQString(const Text& text);
Text fromQString(const QString& string);

// As toQString, with the "\r\n" line breaks of captions turned into Qt's "\n".
QString toDisplayString(const Text& text);

// A UTF-8 literal of the program's own sources as a GBK text. Empty when the bytes are not UTF-8
// or hold a character that GBK lacks (it would take four bytes and break byte counting).
std::optional<Text> gbkFromUtf8(std::string_view utf8);
// For the program's own constant texts, which the unit tests prove convertible.
Text gbk(std::string_view utf8);

// Qt's converter, or the platform's own when Qt was built without the GB18030 codec. Both read a
// byte that starts no character, also at the end, as U+FFFD, and write a lone surrogate as U+FFFD.
enum class CodecPath { Qt, Platform };
QString decodeGb18030(std::string_view bytes, CodecPath path);
Text encodeGb18030(const QString& string, CodecPath path);

}  // namespace guild
