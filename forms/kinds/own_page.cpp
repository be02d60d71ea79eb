#include "forms/kinds/own_page.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "forms/kinds/qt_values.h"

namespace guild {

OwnPage::OwnPage(QWidget* parent)
    : QWidget(parent), m_heading(new QLabel(this)), m_detail(new QLabel(this)), m_link(new QLabel(this)) {
  setBackground(this, rgb(255, 255, 255));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  // The same sizes wherever the box stands, whatever font its window gives it.
  QFont text = font();
  text.setPixelSize(14);
  m_detail->setFont(text);
  m_link->setFont(text);
  QFont heading = text;
  heading.setPixelSize(20);
  heading.setBold(true);
  m_heading->setFont(heading);
  for (QLabel* line : {m_heading, m_detail}) {
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
  }
  // An address may be long and unbroken: it wraps anywhere rather than widening the page.
  m_detail->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_link->setTextFormat(Qt::RichText);
  m_link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  m_link->setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(m_link);
  connect(m_link, &QLabel::linkActivated, this, &OwnPage::linkActivated);
  m_link->installEventFilter(this);
  layout->addWidget(m_heading);
  layout->addWidget(m_detail);
  layout->addWidget(m_link);
  layout->addStretch();
}

void OwnPage::showPage(const QString& heading, const QString& detail, const QString& link) {
  m_heading->setText(heading);
  m_detail->setText(detail);
  m_detail->setVisible(!detail.isEmpty());
  m_link->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(link.toHtmlEscaped()));
  m_link->setAccessibleName(link);
  setAccessibleName(heading);
}

bool OwnPage::eventFilter(QObject* watched, QEvent* event) {
  // Enter or Space on the link follow it, whether or not the label has marked it.
  if (watched == m_link && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
      emit linkActivated();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString OwnPage::text() const {
  QStringList lines{m_heading->text()};
  if (!m_detail->text().isEmpty()) lines << m_detail->text();
  return (lines << m_link->accessibleName()).join(QLatin1Char('\n'));
}

}  // namespace guild
