/*
 * Shows a text field as either a one-line or a multi-line Qt editor, chosen once when the box is
 * built, and maps its numbered settings onto that editor's looks. Reads and writes of the content
 * go straight to the live editor, while the other settings go through the kFields table and are
 * then reapplied by applyLooks. m_settingText is raised around every text change the box makes
 * itself, so that only the user's edits and explicit content writes raise the content-changed
 * event. LineEditor keeps a one-line selection across focus changes, and applyColours repaints the
 * highlight whenever the editor's focus changes.
 */
#include "forms/kinds/edit_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>
#include <optional>

#include "core/codec.h"
#include "core/numbers.h"
#include "forms/kinds/keys.h"
#include "forms/kinds/qt_values.h"
#include "forms/kinds/setting_table.h"

namespace guild {
namespace {

using S = EditBoxSettings;
// Pairs each setting number with its member; where two numbers follow, they are the range that
// readField and writeField are given for it.
const SettingField<S> kFields[] = {
    {S::kBorder, &S::border, 0, 5},
    {S::kTextColour, &S::textColour},
    {S::kBackground, &S::background},
    {S::kHideSelection, &S::hideSelection},
    {S::kMaximumLength, &S::maximumLength, 0, INT_MAX},
    {S::kMultiLine, &S::multiLine},
    {S::kScrollBars, &S::scrollBars, 0, 3},
    {S::kAlignment, &S::alignment, 0, 2},
    {S::kInputMode, &S::inputMode, 0, INT_MAX},
    {S::kPasswordCharacter, &S::passwordCharacter},
    {S::kCaseConversion, &S::caseConversion, 0, 2},
    {S::kSpinMode, &S::spinMode},
    {S::kSpinLower, &S::spinLower},
    {S::kSpinUpper, &S::spinUpper},
    {S::kSelectionStart, &S::selectionStart},
    {S::kSelectionLength, &S::selectionLength},
};

// Values of inputMode that change behaviour: 1 makes the editor read-only and 2 masks the typed
// characters. Any other value leaves normal editing.
constexpr std::int32_t kReadOnly = 1;
constexpr std::int32_t kPassword = 2;
// "No limit" still needs a number: large enough for any paste.
constexpr int kUnlimitedLength = INT_MAX;

// A multi-line box holds "\r\n" line breaks, as its text reads back to handlers.
QString toEditorText(const Text& text) { return toDisplayString(text); }
// Qt's editors break lines with "\n" alone, so each one is widened here: "a\nb" reads back as
// "a\r\nb".
Text fromEditorText(QString text) {
  text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return fromQString(text);
}

}  // namespace

// A one-line editor that keeps its selection while the focus is elsewhere. Qt's own drops it when
// the focus leaves and when its window is activated; this one gives it back on focus, and at once
// when the selection is to be shown always.
class LineEditor final : public QLineEdit {
 public:
  // A selection made while the editor has focus is recorded. Any text change drops the record,
  // because the stored positions may no longer fit the new text.
  explicit LineEditor(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::selectionChanged, this, [this] {
      if (hasFocus()) keep();
    });
    connect(this, &QLineEdit::textChanged, this, [this] { m_kept.reset(); });
  }
  // Records the start, length and direction of the selection. With no selection it forgets any
  // earlier record, so giveBack then has nothing to restore.
  void keep() {
    if (!hasSelectedText()) {
      m_kept.reset();
      return;
    }
    // caretAtStart records a selection made backwards. Selecting from 5 back to 2 stores start 2,
    // length 3 and caretAtStart true, and giveBack then calls setSelection(5, -3) to put the caret
    // back at 2.
    m_kept = {selectionStart(), selectionLength(), cursorPosition() == selectionStart()};
  }
  void showSelectionAlways(bool always) { m_always = always; }

 protected:
  // Qt's own handling runs first, so its dropping or setting of the selection on focus and
  // activation is already done before giveBack restores the kept one.
  bool event(QEvent* event) override {
    const bool handled = QLineEdit::event(event);
    switch (event->type()) {
      case QEvent::FocusIn:
        giveBack();
        break;
      case QEvent::FocusOut:
        // When the selection is to stay visible, it is put back at once after Qt clears it on
        // losing focus.
        if (m_always) giveBack();
        break;
      case QEvent::WindowActivate:
        // Qt drops the selection just after the activation.
        if (m_always) QTimer::singleShot(0, this, [this] { giveBack(); });
        break;
      default:
        break;
    }
    return handled;
  }

 private:
  struct Kept {
    int start;
    int length;
    bool caretAtStart;
  };
  // Does nothing when nothing is kept or a selection already shows, so a selection the user has
  // just made is never replaced by the older one.
  void giveBack() {
    if (!m_kept || hasSelectedText()) return;
    const Kept kept = *m_kept;
    if (kept.caretAtStart)
      setSelection(kept.start + kept.length, -kept.length);
    else
      setSelection(kept.start, kept.length);
  }

  std::optional<Kept> m_kept;
  bool m_always = false;
};

