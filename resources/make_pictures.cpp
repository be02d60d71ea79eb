// Draws the program's own pictures with QPainter and writes them into resources/:
//   contact_banner.jpg  622 x 170: a penguin mascot with headphones beside a green panel that asks
//                       the viewer to add the owner as a friend, the owner's number in rainbow
//                       digits, a light-blue sky and a handwritten-style slogan;
//   icon.png            32 x 32: the guild's short name and "客户端" in rainbow letters, the
//                       window icon;
//   icons/lanqi-client-N.png, icon.ico
//                       the icon at 16, 24, 32, 48, 64, 128 and 256 pixels for the desktop, and
//                       all of them in one ICO for the Windows resource;
//   guild_banner.gif    300 x 160, two frames of 0.5 s, endless: the guild's name and slogan in
//                       rainbow three-dimensional letters, the outline only on the first frame;
//   couple.jpg          500 x 600: a cartoon boy and girl above a short English caption;
//   studio_banner.gif   500 x 200, two frames of 0.5 s, endless: the studio's name in rainbow
//                       three-dimensional letters, the outline only on the first frame;
//   studio_poster.jpg   770 x 1117: the studio's poster with rainbow title letters, the shop's
//                       number, a red crown, the studio's name and a QR code to scan.
// Usage: make_pictures <resources folder> <owner's number>
#include <gif_lib.h>
#include <qrencode.h>

#include <QApplication>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// Every picture's Chinese text and the banners' big lines use this one font family; a machine
// without it falls back to whatever face the font system substitutes, which changes letter widths
// and therefore every centred position computed below.
const QString kFace = QStringLiteral("Noto Serif CJK SC");

// Hues run from 0 up to below 300 rather than round the full circle, so the last letter never
// comes back to the first letter's red; five letters get hues 0, 60, 120, 180 and 240. The max
// guards a count of zero.
QColor rainbow(int i, int count) { return QColor::fromHsv((i * 300 / std::max(1, count)) % 360, 200, 255); }

