// The window on the screens a desk has, changed under it: a screen that
// shrinks, a monitor unplugged, a laptop at 200% beside a monitor at 100%,
// and the smallest room a desktop leaves. Each function runs in a ctest of
// its own, on the X11 display and monitors scripts/with-monitors.sh makes,
// with no window manager: what keeps the window on its screen is the
// program.
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include "desktop_report.h"
#include "form_harness.h"
#include "spooler.h"

using namespace vitayear;
using namespace vitayear::ui;
using vitayear::ui::testing::Harness;
using vitayear::ui::testing::Run;
using vitayear::ui::testing::Spawn;

namespace {

QScreen* Named(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen->name() == name) return screen;
  return nullptr;
}

// The window's size in the X server's own pixels.
QSize NativeSize(const QWidget& window) {
  const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
  const auto number = [&info](const char* field) {
    return QRegularExpression(QStringLiteral("%1:\\s+(\\d+)").arg(QLatin1String(field)))
        .match(info)
        .captured(1)
        .toInt();
  };
  return {number("Width"), number("Height")};
}

// The display's new resolution, as the display settings set it.
bool Resize(int width, int height) {
  const QString mode = QStringLiteral("%1x%2").arg(width).arg(height);
  const QString w = QString::number(width), h = QString::number(height);
  return Spawn(QStringLiteral("xrandr"),
               {QStringLiteral("--newmode"), mode, QStringLiteral("40"), w, w, w, w, h, h, h, h}) &&
         Spawn(QStringLiteral("xrandr"), {QStringLiteral("--addmode"), QStringLiteral("screen"), mode}) &&
         Spawn(QStringLiteral("xrandr"),
               {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"), mode}) &&
         Spawn(QStringLiteral("xrandr"), {QStringLiteral("--fb"), mode});
}

QString Describe(const QWidget& window) {
  const QRect frame = window.frameGeometry(), room = window.screen()->availableGeometry();
  return QStringLiteral("window %1,%2 %3x%4 at %5 on %6 %7,%8 %9x%10")
      .arg(frame.x())
      .arg(frame.y())
      .arg(frame.width())
      .arg(frame.height())
      .arg(static_cast<const FrmInput&>(window).layoutScale())
      .arg(window.screen()->name())
      .arg(room.x())
      .arg(room.y())
      .arg(room.width())
      .arg(room.height());
}

// Where a screen starts in the X server's own pixels: Qt keeps a screen's
// origin as the server has it.
int NativeLeft(const QScreen& screen) { return screen.geometry().left(); }

// Wayland clients cannot place themselves: the desktop moves the window to
// another output, as a person drags it there. The output is named by its
// middle, in the desktop's logical pixels.
bool MoveToOutput(const QScreen& output) {
  QFile wanted(testing::DesktopReport::path() + QStringLiteral(".move"));
  const QPoint middle = output.geometry().center();
  return wanted.open(QIODevice::WriteOnly) &&
         wanted.write(QByteArray::number(middle.x()) + ' ' + QByteArray::number(middle.y())) > 0;
}

// The whole window on its screen's room.
bool OnItsScreen(const QWidget& window) {
  return window.screen()->availableGeometry().contains(window.frameGeometry());
}

}  // namespace

class ScreensTest : public QObject {
  Q_OBJECT

 private slots:
  // A 1920x1080 display, set to 800x600 with the window near its far corner.
  void theScreenShrinks() {
    Harness h;
    h.form->move(1000, 350);
    QTRY_COMPARE(h.form->frameGeometry().topLeft(), QPoint(1000, 350));
    QCOMPARE(h.form->layoutScale(), 1.0);
    QVERIFY(Resize(800, 600));
    QTRY_VERIFY2(h.form->layoutScale() < 1 && OnItsScreen(*h.form), qPrintable(Describe(*h.form)));
    QCOMPARE(h.form->screen()->availableGeometry(), QRect(0, 0, 800, 600));
  }

  // LEFT 1366x768 and RIGHT 1920x1080; RIGHT, with the window, unplugged.
  void aMonitorIsRemoved() {
    Harness h;
    QScreen* right = Named(QStringLiteral("RIGHT"));
    QVERIFY(right);
    h.form->move(right->geometry().topLeft() + QPoint(600, 300));
    QTRY_COMPARE(h.form->screen(), right);
    QTRY_VERIFY2(OnItsScreen(*h.form) && h.form->layoutScale() == 1.0, qPrintable(Describe(*h.form)));
    QVERIFY(Spawn(QStringLiteral("xrandr"), {QStringLiteral("--delmonitor"), QStringLiteral("RIGHT")}));
    QTRY_VERIFY2(h.form->screen()->name() == QLatin1String("LEFT") && OnItsScreen(*h.form),
                 qPrintable(Describe(*h.form)));
  }

  // LAPTOP 3840x2160 at 200% and DESK 1920x1080 at 100%: the window at its
  // layout's size on each, in each screen's own pixels.
  void movesBetweenScales() {
    Harness h;
    QScreen* laptop = Named(QStringLiteral("LAPTOP"));
    QScreen* desk = Named(QStringLiteral("DESK"));
    QVERIFY(laptop && desk);
    QTRY_COMPARE(h.form->screen(), laptop);
    QTRY_COMPARE(NativeSize(*h.form), QSize(1590, 1404));
    for (QScreen* to : {desk, laptop}) {
      // Moved by the desktop, as a window is dragged from one to the other.
      const QPoint at = to->geometry().topLeft() * to->devicePixelRatio() / to->devicePixelRatio();
      QVERIFY(Spawn(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(h.form->winId()),
                                                QString::number(NativeLeft(*to) + 100), QStringLiteral("100")}));
      Q_UNUSED(at)
      QTRY_COMPARE(h.form->screen(), to);
      const QSize native = QSize(795, 702) * to->devicePixelRatio();
      QTRY_VERIFY2(
          NativeSize(*h.form) == native && OnItsScreen(*h.form),
          qPrintable(
              QStringLiteral("%1x%2 native; ").arg(NativeSize(*h.form).width()).arg(NativeSize(*h.form).height()) +
              Describe(*h.form)));
      QCOMPARE(h.form->size(), QSize(795, 702));
      QCOMPARE(h.form->layoutScale(), 1.0);
    }
  }

  // Two outputs of a Wayland desktop (a laptop at 200% and a monitor at
  // 100% where the desktop can scale them apart): moved by the desktop to
  // the other and back, the window takes each one's fit: its frame no
  // larger than the area that output's panel leaves free, as the desktop
  // reports it, and inside it where the desktop keeps a window that grows
  // on its output (GNOME Shell does; KWin leaves it where it was, and a
  // Wayland client cannot place itself).
  void followsItsOutput() {
    Harness h;
    QVERIFY2(QGuiApplication::screens().size() == 2, "needs a desktop with two outputs");
    const QList<QScreen*> outputs = QGuiApplication::screens();
    QScreen* first = h.form->screen();
    QVERIFY(first);
    const int firstIndex = int(outputs.indexOf(first));
    double before = h.form->layoutScale();
    for (const int to : {1 - firstIndex, firstIndex}) {
      QVERIFY(MoveToOutput(*outputs[to]));
      QTRY_COMPARE_WITH_TIMEOUT(h.form->screen(), outputs[to], 10000);
      const auto report = testing::DesktopReport::settled();
      QVERIFY2(report.windows.size() == 1, qPrintable(report.describe()));
      const QRect frame = report.windows.front();
      QVERIFY2(frame.width() <= report.workArea.width() && frame.height() <= report.workArea.height(),
               qPrintable(report.describe()));
      if (qEnvironmentVariable("VITAYEAR_DESKTOP") == QLatin1String("gnome"))
        QVERIFY2(report.workArea.contains(frame), qPrintable(report.describe()));
      // The output's own fit: the laptop's smaller, the monitor's larger.
      const double ratio =
          outputs[to]->availableGeometry().height() / double(outputs[1 - to]->availableGeometry().height());
      QVERIFY2(ratio == 1 || (ratio < 1) == (h.form->layoutScale() < before),
               qPrintable(
                   QStringLiteral("%1 from %2 on %3").arg(h.form->layoutScale()).arg(before).arg(outputs[to]->name())));
      before = h.form->layoutScale();
    }
  }

  // ROOM 480x270, less than the window at half size: it takes the room and
  // scrolls, and Tab brings every control into view.
  void theSmallestRoom() {
    Harness h;
    QTRY_VERIFY2(OnItsScreen(*h.form), qPrintable(Describe(*h.form)));
    QCOMPARE(h.form->layoutScale(), 0.5);
    QScrollBar* down = nullptr;
    for (auto* bar : h.form->findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
      if (bar->orientation() == Qt::Vertical) down = bar;
    QVERIFY(down && down->isVisible() && down->maximum() > 0);
    QCOMPARE(down->focusPolicy(), Qt::NoFocus);
    const QRect visible(0, 0, down->x(), h.form->height());
    QSet<QWidget*> reached;
    for (int tab = 0; tab < 15; ++tab) {
      h.key(Qt::Key_Tab);
      QWidget* focused = h.focused();
      QVERIFY(focused);
      reached.insert(focused);
      QVERIFY2(visible.contains(focused->geometry()),
               qPrintable(focused->objectName() + QStringLiteral(" at %1,%2 %3x%4")
                                                      .arg(focused->geometry().x())
                                                      .arg(focused->geometry().y())
                                                      .arg(focused->geometry().width())
                                                      .arg(focused->geometry().height())));
    }
    QCOMPARE(reached.size(), 15);  // every control of the Tab order
  }
};

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
