// The report area of the input window: the report as plain text, which the
// operator selects with the mouse and copies from its own menu into a
// record, each line a line of its own.
#pragma once

#include <QLabel>

namespace vitayear::ui {

class ReportLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ReportLabel(QWidget* parent = nullptr);

  // What Copy puts on the clipboard: the selection with line feeds.
  QString selectionAsText() const;

 protected:
  // Copy and Select All, on every Qt: before 6.5 a label's own menu is only
  // for links.
  void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace vitayear::ui
