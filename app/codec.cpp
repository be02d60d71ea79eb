/*
 * Converts between the program's GB18030 Text and Qt strings. Qt's own converter is used when this
 * Qt build has one, and the platform converter is used otherwise. toQString and fromQString pick
 * the path through qtHasCodec. toDisplayString turns CRLF into LF. gbkFromUtf8 takes UTF-8 to
 * GB18030 and rejects the result if any character needs four bytes.
 */
#include "app/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace guild {
namespace {

constexpr const char* kCodecName = "GB18030";

bool qtHasCodec() {
  // The check runs once per process, and the static keeps later calls from building an encoder
  // each time.
  static const bool available = QStringEncoder(kCodecName).isValid();
  return available;
}

// A four-byte GB18030 sequence has a digit as its second byte; GBK has no such characters.
bool isGbkOnly(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x81) continue;
    if (i + 1 >= bytes.size()) return false;
    const auto trail = static_cast<unsigned char>(bytes[i + 1]);
    // Example: 0x81 0x30 fails at the first pair. 0xB0 0xA1 passes, and i then steps past both
    // bytes.
    if (trail >= 0x30 && trail <= 0x39) return false;
    ++i;
  }
  return true;
}

}  // namespace

QString toQString(const Text& text) {
  if (text.isEmpty()) return {};
  if (!qtHasCodec()) return platformDecodeGb18030(text.bytes());
  QStringDecoder decoder(kCodecName);
  return decoder.decode(QByteArrayView(text.bytes().data(), text.length()));
}

Text fromQString(const QString& string) {
  if (!qtHasCodec()) return platformEncodeGb18030(string);
  QStringEncoder encoder(kCodecName);
  const QByteArray bytes = encoder.encode(string);
  return Text(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString toDisplayString(const Text& text) {
  QString string = toQString(text);
  string.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return string;
}

std::optional<Text> gbkFromUtf8(std::string_view utf8) {
  // Stateless, so that a sequence cut off at the end counts as an error too.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  const QString string = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
  if (decoder.hasError()) return std::nullopt;
  Text text = fromQString(string);
  // UTF-8 text that decodes and encodes still fails here when a character has no two-byte GB18030
  // form.
  if (!isGbkOnly(text.bytes())) return std::nullopt;
  return text;
}

// Input that is not valid UTF-8, or that needs four-byte characters, gives an empty Text rather
// than an error.
Text gbk(std::string_view utf8) { return gbkFromUtf8(utf8).value_or(Text()); }

}  // namespace guild
