// A page of the program's own in a browser box's place: a heading, a line that says more (the
// address it stands for) and one link. The widgets draw it, so that it costs no renderer and shows
// where the web engine cannot run at all.
#pragma once

#include <QWidget>

class QLabel;

namespace guild {

class OwnPage : public QWidget {
  Q_OBJECT

 public:
  explicit OwnPage(QWidget* parent);

  // Shows heading over detail (left out when empty) and the link; all are plain text.
  void showPage(const QString& heading, const QString& detail, const QString& link);
  // What the page says, line by line.
  QString text() const;
  QLabel* link() const { return m_link; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A click on the link, or Enter while it has the focus.
  void linkActivated();

 private:
  QLabel* m_heading;
  QLabel* m_detail;
  QLabel* m_link;
};

}  // namespace guild
