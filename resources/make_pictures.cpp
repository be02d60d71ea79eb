// Draws the program's own pictures with QPainter and writes them into resources/:
//   contact_banner.jpg  622 x 170: a penguin mascot with headphones beside a green panel that asks
//                       the viewer to add the owner as a friend, the owner's number in rainbow
//                       digits, a light-blue sky and a handwritten-style slogan;
//   icon.png, icon.ico  32 x 32: the guild's short name in rainbow letters (the ICO for the
//                       Windows resource).
// Usage: make_pictures <resources folder> <owner's number>
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

const QString kFace = QStringLiteral("Noto Serif CJK SC");

QColor rainbow(int i, int count) { return QColor::fromHsv((i * 300 / std::max(1, count)) % 360, 200, 255); }

// Letters with a dark outline and a lighter shadow, each in the next colour of the rainbow.
void rainbowText(QPainter& p, const QString& text, QPoint at, const QFont& font, int outline) {
  QFontMetrics metrics(font);
  int x = at.x();
  for (int i = 0; i < text.size(); ++i) {
    QPainterPath path;
    path.addText(x, at.y(), font, text.mid(i, 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawPath(path.translated(2, 2));
    if (outline > 0) {
      p.setPen(QPen(QColor(40, 30, 60), outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
      p.setPen(Qt::NoPen);
    }
    p.setBrush(rainbow(i, static_cast<int>(text.size())));
    p.drawPath(path);
    x += metrics.horizontalAdvance(text.mid(i, 1));
  }
}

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
  p.drawArc(QRectF(c + QPointF(-85, -108), QSizeF(80, 70)), 20 * 16, 140 * 16);
  p.setPen(QPen(QColor(20, 20, 30), 2));
  p.setBrush(QColor(220, 40, 80));
  p.drawRoundedRect(QRectF(c + QPointF(-92, -86), QSizeF(16, 30)), 6, 6);
  p.drawRoundedRect(QRectF(c + QPointF(-14, -86), QSizeF(16, 30)), 6, 6);
  // A wing waving.
  p.setBrush(QColor(35, 40, 55));
  p.save();
  p.translate(c + QPointF(-2, -20));
  p.rotate(-35);
  p.drawEllipse(QPointF(0, 0), 10, 26);
  p.restore();
}

QImage banner(const QString& number) {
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
  drawPenguin(p, QPointF(150, 118));

  // The green panel with its request and the number.
  const QRectF panel(220, 14, 385, 112);
  p.setPen(QPen(QColor(30, 110, 50), 3));
  p.setBrush(QColor(70, 170, 90));
  p.drawRoundedRect(panel, 16, 16);
  p.setPen(QPen(QColor(255, 255, 255, 120), 2, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(panel.adjusted(6, 6, -6, -6), 12, 12);
  QFont ask(kFace, 1, QFont::Bold);
  ask.setPixelSize(24);
  p.setFont(ask);
  p.setPen(Qt::white);
  p.drawText(QRectF(panel.left(), panel.top() + 12, panel.width(), 32), Qt::AlignCenter,
             QString::fromUtf8("加会长为好友 · 一起来直播"));
  QFont digits(kFace, 1, QFont::Black);
  digits.setPixelSize(40);
  const int width = QFontMetrics(digits).horizontalAdvance(number);
  QFont label(kFace, 1, QFont::Bold);
  label.setPixelSize(22);
  const int labelWidth = QFontMetrics(label).horizontalAdvance(QStringLiteral("QQ:"));
  const int left = static_cast<int>(panel.center().x()) - (width + labelWidth) / 2;
  p.setFont(label);
  p.setPen(QColor(255, 250, 200));
  p.drawText(left, static_cast<int>(panel.top()) + 95, QStringLiteral("QQ:"));
  rainbowText(p, number, QPoint(left + labelWidth, static_cast<int>(panel.top()) + 98), digits, 3);

  // The slogan, slanted as if written by hand.
  QFont slogan(kFace, 1, QFont::Normal);
  slogan.setPixelSize(18);
  slogan.setItalic(true);
  p.save();
  p.translate(252, 160);
  p.rotate(-1.5);
  p.setFont(slogan);
  p.setPen(QColor(40, 90, 170));
  p.drawText(0, 0, QString::fromUtf8("岚栖公会 — 有你的声音，才有我们的舞台"));
  p.restore();
  return image;
}

QImage icon() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient back(0, 0, 32, 32);
  back.setColorAt(0, QColor(40, 30, 80));
  back.setColorAt(1, QColor(80, 40, 120));
  p.setPen(QPen(QColor(255, 255, 255, 200), 1));
  p.setBrush(back);
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
  QFont font(kFace, 1, QFont::Black);
  font.setPixelSize(15);
  rainbowText(p, QString::fromUtf8("岚栖"), QPoint(1, 22), font, 0);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 3) return 2;
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString number = QString::fromLocal8Bit(argv[2]);
  const bool ok = banner(number).save(folder + QStringLiteral("/contact_banner.jpg"), "JPG", 90) &&
                  icon().save(folder + QStringLiteral("/icon.png"), "PNG") &&
                  icon().save(folder + QStringLiteral("/icon.ico"), "ICO");
  return ok ? 0 : 1;
}