// Letters with a dark outline and a lighter shadow, each in the next colour of the rainbow.
void rainbowText(QPainter& p, const QString& text, QPoint at, const QFont& font, int outline) {
  // Each character is laid out on its own so it can take its own colour; the next one starts after
  // this character's own advance, so kerning between pairs is not applied.
  QFontMetrics metrics(font);
  int x = at.x();
  for (int i = 0; i < text.size(); ++i) {
    QPainterPath path;
    path.addText(x, at.y(), font, text.mid(i, 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    // The shadow is drawn first, 2 pixels down and right in translucent black, so the coloured
    // face and its outline then cover all but its lower-right edge.
    p.drawPath(path.translated(2, 2));
    if (outline > 0) {
      // The outline is a stroke on the glyph path, centred on its edge, so half of its width falls
      // outside the letter and widens it visually without moving the next character.
      p.setPen(QPen(QColor(40, 30, 60), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
      p.setPen(Qt::NoPen);
    }
    p.setBrush(rainbow(i, static_cast<int>(text.size())));
    p.drawPath(path);
    x += metrics.horizontalAdvance(text.mid(i, 1));
  }
}

// Every shape is placed by an offset from c, so moving c moves the whole penguin; the body's
// centre sits 45 to the left of and 20 above c.
void drawPenguin(QPainter& p, QPointF c) {
  // Body, belly, eyes, beak, feet; headphones over the head.
  p.setPen(QPen(QColor(20, 20, 30), 2));
  p.setBrush(QColor(35, 40, 55));
  p.drawEllipse(c + QPointF(-45, -20), 45, 58);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(-45, -8), 30, 44);
  p.setBrush(QColor(35, 40, 55));
  p.drawEllipse(c + QPointF(-45, -70), 36, 32);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(-57, -74), 10, 12);
  p.drawEllipse(c + QPointF(-33, -74), 10, 12);
  p.setBrush(QColor(20, 20, 30));
  p.drawEllipse(c + QPointF(-55, -72), 4, 6);
  p.drawEllipse(c + QPointF(-31, -72), 4, 6);
  p.setBrush(QColor(255, 170, 30));
  QPolygonF beak;
  beak << c + QPointF(-54, -60) << c + QPointF(-36, -60) << c + QPointF(-45, -50);
  p.drawPolygon(beak);
  p.drawEllipse(c + QPointF(-62, 38), 14, 6);
  p.drawEllipse(c + QPointF(-28, 38), 14, 6);
  p.setBrush(QColor(230, 80, 90));
  p.drawEllipse(c + QPointF(-60, -62), 6, 3);
  p.drawEllipse(c + QPointF(-30, -62), 6, 3);
  // Headphones: a band over the head and two cushions.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(220, 40, 80), 6, Qt::SolidLine, Qt::RoundCap));
  // Arc angles are in sixteenths of a degree: the band starts at 20 degrees and sweeps 140, so it
  // bends over the top of the head and leaves the sides open for the cushions.
  p.drawArc(QRectF(c + QPointF(-85, -108), QSizeF(80, 70)), 20 * 16, 140 * 16);
  p.setPen(QPen(QColor(20, 20, 30), 2));
  p.setBrush(QColor(220, 40, 80));
  p.drawRoundedRect(QRectF(c + QPointF(-92, -86), QSizeF(16, 30)), 6, 6);
  p.drawRoundedRect(QRectF(c + QPointF(-14, -86), QSizeF(16, 30)), 6, 6);
  // A wing waving.
  p.setBrush(QColor(35, 40, 55));
  // The wing is rotated about its own centre; save and restore keep the rotation from leaking into
  // later drawing on the same painter.
  p.save();
  p.translate(c + QPointF(-2, -20));
  p.rotate(-35);
  p.drawEllipse(QPointF(0, 0), 10, 26);
  p.restore();
}

QImage banner(const QString& number) {
  // RGB32 has no alpha, which suits JPEG output; the sky gradient fills every pixel, so nothing is
  // left uninitialised.
  QImage image(622, 170, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 170);
  sky.setColorAt(0, QColor(150, 210, 250));
  sky.setColorAt(1, QColor(225, 245, 255));
  p.fillRect(image.rect(), sky);
  // Clouds.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 220));
  // The clouds are two clusters, one at the left and one at the right edge, kept out of the green
  // panel's area.
  for (QPointF c : {QPointF(40, 30), QPointF(75, 22), QPointF(110, 32), QPointF(560, 24), QPointF(590, 30)}) {
    p.drawEllipse(c, 26, 14);
  }
  // Sun.
  QRadialGradient sun(QPointF(180, 32), 26);
  sun.setColorAt(0, QColor(255, 245, 160));
  sun.setColorAt(1, QColor(255, 200, 60, 0));
  p.setBrush(sun);
  p.drawEllipse(QPointF(180, 32), 26, 26);
  // Grass.
  p.setBrush(QColor(120, 200, 110));
  p.drawEllipse(QPointF(110, 190), 190, 50);
  // The grass ellipse has its centre below the bottom edge at y 190, so only its top shows; the
  // penguin is drawn after it so its feet sit on the grass.
  drawPenguin(p, QPointF(150, 118));

  // The green panel with its request and the number.
  const QRectF panel(220, 14, 385, 112);
  p.setPen(QPen(QColor(30, 110, 50), 3));
  p.setBrush(QColor(70, 170, 90));
  p.drawRoundedRect(panel, 16, 16);
  p.setPen(QPen(QColor(255, 255, 255, 120), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(panel.adjusted(6, 6, -6, -6), 12, 12);
  // The point size of 1 is only a placeholder, since setPixelSize then fixes the height in pixels
  // whatever the screen's resolution.
  QFont ask(kFace, 1, QFont::Bold);
  ask.setPixelSize(24);
  p.setFont(ask);
  p.setPen(Qt::white);
  p.drawText(QRectF(panel.left(), panel.top() + 12, panel.width(), 32), Qt::AlignCenter,
             QString::fromUtf8("加会长为好友 · 一起来直播"));
  QFont digits(kFace, 1, QFont::Black);
  digits.setPixelSize(40);
  // The label and the digits are measured together so the pair, not the digits alone, is centred
  // in the panel; for instance a 300-pixel number and a 40-pixel label start 170 pixels left of
  // the panel's centre.
  const int width = QFontMetrics(digits).horizontalAdvance(number);
  QFont label(kFace, 1, QFont::Bold);
  label.setPixelSize(22);
  const int labelWidth = QFontMetrics(label).horizontalAdvance(QStringLiteral("QQ:"));
  const int left = static_cast<int>(panel.center().x()) - (width + labelWidth) / 2;
  p.setFont(label);
  p.setPen(QColor(255, 250, 200));
  p.drawText(left, static_cast<int>(panel.top()) + 95, QStringLiteral("QQ:"));
  // The digits' baseline is 3 pixels lower than the label's, since their larger size and outline
  // would otherwise make them look raised.
  rainbowText(p, number, QPoint(left + labelWidth, static_cast<int>(panel.top()) + 98), digits, 3);

  // The slogan, slanted as if written by hand.
  QFont slogan(kFace, 1, QFont::Normal);
  slogan.setPixelSize(18);
  slogan.setItalic(true);
  // The painter is moved to the slogan's start and turned 1.5 degrees anticlockwise there, so the
  // text tilts about its own first letter; restore returns the painter to normal for the return.
  p.save();
  p.translate(252, 160);
  p.rotate(-1.5);
  p.setFont(slogan);
  p.setPen(QColor(40, 90, 170));
  p.drawText(0, 0, QString::fromUtf8("岚栖公会 — 有你的声音，才有我们的舞台"));
  p.restore();
  return image;
}

// Declared ahead so icon can use it before its definition further down.
qreal centred(const QString& text, const QFont& font, int width);

// The program's icon at a size a desktop asks for. From 32 pixels up, one design drawn larger: the
// guild's short name over "客户端". Below 32 the word for client would be a blur, so 24 pixels show
// the short name alone and 16 its first character, without the shadow, so that they stay legible.
QImage icon(int size) {
  // Premultiplied ARGB keeps the corners outside the rounded square transparent in the PNG and ICO
  // outputs.
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The 32-pixel design is the reference: at 256 pixels scale is 8, so the corner radius becomes
  // 48 and the name's pixel size 112.
  const qreal scale = size / 32.0;
  QLinearGradient back(0, 0, size, size);
  back.setColorAt(0, QColor(40, 30, 80));
  back.setColorAt(1, QColor(80, 40, 120));
  // The border is at least 1 pixel and a whole number of pixels wide; the rectangle is inset by
  // half of it so the stroke stays inside the picture at every size.
  const qreal edge = std::max<qreal>(1, std::round(scale));
  p.setPen(QPen(QColor(255, 255, 255, 200), edge));
  p.setBrush(back);
  p.drawRoundedRect(QRectF(edge / 2, edge / 2, size - edge, size - edge), 6 * scale, 6 * scale);
  const QString short_ = QString::fromUtf8("岚栖");
  if (size < 32) {
    // At 16 pixels only the first character is shown, at 24 both characters.
    const QString shown = size < 24 ? short_.left(1) : short_;
    QFont name(kFace, 1, QFont::Black);
    // The single character at 16 pixels gets the larger size of 13, because two characters at 24
    // pixels must share the width and get only 11.
    name.setPixelSize(size < 24 ? 13 : 11);
    name.setHintingPreference(QFont::PreferFullHinting);
    QFontMetricsF metrics(name);
    qreal x = centred(shown, name, size);
    // Baseline at half of size plus cap height centres the capitals vertically; rounding and the
    // rounded x below put glyphs on whole pixels, which full hinting needs to stay sharp.
    const qreal baseline = std::round((size + metrics.capHeight()) / 2);
    for (int i = 0; i < shown.size(); ++i) {
      QPainterPath path;
      path.addText(std::round(x), baseline, name, shown.mid(i, 1));
      p.setPen(Qt::NoPen);
      // Colours come from a two-step rainbow, hue 0 then 150; the lone character at 16 pixels
      // takes index 1, so it shows hue 150 rather than red, and lighter brightens both against the
      // dark background.
      p.setBrush(rainbow(i + (size < 24 ? 1 : 0), 2).lighter(115));
      p.drawPath(path);
      x += metrics.horizontalAdvance(shown.mid(i, 1));
    }
    return image;
  }
  QFont name(kFace, 1, QFont::Black);
  // For 48 pixels scale is 1.5, so the name is 21 pixels and the word below it round(13.5) = 14;
  // baselines at 16 and 27 times scale keep the two lines in the same places at every size.
  name.setPixelSize(static_cast<int>(std::round(14 * scale)));
  rainbowText(p, short_, QPoint(static_cast<int>(centred(short_, name, size)), static_cast<int>(16 * scale)),
              name, 0);
  QFont client(kFace, 1, QFont::Bold);
  client.setPixelSize(static_cast<int>(std::round(9 * scale)));
  const QString word = QString::fromUtf8("客户端");
  rainbowText(p, word, QPoint(static_cast<int>(centred(word, client, size)), static_cast<int>(27 * scale)),
              client, 0);
  return image;
}

// Letters standing out of the picture: a darker extrusion down and to the right, then the face in
// the rainbow's colours, with a dark outline only when outline is set.
void raisedRainbowText(QPainter& p, const QString& text, QPointF at, const QFont& font, bool outline) {
  QFontMetricsF metrics(font);
  qreal x = at.x();
  const int count = static_cast<int>(text.size());
  // Each character is drawn separately so it takes its own rainbow colour and its own extrusion.
  for (int i = 0; i < count; ++i) {
    QPainterPath path;
    path.addText(x, at.y(), font, text.mid(i, 1));
    const QColor face = rainbow(i, count);
    p.setPen(Qt::NoPen);
    // The extrusion depth grows with the type size: 60 pixels give 4 layers, 86 give 6, 110 give
    // 7, and anything below 28 keeps the minimum of 2.
    const int depth = std::max(2, font.pixelSize() / 14);
    // Layers are drawn from the deepest up; the deepest one is the darkest (darker by 170 plus ten
    // per step), and each nearer, lighter layer covers most of the one before.
    for (int d = depth; d > 0; --d) {
      p.setBrush(face.darker(170 + d * 10));
      p.drawPath(path.translated(d, d));
    }
    // The shine runs from the ascent line to the baseline, lightest at the top and a little darker
    // at the bottom, so every letter in the line shades the same way whatever its shape.
    QLinearGradient shine(0, at.y() - metrics.ascent(), 0, at.y());
    shine.setColorAt(0, face.lighter(140));
    shine.setColorAt(0.55, face);
    shine.setColorAt(1, face.darker(115));
    // Without an outline the pen stays NoPen from above, so the face is filled with no stroke; the
    // outline width grows with the size, at least 1.5 pixels.
    if (outline) {
      p.setPen(QPen(QColor(30, 20, 45), std::max(1.5, font.pixelSize() / 22.0), Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin));
    }
    p.setBrush(shine);
    p.drawPath(path);
    x += metrics.horizontalAdvance(text.mid(i, 1));
  }
}

// Left edge that centres text of this font in a picture of the given width.
qreal centred(const QString& text, const QFont& font, int width) {
  // The result is negative when the text is wider than the picture, in which case the text
  // overhangs both sides equally.
  return (width - QFontMetricsF(font).horizontalAdvance(text)) / 2;
}

// The point size of 1 is replaced by the pixel size on the next line; family defaults to the
// shared face.
QFont face(int pixels, QFont::Weight weight, const QString& family = kFace) {
  QFont font(family, 1, weight);
  font.setPixelSize(pixels);
  return font;
}

// The sparkles are a fixed pattern from seed, so the same arguments give the same sparkles on
// every run and in every frame; area must have a non-zero width and height for the modulo below.
void sparkles(QPainter& p, const QRect& area, int count, int seed) {
  p.setPen(Qt::NoPen);
  for (int i = 0; i < count; ++i) {
    // Masking with 0xFFFF keeps h below 65536, so h times 91 stays far inside the range of an int.
    const int h = (seed * 7919 + i * 104729) & 0xFFFF;
    const QPointF c(area.left() + (h * 37) % area.width(), area.top() + (h * 91) % area.height());
    // Radius takes one of four values, 1.5 to 4.5.
    const qreal r = 1.5 + (h % 4);
    p.setBrush(QColor::fromHsv((h * 13) % 360, 60, 255, 200));
    QPolygonF star;
    // Eight points alternate between 1.6 and 0.35 times the radius, making a four-pointed star
    // with points along the axes.
    for (int k = 0; k < 8; ++k) {
      const qreal len = k % 2 ? r * 0.35 : r * 1.6;
      star << c + QPointF(len * std::cos(k * M_PI / 4), len * std::sin(k * M_PI / 4));
    }
    p.drawPolygon(star);
  }
}

// One frame of an animated banner: two lines of raised rainbow letters over a flat colour (a GIF's
// 256 colours would band a gradient) with sparkles; the outline only when asked for.
struct BannerLine {
  QString text;
  QFont font;
  qreal baseline;
  // Pixels the line is moved left of centre, so that the letters together with their extrusion to
  // the right look centred.
  qreal nudge;  // to the left, for the extrusion
};

QImage bannerFrame(QSize size, QColor background, int sparkleCount, const BannerLine& big,
                   const BannerLine& small, bool outline) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(image.rect(), background);
  // Seeding the sparkles with the width gives both frames of one banner the same sparkles, so the
  // two frames differ only in the outline.
  sparkles(p, image.rect(), sparkleCount, size.width());
  for (const BannerLine* line : {&big, &small}) {
    const QPointF at(centred(line->text, line->font, size.width()) - line->nudge, line->baseline);
    raisedRainbowText(p, line->text, at, line->font, outline);
  }
  return image;
}

QImage guildBannerFrame(bool outline) {
  // Both lines of text sit within the 160-pixel height: the big line's baseline at 82 and the
  // slogan's at 132.
  return bannerFrame({300, 160}, QColor(255, 248, 232), 18,
                     {QString::fromUtf8("岚栖公会"), face(60, QFont::Black), 82, 3},
                     {QString::fromUtf8("时光不老 我们依旧在一起"), face(22, QFont::Black), 132, 1}, outline);
}

// The English line uses a sans face and no nudge, as its extrusion at 24 pixels is only 2 pixels
// deep.
QImage studioBannerFrame(bool outline) {
  return bannerFrame(
      {500, 200}, QColor(36, 32, 78), 40, {QString::fromUtf8("墨川工作室"), face(86, QFont::Black), 120, 4},
      {QStringLiteral("MOCHUAN  STUDIO"), face(24, QFont::Bold, QStringLiteral("Noto Sans CJK SC")), 172, 0},
      outline);
}

// The kid is drawn around c with the head above it and the feet about 220 below; girl chooses the
// colours, the dress or shirt, the hair, the bow and the side of the outer arm.
void drawKid(QPainter& p, QPointF c, bool girl) {
  const QColor skin(255, 221, 196);
  const QColor ink(60, 40, 40);
  p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Legs and shoes.
  p.setBrush(girl ? QColor(255, 236, 240) : QColor(60, 80, 140));
  p.drawRoundedRect(QRectF(c + QPointF(-30, 150), QSizeF(22, 70)), 8, 8);
  p.drawRoundedRect(QRectF(c + QPointF(8, 150), QSizeF(22, 70)), 8, 8);
  p.setBrush(girl ? QColor(230, 60, 110) : QColor(90, 60, 40));
  p.drawEllipse(QRectF(c + QPointF(-38, 212), QSizeF(34, 18)));
  p.drawEllipse(QRectF(c + QPointF(4, 212), QSizeF(34, 18)));
  // Body: a dress or a shirt.
  if (girl) {
    QPainterPath dress;
    dress.moveTo(c + QPointF(-30, 40));
    dress.lineTo(c + QPointF(30, 40));
    // The dress widens from 60 pixels at the shoulders to 124 at the hem, with a hem curved
    // downward through a control point 15 below its corners.
    dress.lineTo(c + QPointF(62, 165));
    dress.quadTo(c + QPointF(0, 180), c + QPointF(-62, 165));
    dress.closeSubpath();
    p.setBrush(QColor(255, 130, 170));
    p.drawPath(dress);
    p.setPen(QPen(QColor(255, 255, 255, 200), 4, Qt::DotLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-52, 155), c + QPointF(52, 155));
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  } else {
    p.setBrush(QColor(80, 160, 230));
    p.drawRoundedRect(QRectF(c + QPointF(-42, 40), QSizeF(84, 118)), 22, 22);
    p.setBrush(QColor(255, 210, 60));
    QPolygonF star;
    // Ten points alternate between radius 17 and 7, starting straight up, giving a five-pointed
    // star centred on the shirt.
    for (int k = 0; k < 10; ++k) {
      const qreal len = k % 2 ? 7 : 17;
      star << c + QPointF(0, 95) + QPointF(len * std::sin(k * M_PI / 5), -len * std::cos(k * M_PI / 5));
    }
    p.drawPolygon(star);
  }
  // The outer arm (the inner ones hold hands and are drawn by the caller).
  p.setBrush(skin);
  // The girl stands on the right and the boy on the left, so side puts the free arm on the outside
  // edge and tilts it away from the body.
  const qreal side = girl ? 1 : -1;
  p.save();
  p.translate(c + QPointF(side * 42, 55));
  p.rotate(side * -30);
  p.drawRoundedRect(QRectF(-9, 0, 18, 70), 9, 9);
  p.restore();
  // Head, hair, face.
  if (girl) {
    p.setBrush(QColor(120, 60, 30));
    p.drawEllipse(c + QPointF(-62, -10), 22, 30);
    p.drawEllipse(c + QPointF(62, -10), 22, 30);
  }
  p.setBrush(skin);
  p.drawEllipse(c + QPointF(0, -35), 56, 52);
  p.setBrush(girl ? QColor(120, 60, 30) : QColor(40, 30, 30));
  QPainterPath hair;
  hair.moveTo(c + QPointF(-58, -30));
  hair.cubicTo(c + QPointF(-60, -105), c + QPointF(60, -105), c + QPointF(58, -30));
  if (girl) {
    hair.cubicTo(c + QPointF(40, -60), c + QPointF(-10, -70), c + QPointF(-20, -55));
    hair.cubicTo(c + QPointF(-35, -50), c + QPointF(-50, -45), c + QPointF(-58, -30));
  } else {
    // The fringe is six teeth stepping leftward by a sixth of 116 pixels each, alternately
    // reaching 62 and 54 above c, and each tooth ends 48 above c; the closing edge then returns to
    // the starting point on the right.
    for (int k = 0; k < 6; ++k) {
      const qreal x = 58 - k * 116.0 / 6;
      hair.lineTo(c + QPointF(x - 10, -62 + (k % 2) * 8));
      hair.lineTo(c + QPointF(x - 19.3, -48));
    }
  }
  hair.closeSubpath();
  p.drawPath(hair);
  // The bow is two triangles meeting at one knot point on the right of the head, with a circle
  // drawn over the meeting point.
  if (girl) {
    p.setBrush(QColor(255, 80, 120));
    QPolygonF left, right;
    left << c + QPointF(28, -78) << c + QPointF(8, -96) << c + QPointF(8, -64);
    right << c + QPointF(28, -78) << c + QPointF(50, -96) << c + QPointF(50, -62);
    p.drawPolygon(left);
    p.drawPolygon(right);
    p.drawEllipse(c + QPointF(28, -78), 7, 7);
  }
  // The pen is still the dark ink here, so the eyes get an outline; it is switched off only for
  // the white highlights and the blushes.
  p.setBrush(ink);
  p.drawEllipse(c + QPointF(-20, -30), 6, 8);
  p.drawEllipse(c + QPointF(20, -30), 6, 8);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawEllipse(c + QPointF(-18, -33), 2, 2.5);
  p.drawEllipse(c + QPointF(22, -33), 2, 2.5);
  p.setBrush(QColor(255, 120, 130, 150));
  p.drawEllipse(c + QPointF(-34, -12), 10, 6);
  p.drawEllipse(c + QPointF(34, -12), 10, 6);
  p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // The smile is the lower part of an ellipse: the arc starts at 200 degrees and sweeps 140.
  p.drawArc(QRectF(c + QPointF(-14, -22), QSizeF(28, 20)), 200 * 16, 140 * 16);
}

QImage couple() {
  QImage image(500, 600, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 600);
  back.setColorAt(0, QColor(255, 240, 246));
  back.setColorAt(1, QColor(225, 240, 255));
  p.fillRect(image.rect(), back);
  // Hearts floating above them.
  p.setPen(Qt::NoPen);
  // Each tuple gives a heart's centre, its size and its hue; all five have the same element types,
  // so the braced list forms one initializer list the loop can destructure.
  for (const auto& [at, size, hue] :
       {std::tuple{QPointF(250, 70), 34.0, 350}, std::tuple{QPointF(170, 110), 18.0, 330},
        std::tuple{QPointF(335, 105), 22.0, 10}, std::tuple{QPointF(420, 60), 14.0, 340},
        std::tuple{QPointF(80, 60), 12.0, 0}}) {
    QPainterPath heart;
    // Each heart is two mirrored cubic curves from the bottom tip to the notch at the top and
    // back, so size scales the whole shape about at.
    heart.moveTo(at + QPointF(0, size * 0.35));
    heart.cubicTo(at + QPointF(-size, -size * 0.4), at + QPointF(-size * 0.4, -size),
                  at + QPointF(0, -size * 0.35));
    heart.cubicTo(at + QPointF(size * 0.4, -size), at + QPointF(size, -size * 0.4),
                  at + QPointF(0, size * 0.35));
    p.setBrush(QColor::fromHsv(hue, 150, 255));
    p.drawPath(heart);
  }
  // The ground they stand on.
  p.setBrush(QColor(190, 230, 180));
  p.drawEllipse(QPointF(250, 470), 210, 34);
  // The kids are drawn 180 pixels apart after the ground so they stand on it; the joined hands
  // come last so they lie over both bodies.
  drawKid(p, QPointF(160, 250), false);
  drawKid(p, QPointF(340, 250), true);
  // Holding hands between them.
  p.setPen(QPen(QColor(60, 40, 40), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(255, 221, 196));
  p.drawRoundedRect(QRectF(195, 300, 110, 18), 9, 9);
  p.drawEllipse(QPointF(250, 309), 14, 13);
  // The caption.
  QFont caption(QStringLiteral("Noto Serif CJK SC"), 1, QFont::Bold);
  caption.setPixelSize(40);
  caption.setItalic(true);
  p.setFont(caption);
  p.setPen(QColor(200, 70, 120));
  p.drawText(QRectF(0, 500, 500, 60), Qt::AlignCenter, QStringLiteral("Together we shine"));
  QFont sub(QStringLiteral("Noto Sans CJK SC"), 1, QFont::Normal);
  sub.setPixelSize(20);
  p.setFont(sub);
  p.setPen(QColor(90, 110, 160));
  p.drawText(QRectF(0, 552, 500, 30), Qt::AlignCenter, QStringLiteral("best friends, best voices"));
  return image;
}

void drawCrown(QPainter& p, QPointF c, qreal w) {
  const qreal h = w * 0.62;
  QPolygonF crown;
  crown << c + QPointF(-w / 2, h / 2) << c + QPointF(-w / 2, -h / 4) << c + QPointF(-w / 4, h / 10)
        << c + QPointF(0, -h / 2) << c + QPointF(w / 4, h / 10) << c + QPointF(w / 2, -h / 4)
        << c + QPointF(w / 2, h / 2);
  QLinearGradient red(c.x(), c.y() - h / 2, c.x(), c.y() + h / 2);
  red.setColorAt(0, QColor(255, 90, 80));
  red.setColorAt(1, QColor(170, 10, 20));
  p.setPen(QPen(QColor(255, 215, 90), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(red);
  p.drawPolygon(crown);
  p.setBrush(QColor(255, 215, 90));
  p.drawRect(QRectF(c + QPointF(-w / 2, h / 2 - h / 7), QSizeF(w, h / 7)));
  for (QPointF tip : {QPointF(-w / 2, -h / 4), QPointF(0, -h / 2), QPointF(w / 2, -h / 4)}) {
    p.setBrush(QColor(255, 240, 160));
    p.drawEllipse(c + tip, w / 18, w / 18);
  }
  p.setPen(Qt::NoPen);
  for (int k = -1; k <= 1; ++k) {
    p.setBrush(k == 0 ? QColor(80, 200, 255) : QColor(120, 255, 160));
    p.drawEllipse(c + QPointF(k * w / 4, h / 2 - h / 14), w / 22, w / 22);
  }
}

void drawQrCode(QPainter& p, const QRect& area, const QByteArray& text) {
  // Version 0 lets the library pick the smallest version that holds the text at medium error
  // correction, in 8-bit mode; on failure nothing is drawn, not even the white square.
  QRcode* code = QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!code) return;
  p.save();
  // With antialiasing off, neighbouring dark modules with fractional edges meet exactly instead of
  // leaving faint light lines between them.
  p.setRenderHint(QPainter::Antialiasing, false);  // modules meet without seams
  p.fillRect(area, Qt::white);
  const int quiet = 4;
  // Only the width is used, so the area is expected to be square; the four-module quiet zone is
  // kept on every side, so for a 320-pixel area and a 29-module code each module is 320 / 37,
  // about 8.65 pixels.
  const qreal module = static_cast<qreal>(area.width()) / (code->width + 2 * quiet);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 20, 30));
  for (int y = 0; y < code->width; ++y) {
    for (int x = 0; x < code->width; ++x) {
      // Bit 0 of each byte in the library's data marks a dark module; the other bits carry data
      // this drawing does not use.
      if (code->data[y * code->width + x] & 1) {
        p.drawRect(
            QRectF(area.left() + (x + quiet) * module, area.top() + (y + quiet) * module, module, module));
      }
    }
  }
  p.restore();
  // The code is freed only after drawing, because the loop reads its data buffer.
  QRcode_free(code);
}

QImage studioPoster(const QString& number) {
  QImage image(770, 1117, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 0, 1117);
  back.setColorAt(0, QColor(28, 22, 64));
  back.setColorAt(0.6, QColor(88, 36, 110));
  back.setColorAt(1, QColor(200, 80, 130));
  p.fillRect(image.rect(), back);
  sparkles(p, image.rect(), 90, 5);
  // Rays behind the crown.
  p.setPen(Qt::NoPen);
  // Sixteen wedges start every 22.5 degrees, each 9 degrees wide and 700 pixels long, reaching
  // past every edge of the poster from the point behind the crown.
  for (int k = 0; k < 16; ++k) {
    QPolygonF ray;
    const qreal a = k * M_PI / 8, b = a + M_PI / 20;
    ray << QPointF(385, 430) << QPointF(385 + 700 * std::cos(a), 430 + 700 * std::sin(a))
        << QPointF(385 + 700 * std::cos(b), 430 + 700 * std::sin(b));
    p.setBrush(QColor(255, 255, 255, 14));
    p.drawPolygon(ray);
  }
  const QString title = QString::fromUtf8("创意 · 品质");
  const QFont titleFont = face(110, QFont::Black);
  // The title is drawn with an outline and shifted 4 pixels left for its extrusion, like the
  // banners' big lines.
  raisedRainbowText(p, title, QPointF(centred(title, titleFont, 770) - 4, 175), titleFont, true);
  QFont line = face(34, QFont::Bold);
  p.setFont(line);
  p.setPen(QColor(255, 236, 160));
  p.drawText(QRectF(0, 215, 770, 50), Qt::AlignCenter, QString::fromUtf8("网上店铺号：57712086"));
  drawCrown(p, QPointF(385, 380), 230);
  const QString studio = QString::fromUtf8("墨川工作室");
  const QFont studioFont = face(96, QFont::Black, QStringLiteral("Noto Serif CJK SC"));
  QPainterPath path;
  // The studio name is one path rather than separate characters, so the gold gradient and the
  // brown outline run across the whole name.
  path.addText(centred(studio, studioFont, 770), 600, studioFont, studio);
  p.setPen(QPen(QColor(120, 60, 0), 4));
  // The gradient spans y 520 to 610, roughly the glyphs' height above and just below the baseline
  // at 600, so the gold goes from pale at the top to deep at the bottom.
  QLinearGradient gold(0, 520, 0, 610);
  gold.setColorAt(0, QColor(255, 245, 180));
  gold.setColorAt(1, QColor(230, 160, 30));
  p.setBrush(gold);
  p.drawPath(path);
  // The code and the line that asks for a scan, on a white card.
  const QRect card(205, 680, 360, 360);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  // The shadow is the same rounded card moved 6 right and 8 down, drawn first so the white card
  // covers all but its offset edge.
  p.drawRoundedRect(card.translated(6, 8), 24, 24);
  p.setBrush(Qt::white);
  p.drawRoundedRect(card, 24, 24);
  // The code fills the card less a 20-pixel margin, 320 pixels square, and encodes a web address
  // built from the owner's number.
  drawQrCode(p, card.adjusted(20, 20, -20, -20),
             QStringLiteral("http://user.qzone.qq.com/%1/main").arg(number).toUtf8());
  p.setFont(face(32, QFont::Bold));
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 1050, 770, 50), Qt::AlignCenter, QString::fromUtf8("扫一扫二维码 · 关注墨川工作室"));
  return image;
}

// Writes the frames as one GIF sharing one palette, each shown for delay hundredths of a second,
// looping for ever.
bool writeGif(const QString& path, const std::vector<QImage>& frames, int delay) {
  // frames must not be empty, and every frame is taken to have the first one's size.
  const int width = frames.front().width(), height = frames.front().height();
  // Stacking all frames into one tall image lets one quantisation choose a palette for every frame
  // at once, so colours do not shift between frames.
  QImage all(width, height * static_cast<int>(frames.size()), QImage::Format_RGB32);
  {
    QPainter p(&all);
    for (std::size_t i = 0; i < frames.size(); ++i) p.drawImage(0, static_cast<int>(i) * height, frames[i]);
  }
  QList<QRgb> table = all.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither).colorTable();
  // The colour map written below is declared with 256 entries and 8 bits per pixel, so a shorter
  // palette is padded with black.
  table.resize(256, qRgb(0, 0, 0));
  std::vector<GifColorType> colours;
  for (QRgb c : table)
    colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                       static_cast<GifByteType>(qBlue(c))});
  int error = 0;
  // The last argument is the error out-parameter; when the file cannot be created nothing is
  // written and false is returned.
  GifFileType* gif = EGifOpenFileName(path.toLocal8Bit().constData(), false, &error);
  if (!gif) return false;
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  // The 89a version is needed for the loop and delay extensions written below.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
  // The application extension with the 11-byte identifier and the 3-byte sub-block 1, 0, 0 sets a
  // loop count of 0, which players read as looping for ever.
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK;
  const GifByteType loop[3] = {1, 0, 0};
  ok = ok && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
  for (const QImage& frame : frames) {
    GraphicsControlBlock control{};
    // Each frame covers the whole screen, so keeping the previous frame under it never shows
    // through.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // Each frame is mapped onto the shared table rather than given its own palette, because only
    // the global colour map is written.
    QImage indexed = frame.convertToFormat(QImage::Format_Indexed8, table, Qt::DiffuseDither);
    // Once any write fails, ok stays false and the remaining library calls are skipped, but the
    // map is still freed and the file still closed.
    for (int y = 0; ok && y < height; ++y) ok = EGifPutLine(gif, indexed.scanLine(y), width) == GIF_OK;
  }
  GifFreeMapObject(map);
  // Closing comes first so that it happens even when an earlier write failed.
  return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

