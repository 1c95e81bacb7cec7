#include "desktop_identity.h"

#include <QGuiApplication>
#include <QTimer>

#include "window_icon.h"

namespace vitayear::ui {
namespace {

// The first frame does not need the icon, and decoding its PNGs would delay
// it by a few milliseconds: the icon follows once a window has painted.
class IconAfterFirstFrame : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      qApp->removeEventFilter(this);
      deleteLater();
      QTimer::singleShot(0, qApp, [] { QGuiApplication::setWindowIcon(WindowIcon(DesktopEntryName())); });
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

QString DesktopEntryName() { return QStringLiteral(VITAYEAR_APP_ID); }

void IdentifyToDesktop() {
  // On X11 the class is the application's name, which the entry names.
  QGuiApplication::setApplicationName(QStringLiteral("Vitayear"));
  QGuiApplication::setDesktopFileName(DesktopEntryName());
  qApp->installEventFilter(new IconAfterFirstFrame(qApp));
}

}  // namespace vitayear::ui
