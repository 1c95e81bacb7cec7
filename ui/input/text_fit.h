// The size each control's text is drawn at where the window is drawn
// smaller than its layout: never cut, by the style's own measure of the
// room it leaves (a list's entries beside its arrow, a button's caption
// inside its bevel, a box's line inside its frame), and no smaller than the
// desktop's own text at the user's setting where the control has room for
// that. At the layout's own size on a standard desktop every text is the
// layout's.
#pragma once

#include <QFont>
#include <QStringList>

class QWidget;

namespace vitayear::ui {

struct TextToFit {
  QStringList words;    // what the control must show whole
  bool shrinks = true;  // false: only raised towards the desktop's text (the report, cut at its foot otherwise)
};

// `widget` placed at its size; `scaled` the layout's font at the window's
// scale; `desktop` the desktop's default font.
QFont FittedFont(QWidget* widget, const QFont& scaled, const QFont& desktop, const TextToFit& text);

// The longest report the window can show, in each language: every habit
// answered unhealthily, the weight advice too.
QStringList LongestReports();

}  // namespace vitayear::ui
