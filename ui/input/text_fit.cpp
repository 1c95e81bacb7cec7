#include "text_fit.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <cmath>

#include "engine_text.h"
#include "lists.h"
#include "report.h"

namespace vitayear::ui {
namespace {

// A line edit's text keeps this much clear of its edges (Qt's own margin),
// and one more for the cursor.
constexpr int kEditMargin = 2;

int Widest(const QFontMetrics& metrics, const QStringList& words) {
  int widest = 0;
  for (const QString& word : words) widest = std::max(widest, metrics.horizontalAdvance(word));
  return widest;
}

// Whether every text of `widget` is whole in `font`, as the style lays the control out.
bool Fits(QWidget* widget, const QFont& font, const TextToFit& text) {
  const QFontMetrics metrics(font);
  QStyle* style = widget->style();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    const QRect field = style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return Widest(metrics, text.words) + 2 * kEditMargin + 1 <= field.width() && metrics.height() <= field.height();
  }
  if (auto* button = qobject_cast<QPushButton*>(widget)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return Widest(metrics, text.words) <= contents.width() && metrics.height() <= contents.height();
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // The least height that shows a line, as QLineEdit reckons it: the line
    // with Qt's own margin of one above and below, inside the style's frame.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QSize line(metrics.maxWidth(), metrics.height() + std::max(2, metrics.leading()));
    return style->sizeFromContents(QStyle::CT_LineEdit, &option, line, edit).height() <= edit->height();
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const QRect room = label->contentsRect();
    for (const QString& words : text.words) {
      const QRect drawn = metrics.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, words);
      if (drawn.height() > room.height() || drawn.width() > room.width()) return false;
      // A caption on one line: wrapped, it would be cut at its box's foot.
      if (text.shrinks && metrics.horizontalAdvance(words) > room.width()) return false;
    }
    return true;
  }
  return true;
}

// The smallest size of `face` whose capital letters stand as tall as the
// desktop's text: from the face's proportion, measured once at a large size.
int DesktopSize(const QFont& face, const QFont& desktop) {
  static QHash<QString, double> proportion;  // cap height to size, by face
  auto found = proportion.constFind(face.family());
  if (found == proportion.cend()) {
    QFont large = face;
    large.setPixelSize(100);
    found = proportion.insert(face.family(), QFontMetricsF(large).capHeight() / 100);
  }
  const double wanted = QFontMetricsF(desktop).capHeight();
  return *found > 0 ? static_cast<int>(std::ceil(wanted / *found - 1e-6)) : face.pixelSize();
}

}  // namespace

QFont FittedFont(QWidget* widget, const QFont& scaled, const QFont& desktop, const TextToFit& text) {
  QFont font = scaled;
  // Raised towards the desktop's text, as far as the control has room.
  for (int size = DesktopSize(scaled, desktop); size > scaled.pixelSize(); --size) {
    font.setPixelSize(size);
    if (Fits(widget, font, text)) return font;
  }
  font.setPixelSize(scaled.pixelSize());
  // Smaller where the style leaves too little room: whole words at every scale.
  while (text.shrinks && font.pixelSize() > 1 && !Fits(widget, font, text)) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QStringList LongestReports() {
  static QStringList reports;
  if (!reports.isEmpty()) return reports;
  for (const LanguageEntry& entry : kLanguageEntries) {
    ReportFigures figures{"  0",    "120",    "-999.9",
                          "-999.9", "-999.9", StartRecommendation(entry.language, true, "-999.9")};
    for (int habit = 0; habit < 6; ++habit) AddHabitAdvice(figures.recommendation, entry.language, habit);
    reports.append(WithLineFeeds(FromEngineText(ReportText(figures))));
  }
  return reports;
}

}  // namespace vitayear::ui