// Which editor exists is decided here only; every later method tells the two kinds apart by
// testing m_line and m_lines.
EditBox::EditBox(const ElementDefinition& definition, QWidget* parent, const ControlContext& context)
    : QWidget(parent), m_settings(std::get<EditBoxSettings>(definition.settings)), m_context(context) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* editor = nullptr;
  // The flag covers the initial setText and setPlainText, so building the box raises no
  // content-changed event.
  m_settingText = true;
  if (m_settings.multiLine) {
    m_lines = new QPlainTextEdit(this);
    m_lines->setPlainText(toEditorText(m_settings.content));
    connect(m_lines, &QPlainTextEdit::textChanged, this, [this] {
      if (!m_settingText) m_context.raise(kEditBoxContentChanged);
    });
    editor = m_lines;
  } else {
    m_line = new LineEditor(this);
    // A maximumLength of 0 or less means no limit.
    m_line->setMaxLength(m_settings.maximumLength > 0 ? m_settings.maximumLength : kUnlimitedLength);
    m_line->setText(toQString(m_settings.content));
    connect(m_line, &QLineEdit::textChanged, this, [this] {
      if (!m_settingText) m_context.raise(kEditBoxContentChanged);
    });
    editor = m_line;
  }
  m_settingText = false;
  layout->addWidget(editor);
  // Without a tab stop the editor still takes focus by click. The box copies the editor's focus
  // policy and forwards its focus to it.
  editor->setFocusPolicy(definition.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  setFocusPolicy(editor->focusPolicy());
  setFocusProxy(editor);
  editor->setFont(toQFont(m_settings.font));
  // The filter recolours the selection on each focus change of the editor; see eventFilter.
  editor->installEventFilter(this);
  applyLooks();

  // The caret starts at the beginning with the text shown from its start, unless a selection is set.
  if (m_line) {
    m_line->setCursorPosition(0);
    if (m_settings.selectionLength > 0)
      m_line->setSelection(m_settings.selectionStart, m_settings.selectionLength);
    // keep is called without focus, so a selection set up from the settings comes back on the
    // first focus.
    m_line->keep();
  } else {
    QTextCursor cursor = m_lines->textCursor();
    // characterCount counts the document's closing paragraph separator, so the last valid position
    // is one less. For "abc" the count is 4, so a selectionStart of 10 is clamped to 3.
    cursor.setPosition(std::min<int>(m_settings.selectionStart, m_lines->document()->characterCount() - 1));
    cursor.setPosition(std::min<int>(m_settings.selectionStart + m_settings.selectionLength,
                                     m_lines->document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    m_lines->setTextCursor(cursor);
  }
}

QWidget* EditBox::editor() const {
  if (m_line) return m_line;
  return m_lines;
}

// Return is claimed only by a multi-line box that can be edited, where it breaks the line.
bool EditBox::wantsKey(std::int32_t key) const {
  return key == kKeyReturn && m_lines && m_settings.inputMode != kReadOnly;
}

PropertyValue EditBox::readSetting(std::int32_t number) const {
  // The content is read from the editor, not from m_settings.content, which holds only the text
  // the box started with.
  if (number == EditBoxSettings::kContent) return content();
  return readField(m_settings, kFields, number);
}

void EditBox::writeSetting(std::int32_t number, const PropertyValue& value) {
  if (number == EditBoxSettings::kContent) {
    // setContent suppresses the editor's own notices, so this single raise is the only event for
    // the write.
    setContent(asText(value));
    m_context.raise(kEditBoxContentChanged);
    return;
  }
  // Looks are reapplied only when writeField reports that the setting was written.
  if (writeField(m_settings, kFields, number, value)) applyLooks();
}

Text EditBox::content() const {
  if (m_line) return fromQString(m_line->text());
  return fromEditorText(m_lines->toPlainText());
}

void EditBox::setContent(const Text& content) {
  m_settingText = true;
  if (m_line) {
    m_line->setText(toQString(content));
  } else {
    m_lines->setPlainText(toEditorText(content));
  }
  m_settingText = false;
}

// Never consumes the event; it only refreshes the colours and lets the editor handle focus as
// usual.
bool EditBox::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) applyColours();
  return false;
}

void EditBox::applyColours() {
  QWidget* box = editor();
  QPalette colours = box->palette();
  const QColor text = toQColor(m_settings.textColour);
  const QColor background = toQColor(m_settings.background);
  colours.setColor(QPalette::Text, text);
  colours.setColor(QPalette::Base, background);
  // A hidden selection is kept but drawn in the box's own colours while the focus is elsewhere.
  const bool hideSelection = m_settings.hideSelection && !box->hasFocus();
  const QPalette system = QApplication::palette(box);
  // The other highlight colours come from the application palette for each colour group, so a
  // shown selection looks like the platform's own.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Highlight,
                     hideSelection ? background : system.color(group, QPalette::Highlight));
    colours.setColor(group, QPalette::HighlightedText,
                     hideSelection ? text : system.color(group, QPalette::HighlightedText));
  }
  box->setPalette(colours);
}

void EditBox::applyLooks() {
  applyColours();
  const Qt::Alignment alignment = horizontalAlignment(m_settings.alignment);
  const bool readOnly = m_settings.inputMode == kReadOnly;
  if (m_line) {
    // A line editor restores its selection on losing focus unless the selection is to be hidden.
    m_line->showSelectionAlways(!m_settings.hideSelection);
    m_line->setFrame(m_settings.border != 0);
    m_line->setAlignment(alignment | Qt::AlignVCenter);
    m_line->setReadOnly(readOnly);
    m_line->setEchoMode(m_settings.inputMode == kPassword ? QLineEdit::Password : QLineEdit::Normal);
    return;
  }
  m_lines->setFrameShape(m_settings.border == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
  m_lines->setReadOnly(readOnly);
  // Bit 0 asks for the horizontal bar and bit 1 for the vertical one, so 3 shows both and 0 shows
  // neither.
  const bool horizontal = m_settings.scrollBars & 1;
  const bool vertical = m_settings.scrollBars & 2;
  m_lines->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  m_lines->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Without a horizontal scroll bar the lines wrap at the box's width.
  m_lines->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  // A plain-text editor has no per-widget alignment, so it is set on the document's default text
  // option.
  QTextOption option = m_lines->document()->defaultTextOption();
  option.setAlignment(alignment);
  m_lines->document()->setDefaultTextOption(option);
}

}  // namespace guild
