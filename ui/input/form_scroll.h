// Where even half the layout's size does not fit the room a desktop leaves
// (a work area down to 480x270 logical pixels: a small screen at a large
// scale), the window takes the room and its form scrolls, rather than being
// drawn smaller still: below half size its figures could not be read. Scroll
// bars appear at the window's edges, the wheel scrolls, and the control the
// keyboard focus reaches is scrolled into view, so that every control can be
// reached by the keyboard and the mouse alike.
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>

class QScrollBar;
class QWheelEvent;
class QWidget;

namespace vitayear::ui {

class FormScroll : public QObject {
 public:
  // `moved` places the form's controls `offset` up and left of where the
  // layout has them.
  FormScroll(QWidget* window, std::function<void(QPoint offset)> moved);

  // The window's size for a form of size `content` in `room`: the form's,
  // or as much of the room as it takes, with a bar's width more beside it
  // where it scrolls the other way.
  QSize windowSize(QSize content, QSize room) const;
  // The form of size `content` in a window of size `shown`; bars where the
  // form is larger.
  void setArea(QSize content, QSize shown);
  QPoint offset() const;
  // Turns the wheel over the form; false where nothing scrolls.
  bool wheel(QWheelEvent* event);

 private:
  void reveal(QWidget* focused);  // the control holding the focus, scrolled into view
  int thickness() const;          // of a bar

  QWidget* window_;
  std::function<void(QPoint)> moved_;
  QScrollBar* across_;
  QScrollBar* down_;
  QSize shown_;
};

}  // namespace vitayear::ui