// An ICO file with one PNG-compressed image per size, as Windows reads them since Vista.
bool writeIco(const QString& path, const std::vector<QImage>& images) {
  QByteArray file;
  QDataStream out(&file, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  // The header is a reserved 0, type 1 for an icon (2 would mark a cursor), and the number of
  // images.
  out << quint16(0) << quint16(1) << quint16(images.size());
  std::vector<QByteArray> pngs;
  // The first image's data follows the 6-byte header and one 16-byte entry per image; for seven
  // sizes that is offset 118.
  quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
  for (const QImage& image : images) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Each entry holds width, height, colour count 0 and reserved 0 as bytes, then 1 plane, 32
    // bits per pixel, the PNG's length and its offset; a failed encode returns before anything is
    // written to disk.
    if (!image.save(&buffer, "PNG")) return false;
    // A side of 256 is written as 0.
    out << quint8(image.width() & 0xFF) << quint8(image.height() & 0xFF) << quint8(0) << quint8(0)
        << quint16(1) << quint16(32) << quint32(png.size()) << offset;
    // Each following image starts where the previous PNG ends, since the data blocks are written
    // back to back in the same order as the entries.
    offset += static_cast<quint32>(png.size());
    pngs.push_back(png);
  }
  // Everything is assembled in memory first, so the file is written only when every image has been
  // encoded.
  for (const QByteArray& png : pngs) out.writeRawData(png.constData(), static_cast<int>(png.size()));
  QFile target(path);
  // Success requires the whole buffer to be written; a short write returns false.
  return target.open(QIODevice::WriteOnly) && target.write(file) == file.size();
}

}  // namespace

