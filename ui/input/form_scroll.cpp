/*
 * Scrolls a window's form when it is larger than the room it has, using two scroll bars parented
 * to the window. The owner sizes the window with windowSize and then calls setArea with the
 * content and window sizes. setArea places the bars and reports the offset through the moved
 * callback, as every bar value change also does. Wheel events go to a visible bar, and each focus
 * change scrolls the focused control into view.
 */
#include "form_scroll.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

namespace vitayear::ui {
namespace {

QScrollBar* MakeBar(Qt::Orientation orientation, QWidget* window) {
  auto* bar = new QScrollBar(orientation, window);
  bar->setFocusPolicy(Qt::NoFocus);  // the Tab order is the form's alone
  bar->hide();
  return bar;
}

}  // namespace

FormScroll::FormScroll(QWidget* window, std::function<void(QPoint offset)> moved)
    : QObject(window),
      window_(window),
      moved_(std::move(moved)),
      across_(MakeBar(Qt::Horizontal, window)),
      down_(MakeBar(Qt::Vertical, window)) {
  for (QScrollBar* bar : {across_, down_}) connect(bar, &QScrollBar::valueChanged, this, [this] { moved_(offset()); });
  // Focus changes in any window arrive here; reveal ignores widgets that are not inside this
  // window.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { reveal(now); });
}

QPoint FormScroll::offset() const {
  // A hidden bar keeps its old value, so it counts as zero.
  return {across_->isVisible() ? across_->value() : 0, down_->isVisible() ? down_->value() : 0};
}

int FormScroll::thickness() const {
  return window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
}

QSize FormScroll::windowSize(QSize content, QSize room) const {
  QSize shown = content.boundedTo(room);
  // A vertical bar widens the window by its thickness, within the room. E.g. content 800x1200,
  // room 1000x600, thickness 16: 816x600.
  if (content.height() > room.height()) shown.setWidth(std::min(room.width(), content.width() + thickness()));
  if (content.width() > room.width()) shown.setHeight(std::min(room.height(), content.height() + thickness()));
  return shown.expandedTo(QSize(1, 1));
}

void FormScroll::setArea(QSize content, QSize shown) {
  shown_ = shown;
  const int thickness = this->thickness();
  // A bar takes room from the other direction, which may then need one too.
  bool needDown = content.height() > shown.height(), needAcross = content.width() > shown.width();
  needAcross = needAcross || (needDown && content.width() > shown.width() - thickness);
  // Order matters. E.g. content 990x610, shown 1000x600, thickness 16: down is needed, which
  // leaves 984 of width, so across is needed as well, and visible becomes 984x584.
  needDown = needDown || (needAcross && content.height() > shown.height() - thickness);
  const QSize visible(shown.width() - (needDown ? thickness : 0), shown.height() - (needAcross ? thickness : 0));
  // The range is the hidden part: 990 − 984 gives 0..6.
  across_->setRange(0, needAcross ? content.width() - visible.width() : 0);
  across_->setPageStep(visible.width());
  across_->setGeometry(0, shown.height() - thickness, visible.width(), thickness);
  across_->setVisible(needAcross);
  down_->setRange(0, needDown ? content.height() - visible.height() : 0);
  down_->setPageStep(visible.height());
  down_->setGeometry(shown.width() - thickness, 0, thickness, visible.height());
  down_->setVisible(needDown);
  // Raised so they stay above the form's controls, which are their siblings.
  for (QScrollBar* bar : {across_, down_}) bar->raise();
  // Reported even when no value changed, since hiding a bar zeroes its offset without emitting
  // valueChanged.
  moved_(offset());
}

bool FormScroll::wheel(QWheelEvent* event) {
  // The vertical bar comes first; with no visible bar, the event is left to the caller.
  QScrollBar* bar = down_->isVisible() ? down_ : across_->isVisible() ? across_ : nullptr;
  if (!bar) return false;
  QApplication::sendEvent(bar, event);
  return true;
}

void FormScroll::reveal(QWidget* focused) {
  // The control of the form that holds the focus (a list, for its edit).
  while (focused && focused->parentWidget() != window_) focused = focused->parentWidget();
  if (!focused || (!across_->isVisible() && !down_->isVisible())) return;
  const QRect at = focused->geometry();  // in the window, as scrolled now
  const QSize visible(down_->isVisible() ? down_->x() : shown_.width(),
                      across_->isVisible() ? across_->y() : shown_.height());
  // Scrolls by the least amount. E.g. right edge 1020 with a visible width of 984 adds 37, and
  // setValue clamps to the range.
  if (at.left() < 0 || at.right() >= visible.width())
    across_->setValue(across_->value() + (at.left() < 0 ? at.left() : at.right() + 1 - visible.width()));
  if (at.top() < 0 || at.bottom() >= visible.height())
    down_->setValue(down_->value() + (at.top() < 0 ? at.top() : at.bottom() + 1 - visible.height()));
}

}  // namespace vitayear::ui
