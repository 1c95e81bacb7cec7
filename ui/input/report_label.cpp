#include "report_label.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

namespace vitayear::ui {

ReportLabel::ReportLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Neither Tab nor a click gives it the focus: a click would check the
  // box the operator is in.
  setFocusPolicy(Qt::NoFocus);
}

QString ReportLabel::selectionAsText() const {
  // A selection across lines holds paragraph separators; a record wants
  // line feeds.
  QString text = selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  return text;
}

void ReportLabel::contextMenuEvent(QContextMenuEvent* event) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QStringLiteral("&Copy"), this,
                                  [this] { QGuiApplication::clipboard()->setText(selectionAsText()); });
  copy->setEnabled(hasSelectedText());
  menu->addSeparator();
  menu->addAction(QStringLiteral("Select &All"), this, [this] { setSelection(0, int(text().size())); });
  menu->popup(event->globalPos());
  event->accept();
}

}  // namespace vitayear::ui
