#include "desktop_identity.h"

#include <QGuiApplication>

#include "window_icon.h"

namespace vitayear::ui {

QString DesktopEntryName() { return QStringLiteral(VITAYEAR_APP_ID); }

void IdentifyToDesktop() {
  // On X11 the class is the application's name, which the entry names.
  QGuiApplication::setApplicationName(QStringLiteral("Vitayear"));
  QGuiApplication::setDesktopFileName(DesktopEntryName());
  QGuiApplication::setWindowIcon(WindowIcon(DesktopEntryName()));
}

}  // namespace vitayear::ui
