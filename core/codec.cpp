#include "core/codec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "core/platform_codec.h"

namespace guild {
namespace {

constexpr const char* kCodecName = "GB18030";

bool qtHasCodec() {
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
    if (trail >= 0x30 && trail <= 0x39) return false;
    ++i;
  }
  return true;
}

}  // namespace

QString decodeGb18030(std::string_view bytes, CodecPath path) {
  if (bytes.empty()) return {};
  // A sequence cut off at the end would wait for more bytes and vanish: a NUL behind it makes it
  // as bad as the same bytes in the middle, and is taken off again.
  std::string ended(bytes);
  ended.push_back('\0');
  QString string;
  if (path == CodecPath::Platform) {
    string = QString::fromStdString(platformGb18030ToUtf8(ended));
  } else {
    // Opening the codec costs more than decoding a caption: one decoder per thread, made afresh
    // for each text by resetting it.
    thread_local QStringDecoder decoder(kCodecName);
    decoder.resetState();
    string = decoder.decode(QByteArrayView(ended.data(), static_cast<qsizetype>(ended.size())));
  }
  string.chop(1);
  return string;
}

Text encodeGb18030(const QString& string, CodecPath path) {
  // A lone surrogate (half a character, from a paste or an input method) is no character: it
  // becomes the replacement character, as a bad byte does when reading.
  QString whole = string;
  for (qsizetype i = 0; i < whole.size(); ++i) {
    if (whole[i].isHighSurrogate() && i + 1 < whole.size() && whole[i + 1].isLowSurrogate())
      ++i;
    else if (whole[i].isSurrogate())
      whole[i] = QChar::ReplacementCharacter;
  }
  if (path == CodecPath::Platform) return Text(platformUtf8ToGb18030(whole.toStdString()));
  QStringEncoder encoder(kCodecName);
  const QByteArray bytes = encoder.encode(whole);
  return Text(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QString toQString(const Text& text) {
  return decodeGb18030(text.bytes(), qtHasCodec() ? CodecPath::Qt : CodecPath::Platform);
}

Text fromQString(const QString& string) {
  return encodeGb18030(string, qtHasCodec() ? CodecPath::Qt : CodecPath::Platform);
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
  if (!isGbkOnly(text.bytes())) return std::nullopt;
  return text;
}

Text gbk(std::string_view utf8) { return gbkFromUtf8(utf8).value_or(Text()); }

}  // namespace guild