int main(int argc, char** argv) {
  // A GUI application object is created before any drawing, because fonts and text layout in Qt
  // need it.
  QApplication application(argc, argv);
  // Without a folder and the owner's number the program stops with status 2 before drawing
  // anything.
  if (argc < 3) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString number = QString::fromLocal8Bit(argv[2]);
  // The && chain stops at the first picture that fails to save, so later pictures are then not
  // written at all; the icons below are written in any case.
  const bool ok = banner(number).save(folder + QStringLiteral("/contact_banner.jpg"), "JPG", 90) &&
                  icon(32).save(folder + QStringLiteral("/icon.png"), "PNG") &&
                  writeGif(folder + QStringLiteral("/guild_banner.gif"),
                           {guildBannerFrame(true), guildBannerFrame(false)}, 50) &&
                  couple().save(folder + QStringLiteral("/couple.jpg"), "JPG", 90) &&
                  writeGif(folder + QStringLiteral("/studio_banner.gif"),
                           {studioBannerFrame(true), studioBannerFrame(false)}, 50) &&
                  studioPoster(number).save(folder + QStringLiteral("/studio_poster.jpg"), "JPG", 88);
  std::vector<QImage> icons;
  bool iconsOk = true;
  // The icons folder must already exist, as saving an image does not create folders; the same
  // seven images are kept for the ICO file.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    icons.push_back(icon(size));
    iconsOk =
        iconsOk && icons.back().save(folder + QStringLiteral("/icons/lanqi-client-%1.png").arg(size), "PNG");
  }
  // The ICO is written only when every PNG size was saved.
  iconsOk = iconsOk && writeIco(folder + QStringLiteral("/icon.ico"), icons);
  // Status 0 only when every file was written, 1 when any failed.
  return ok && iconsOk ? 0 : 1;
}
