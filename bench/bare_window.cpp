// The baselines of the start-up benchmark: a bare Qt program showing one empty window of the
// launcher's size, or, with --with-text, the same window with one button and one label in the
// launcher's CJK face, so that what text itself costs can be told apart from the client's own work.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare window"));
  window.setFixedSize(362, 254);
  if (QApplication::arguments().contains(QStringLiteral("--with-text"))) {
    QFont::insertSubstitution(QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"));
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(12);
    window.setFont(font);
    (new QPushButton(QString::fromUtf8("立即进入"), &window))->setGeometry(216, 8, 144, 40);
    (new QLabel(QString::fromUtf8("招收主播"), &window))->setGeometry(16, 64, 216, 16);
  }
  window.show();
  return QApplication::exec();
}
