// The floor under the open main window's idle CPU: a bare Qt window of its size that repaints only
// what the main window repaints while it stands open, with nothing of the client: a 856 x 56 line of
// 32-pixel bold text that moves on by one character every 450 ms (the marquee) and a 1008 x 96
// picture that changes between two frames every 500 ms (the banner). Runs until it is killed.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Strip final : public QWidget {
 public:
  using QWidget::QWidget;
  QString text;
  QImage picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture.isNull()) painter.drawImage(rect(), picture);
    painter.setPen(Qt::blue);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare repaints"));
  window.setFixedSize(1012, 599);

  auto* marquee = new Strip(&window);
  marquee->setGeometry(152, 64, 856, 56);
  QFont font(QStringLiteral("SimSun"));
  font.setPixelSize(32);
  font.setBold(true);
  marquee->setFont(font);
  const QString announcement = QString::fromUtf8("官《岚栖公会招募啦！招男女主播 QQ:123456789》").repeated(3);
  qsizetype offset = 0;
  QTimer step;
  QObject::connect(&step, &QTimer::timeout, marquee, [&] {
    offset = (offset + 1) % announcement.size();
    marquee->text = announcement.mid(offset);
    marquee->update();
  });
  step.start(450);

  auto* banner = new Strip(&window);
  banner->setGeometry(8, 440, 1008, 96);
  // Two frames already at the box's size, as the client keeps its banner's scaled frames.
  QImage frames[2] = {QImage(1008, 96, QImage::Format_RGB32), QImage(1008, 96, QImage::Format_RGB32)};
  frames[0].fill(QColor(255, 59, 48));
  frames[1].fill(QColor(88, 86, 214));
  int shown = 0;
  banner->picture = frames[0];
  QTimer frame;
  QObject::connect(&frame, &QTimer::timeout, banner, [&] {
    shown = 1 - shown;
    banner->picture = frames[shown];
    banner->update();
  });
  frame.start(500);

  window.show();
  return QApplication::exec();
}
