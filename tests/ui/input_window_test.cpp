/*
 * Qt Test suite that drives the shown input window through the Harness, using real key, mouse,
 * wheel and accessibility events, and checks what the user sees and can do. It covers the start-up
 * state, the placement of every row of kInputLayout at each scale, screen-reader names, the Tab
 * order, range checks that keep the focus in a refused box, list entries chosen only by a pick,
 * the worked reports, copying and the Cyrillic font. Each slot builds its own Harness, so no
 * window, message or printout carries over from one test function to the next. Data-driven slots
 * pair a `_data` slot, which adds rows, with a body that reads them through QFETCH.
 */
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <set>
#include <stdexcept>

#include "desktop_report.h"
#include "form_harness.h"
#include "frmPrint.h"
#include "message_box.h"
#include "report.h"
#include "twips.h"

using namespace vitayear;
using namespace vitayear::ui;
using vitayear::ui::testing::Harness;

// Registers TextBox as a metatype so it can serve as a QTest column type and be read back with
// QFETCH.
Q_DECLARE_METATYPE(vitayear::TextBox)

namespace {

// Shared by several tests, which compare the recorded message list against this exact text.
const QString kAgeMessage = QStringLiteral("You need to type an age smaller than 120 years");

// Every box and list in focus order, then back to the first.
std::vector<QWidget*> FocusCycle(const FrmInput& form) {
  // The Tab test wraps with `i % size`, so the Tab after the Language list must bring the focus
  // back to order[0], the name box.
  std::vector<QWidget*> order = {form.box(TextBox::UsrName), form.box(TextBox::Age), form.list(List::Sex),
                                 form.box(TextBox::Weight1), form.box(TextBox::Bodyfat)};
  for (int i = 0; i < kHabitCount; ++i) order.push_back(form.box(TextBox::Habit, i));
  for (Button b : {Button::Printing, Button::Clear, Button::Compute}) order.push_back(form.button(b));
  order.push_back(form.list(List::Language));
  return order;
}

// Habit rows are found through box() by their index; every other row is found by its object name
// among the window's direct children only. The result is null where no child has that name, and
// the layout test checks for that.
QWidget* Control(const FrmInput& form, const char* name, int habitIndex) {
  if (QByteArray(name) == "Habit") return form.box(TextBox::Habit, habitIndex);
  return form.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

}  // namespace

class InputWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The Harness has already waited for the window to become active, so the focus check reflects
  // the focus at start-up.
  void startUpState() {
    Harness h;
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Vitayear"));
    QCOMPARE(h.form->size(), QSize(795, 702));
    QCOMPARE(h.form->minimumSize(), h.form->maximumSize());
    QCOMPARE(h.focused(), h.box(TextBox::UsrName));
    for (auto* box : h.form->findChildren<QLineEdit*>()) {
      // Skips the line edits inside combo boxes, since those show the list's text rather than
      // being empty.
      if (qobject_cast<QComboBox*>(box->parentWidget())) continue;
      QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    }
    SelectionCombo* sex = h.form->list(List::Sex);
    QCOMPARE(sex->count(), 2);
    QCOMPARE(sex->itemText(0), QStringLiteral("Male"));
    QCOMPARE(sex->itemText(1), QStringLiteral("Female"));
    // No entry is chosen (index -1), yet the edit already shows "Male". The Compute click below
    // must therefore still ask for the sex instead of taking the text as a pick.
    QCOMPARE(sex->currentIndex(), -1);
    QCOMPARE(sex->currentText(), QStringLiteral("Male"));
    SelectionCombo* language = h.form->list(List::Language);
    QCOMPARE(language->count(), 3);
    QCOMPARE(language->itemText(2), QStringLiteral("Ukrainian"));
    QCOMPARE(language->currentIndex(), 0);
    QCOMPARE(language->currentText(), QStringLiteral("English"));
    QVERIFY(h.form->result()->text().isEmpty());
    QVERIFY(h.form->existingPrintout() == nullptr);
    QVERIFY(h.messages.isEmpty());

    h.click(h.form->button(Button::Compute));
    QCOMPARE(h.messages, QStringList{QStringLiteral("You need to choose the sex of the person")});
  }

  void layoutFollowsTheTable_data() {
    QTest::addColumn<int>("row");
    int habit = 0;
    for (int row = 0; row < int(kInputLayout.size()); ++row) {
      // Habit text boxes get distinct row names, "Habit 0" to "Habit 5" in table order, so every
      // data row has its own name.
      const auto& spec = kInputLayout[std::size_t(row)];
      const QByteArray name = spec.role.box == TextBox::Habit && spec.kind == Kind::TextBox
                                  ? QByteArray("Habit ") + QByteArray::number(habit++)
                                  : QByteArray(spec.name);
      QTest::newRow(name.constData()) << row;
    }
  }
  void layoutFollowsTheTable() {
    QFETCH(int, row);
    Harness h;
    const ControlSpec& spec = kInputLayout[std::size_t(row)];
    QWidget* w = Control(*h.form, spec.name, spec.role.index);
    QVERIFY(w);
    // Converts twips to pixels by integer division by 15; for example, a left edge of 1935 twips
    // becomes 129 px.
    QCOMPARE(w->geometry(), QRect(spec.left / 15, spec.top / 15, spec.width / 15, spec.height / 15));
    QVERIFY(w->font().bold());
    // Converts points to pixels by a factor of four thirds; for example, 12 pt becomes 16 px.
    QCOMPARE(w->font().pixelSize(), qRound(spec.points * 4 / 3));
    if (auto* label = qobject_cast<QLabel*>(w)) {
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QVERIFY(label->wordWrap());
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
      // Only captions that end in a colon are right-aligned against their field; every other label
      // must not be.
      const bool caption = QByteArray(spec.caption).endsWith(':');
      QCOMPARE(bool(label->alignment() & Qt::AlignRight), caption);
      QCOMPARE(label->text(), QString::fromUtf8(spec.caption));
    }
    if (auto* button = qobject_cast<QPushButton*>(w)) {
      QCOMPARE(button->text(), QString::fromUtf8(spec.caption));
      QVERIFY(!button->isDefault());
      QVERIFY(!button->autoDefault());
    }
  }

  void controlsStayInsideAndApart() {
    Harness h;
    const QRect client(QPoint(0, 0), h.form->size());
    std::vector<QWidget*> controls;
    for (const auto& spec : kInputLayout) controls.push_back(Control(*h.form, spec.name, spec.role.index));
    for (std::size_t i = 0; i < controls.size(); ++i) {
      QVERIFY2(client.contains(controls[i]->geometry()), qPrintable(controls[i]->objectName()));
      // Pairwise check over all the rows. Rectangles that touch without sharing a pixel do not
      // count as intersecting.
      for (std::size_t j = i + 1; j < controls.size(); ++j)
        QVERIFY2(!controls[i]->geometry().intersects(controls[j]->geometry()),
                 qPrintable(controls[i]->objectName() + " / " + controls[j]->objectName()));
    }
    // Captions end 225 twips left of the field they name.
    for (auto* label : h.form->findChildren<QLabel*>()) {
      if (!label->buddy()) continue;
      // QRect::right() is left + width - 1, hence the + 1 to get the edge where the caption ends.
      const int rightTwips = (label->geometry().right() + 1) * kTwipsPerPixel;
      QVERIFY2(rightTwips == 1935 || rightTwips == 3975, qPrintable(label->objectName()));
      // For example, a caption ending at 1935 twips needs its field to start at 2160 twips.
      QCOMPARE(label->buddy()->geometry().left() * kTwipsPerPixel - rightTwips, 225);
    }
  }

  void resizingMovesNothing() {
    Harness h;
    const QRect before = h.form->result()->geometry();
    // The minimum and maximum sizes are equal, so the resize request must leave both the size and
    // the children unchanged.
    h.form->resize(1200, 900);
    QCOMPARE(h.form->size(), QSize(795, 702));
    QCOMPARE(h.form->result()->geometry(), before);
  }

  // On a screen too small for it, the window is drawn smaller in proportion.
  // Outside the small-screen runs it fits, and stays as the table has it.
  // Where the desktop tells where it put the window, the whole window, frame
  // included, is in the area its panel leaves free.
  void everyControlIsOnTheScreen() {
    Harness h;
    // Every expected rectangle below is multiplied by this scale, so at 1 the table's own geometry
    // is required.
    const double scale = h.form->layoutScale();
    if (qEnvironmentVariableIsSet("VITAYEAR_TEST_SMALL_SCREEN")) QVERIFY2(scale < 1, "the window was not made smaller");
    if (!testing::DesktopReport::path().isEmpty()) {
      // The desktop's own word, in its pixels, not Qt's rounded logical ones.
      const auto report = testing::DesktopReport::settled();
      QVERIFY2(report.windowsInsideWorkArea(), qPrintable(report.describe()));
      // A title bar, whoever draws it: Qt itself on GNOME and weston, KWin
      // and the X11 window managers their own. The desktop's pixels are
      // told by the width, which a frame widens by a few at most.
      const QRect frame = report.windows.front();
      // The desktop's pixels per logical pixel are measured by the width; for example, a frame
      // 1590 wide around the 795-wide client gives 2.0.
      const double desktopPixels = double(frame.width()) / h.form->width();
      // A frame more than 10 desktop pixels taller than the scaled client shows that a title bar
      // is present.
      QVERIFY2(frame.height() - h.form->height() * desktopPixels > 10, qPrintable(report.describe()));
      // On X11, whose work area is the desktop's own word, no smaller than it
      // must be: a frame thinner than first reckoned is made up for.
      if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QVERIFY2(scale == 1 || report.workArea.height() - frame.height() <= 10, qPrintable(report.describe()));
    } else {
      const QRect available = h.form->screen()->availableGeometry();
      const QRect frame = h.form->frameGeometry();
      QVERIFY2(frame.width() <= available.width() && frame.height() <= available.height(),
               qPrintable(QStringLiteral("%1x%2 on %3x%4")
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(available.width())
                              .arg(available.height())));
      // Containment is required only on xcb; elsewhere only the frame's size is compared with the
      // available area.
      if (QGuiApplication::platformName() == QLatin1String("xcb")) QVERIFY(available.contains(frame));
    }
    const QRect client(QPoint(0, 0), h.form->size());
    for (const auto& spec : kInputLayout) {
      QWidget* w = Control(*h.form, spec.name, spec.role.index);
      QVERIFY2(client.contains(w->geometry()), spec.name);
      // For example, 1935 twips at scale 0.5 gives 64.5 px, so a drawn left edge of 64 or 65
      // passes the one-pixel tolerance.
      const QRectF ideal(spec.left * scale / 15, spec.top * scale / 15, spec.width * scale / 15,
                         spec.height * scale / 15);
      const QRectF drawn(w->geometry());
      for (const auto& [a, b] : {std::pair{drawn.left(), ideal.left()},
                                 {drawn.top(), ideal.top()},
                                 {drawn.width(), ideal.width()},
                                 {drawn.height(), ideal.height()}})
        QVERIFY2(std::abs(a - b) <= 1, qPrintable(QStringLiteral("%1: %2 for %3").arg(spec.name).arg(a).arg(b)));
      // Drawn smaller with the window, but where raised towards the
      // desktop's own text, no further than its capitals stand.
      const double size = spec.points * 4 / 3 * scale;
      const auto capitals = [](const QFont& font) { return QFontMetricsF(font).capHeight(); };
      QFont below = w->font();
      below.setPixelSize(w->font().pixelSize() - 1);
      // The font may exceed the scaled size only if one pixel less would put its capitals below
      // the application font's. For example, a 12 pt row at 0.5 ideally gets 8 px; 10 px passes
      // only if a 9 px font's cap height is smaller than the desktop's.
      QVERIFY2(w->font().pixelSize() <= size + 1e-9 || capitals(below) < capitals(QApplication::font()), spec.name);
    }
  }

  // Every list's entries, every button's caption and every box's line
  // whole, at every scale the window takes, by the controls' own geometry
  // and the style's measure of the room it leaves them.
  void wholeWordsAtEveryScale_data() {
    QTest::addColumn<double>("scale");
    // Row names format the scale with two decimals, for example "0.55".
    for (const double scale : {0.5, 0.55, 0.6, 0.7, 0.8, 0.9, 1.0}) QTest::addRow("%.2f", scale) << scale;
  }
  void wholeWordsAtEveryScale() {
    QFETCH(double, scale);
    Harness h;
    // place() lays the window out at the given scale directly, whatever the screen size.
    h.form->place(scale);
    for (const List which : {List::Sex, List::Language}) {
      QComboBox* combo = h.form->list(which);
      QLineEdit* edit = combo->lineEdit();
      const QFontMetrics metrics(edit->font());
      QVERIFY2(metrics.height() <= edit->contentsRect().height(), qPrintable(combo->objectName()));
      // The current text is checked beside every item, since the edit can show text that is not
      // one of the items.
      QStringList entries{combo->currentText()};
      for (int i = 0; i < combo->count(); ++i) entries.append(combo->itemText(i));
      // Four pixels are added to the text's advance for the two-pixel margin on each side of the
      // edit.
      for (const QString& entry : entries)  // the edit keeps its text two pixels from each edge
        QVERIFY2(metrics.horizontalAdvance(entry) + 4 <= edit->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(entry).arg(edit->contentsRect().width())));
    }
    for (const Button which : kButtons) {
      QPushButton* button = h.form->button(which);
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      // The style gives the room left inside the button's frame; the caption must fit it in both
      // width and height.
      const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= contents.width() &&
                   button->fontMetrics().height() <= contents.height(),
               qPrintable(button->text()));
    }
    // A box whose minimum height hint exceeds its real height would clip its line of text.
    for (const TextBox which : kSingleBoxes)
      QVERIFY2(h.box(which)->minimumSizeHint().height() <= h.box(which)->height(),
               qPrintable(h.box(which)->objectName() + QStringLiteral(" %1 > %2 at %3 px")
                                                           .arg(h.box(which)->minimumSizeHint().height())
                                                           .arg(h.box(which)->height())
                                                           .arg(h.box(which)->font().pixelSize())));
    for (int habit = 0; habit < kHabitCount; ++habit)
      QVERIFY(h.box(TextBox::Habit, habit)->minimumSizeHint().height() <= h.box(TextBox::Habit, habit)->height());
  }

  // The report, the text read out to the person, no smaller than the
  // desktop's own text where the window is drawn smaller (at 192 dpi on a
  // 1366x768 laptop, half its size), and the longest report still inside
  // its box, wrapped whole, in every language.
  void theReportIsAsLargeAsTheDesktopsText() {
    Harness h;
    // The small-screen run must draw the window at half size or less, the case where the report
    // font is raised.
    if (qEnvironmentVariableIsSet("VITAYEAR_TEST_SMALL_SCREEN")) QVERIFY(h.form->layoutScale() <= 0.5);
    QLabel* report = h.form->result();
    const auto ink = [](const QFont& font) {
      // The tight bounding height of "H" is the drawn height of the capitals, compared with the
      // font a plain QLabel gets by default.
      return QFontMetrics(font).tightBoundingRect(QStringLiteral("H")).height();
    };
    QVERIFY2(ink(report->font()) >= ink(QLabel().font()),
             qPrintable(QStringLiteral("%1 against %2").arg(ink(report->font())).arg(ink(QLabel().font()))));
    for (int language = 0; language < 3; ++language) {
      // The same input is run in each of the three languages. The wrapped bounding rectangle of
      // each report must lie inside the label's contents rectangle.
      h.fill(0, "120", "80", "50", {"1", "2", "3", "1", "4", "4"}, language);
      h.click(h.form->button(Button::Compute));
      const QRect room = report->contentsRect();
      const QRect drawn = report->fontMetrics().boundingRect(room, Qt::TextWordWrap, report->text());
      QVERIFY2(room.contains(drawn), qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                                    .arg(drawn.width())
                                                    .arg(drawn.height())
                                                    .arg(room.width())
                                                    .arg(room.height())));
    }
  }

  void screenReadersReadTheForm() {
    Harness h;
    const std::pair<QWidget*, const char*> named[] = {
        {h.box(TextBox::UsrName), "Name"},
        {h.box(TextBox::Age), "Age"},
        {h.form->list(List::Sex), "Sex"},
        {h.box(TextBox::Weight1), "Weight"},
        {h.box(TextBox::Bodyfat), "Body Fat"},
        {h.box(TextBox::Habit, 0), "Exercise"},
        {h.box(TextBox::Habit, 3), "Sleep"},
        {h.box(TextBox::Habit, 5), "Alcohol"},
        {h.form->list(List::Language), "Print Language"},
    };
    // Checks a subset of the controls by name, including the first, fourth and last habit boxes.
    for (const auto& [widget, name] : named) QCOMPARE(widget->accessibleName(), QString::fromLatin1(name));
    int buddies = 0;
    for (auto* label : h.form->findChildren<QLabel*>()) {
      if (!label->buddy()) continue;
      ++buddies;
      // Each caption's text must be its field's accessible name plus a colon, so the label and the
      // name cannot drift apart; twelve such pairs are expected.
      QCOMPARE(label->buddy()->accessibleName() + ':', label->text());
    }
    QCOMPARE(buddies, 12);
    QVERIFY(h.form->result()->accessibleName().isEmpty());
    // The result label has no accessible name, only the description "Result". The later
    // announcement test checks what it reads.
    QCOMPARE(h.form->result()->accessibleDescription(), QStringLiteral("Result"));
    QCOMPARE(h.form->button(Button::Printing)->text(), QStringLiteral("Print"));
    QCOMPARE(h.box(TextBox::Weight1)->accessibleDescription(), QStringLiteral("kilograms"));
    QCOMPARE(h.box(TextBox::Bodyfat)->accessibleDescription(), QStringLiteral("percent"));
  }

  void theNewReportReachesScreenReaders() {
    Harness h;
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"});
    // This is static because installUpdateHandler takes a plain function pointer, and only a
    // lambda that captures nothing converts to one.
    static QStringList announced;
    announced.clear();
    const auto previous = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
      if (event->type() == QAccessible::Announcement)
        announced.append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#else
      Q_UNUSED(event)
#endif
    });
    h.click(h.form->button(Button::Compute));
    // The previous handler is restored right after the click, so the handler above records only
    // what this Compute announces.
    QAccessible::installUpdateHandler(previous);
    const QString report = h.form->result()->text();
    QVERIFY(report.startsWith(QStringLiteral("Current Health Practices:")));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Exactly one announcement is expected, and its text must be the whole report.
    QCOMPARE(announced, QStringList{report});
#else
    // Qt 6.4 has no announcements: the report is the label's accessible name.
    QCOMPARE(QAccessible::queryAccessibleInterface(h.form->result())->text(QAccessible::Name), report);
#endif
  }

  // The wheel over a list that has not the focus scrolls nothing: no entry is
  // chosen and no focus moves, so no range check runs either.
  void theWheelTurnsOnlyAFocusedList() {
    Harness h;
    SelectionCombo* sex = h.form->list(List::Sex);
    SelectionCombo* language = h.form->list(List::Language);
    // "200" is a refused age. If a wheel event moved the focus out of Age, a message would be
    // recorded.
    h.type(h.box(TextBox::Age), QStringLiteral("200"));
    h.wheel(sex, 1);
    h.wheel(language, 1);
    QTest::qWait(20);
    QCOMPARE(sex->currentIndex(), -1);
    QCOMPARE(language->currentIndex(), 0);
    QCOMPARE(h.focused(), h.box(TextBox::Age));
    QVERIFY(h.messages.isEmpty());
    // The age is emptied so the focus can leave Age. The language list is then focused, and one
    // notch down must move it from index 0 to 1.
    h.box(TextBox::Age)->clear();
    language->setFocus(Qt::TabFocusReason);
    h.wheel(language, 1);
    QCOMPARE(language->currentIndex(), 1);
  }

  // A button pressed without the focus leaving a box (Space on the button, or
  // an assistive technology's press) checks every box before it assesses.
  // clang-format off
  void buttonsCheckEveryBoxFirst_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("byAccessibility");
    QTest::addColumn<TextBox>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString four = QStringLiteral("You need to type a number smaller than  4 in this box");
    QTest::newRow("Print pressed by accessibility, focus in Age") << int(Button::Printing) << true << TextBox::Age << "200" << kAgeMessage;
    QTest::newRow("Compute pressed by accessibility, focus in Age") << int(Button::Compute) << true << TextBox::Age << "200" << kAgeMessage;
    QTest::newRow("Print by Space, alcohol set to 9") << int(Button::Printing) << false << TextBox::Habit << "9" << four;
    QTest::newRow("Compute by Space, age 120,5") << int(Button::Compute) << false << TextBox::Age << "120,5" << kAgeMessage;
  }
  // clang-format on
  void buttonsCheckEveryBoxFirst() {
    QFETCH(int, button);
    QFETCH(bool, byAccessibility);
    QFETCH(TextBox, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Harness h;
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"});
    // Habit rows use index 5, the alcohol box; the Age rows use the single age box.
    QLineEdit* edit = h.box(box, box == TextBox::Habit ? 5 : 0);
    QPushButton* push = h.form->button(Button(button));
    // An accessibility press leaves the focus in the typed box. The Space path sets the text by
    // program and moves the focus from the name box, so the alcohol box itself is never left.
    // Either way, only the button's own check of all boxes can catch the value.
    if (byAccessibility) {
      h.type(edit, text);  // the focus stays in the box
      QAccessibleInterface* face = QAccessible::queryAccessibleInterface(push);
      face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
      edit->setText(text);
      push->setFocus(Qt::OtherFocusReason);
      h.key(Qt::Key_Space);
    }
    // QTRY waits, so a message that arrives after the press returns is still caught.
    QTRY_COMPARE(h.messages, QStringList{message});
    QTRY_VERIFY(!push->isDown());  // an animated press has ended
    QCOMPARE(h.messages.size(), 1);
    // After the refusal, the focus must be in the refused box, not on the button.
    QCOMPARE(h.focused(), edit);
    QCOMPARE(edit->text(), text);
    QVERIFY(h.form->result()->text().isEmpty());
    // Age stays "40", and no result or print appears: the assessment never ran.
    QCOMPARE(h.box(TextBox::Age)->text(), box == TextBox::Age ? text : QStringLiteral("40"));
    QCOMPARE(h.printed, 0);
  }

  void tabCyclesThroughTheFieldsInOrder() {
    Harness h;
    const auto order = FocusCycle(*h.form);
    // The last step, i equal to size, wraps to order[0].
    for (std::size_t i = 1; i <= order.size(); ++i) {
      h.key(Qt::Key_Tab);
      QCOMPARE(h.focused(), order[i % order.size()]);
    }
    // Starting back at the name box, Shift+Tab must visit the list from the Language list down to
    // order[0].
    for (std::size_t i = order.size(); i-- > 0;) {
      h.key(Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(h.focused(), order[i]);
    }
    QVERIFY(h.messages.isEmpty());
  }

  // One row a line reads as a table.
  // clang-format off
  void rangeChecksOnTab_data() {
    QTest::addColumn<TextBox>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    const QString age = kAgeMessage;
    const QString weight = QStringLiteral("You need to type a weight smaller than 300 kg");
    const QString fat = QStringLiteral("You need to type a body fat Number smaller than 60%");
    const QString three = QStringLiteral("You need to type a number smaller than  3 in this box");
    const QString four = QStringLiteral("You need to type a number smaller than  4 in this box");
    // An empty message means the value is accepted and the focus leaves. For example, "-5", "abc"
    // and "250 kg" pass, while "150 years", "1e400" and "120,5" are refused.
    QTest::newRow("age empty") << TextBox::Age << 0 << "" << "";
    QTest::newRow("age exactly 120") << TextBox::Age << 0 << "120" << "";
    QTest::newRow("age 120.5") << TextBox::Age << 0 << "120.5" << age;
    QTest::newRow("age 150 years") << TextBox::Age << 0 << "150 years" << age;
    QTest::newRow("age -5") << TextBox::Age << 0 << "-5" << "";
    QTest::newRow("age abc") << TextBox::Age << 0 << "abc" << "";
    QTest::newRow("age 1e400") << TextBox::Age << 0 << "1e400" << age;
    QTest::newRow("age 120,5") << TextBox::Age << 0 << "120,5" << age;
    QTest::newRow("body fat 60,1") << TextBox::Bodyfat << 0 << "60,1" << fat;
    QTest::newRow("weight 300") << TextBox::Weight1 << 0 << "300" << "";
    QTest::newRow("weight 300.5") << TextBox::Weight1 << 0 << "300.5" << weight;
    QTest::newRow("weight 250 kg") << TextBox::Weight1 << 0 << "250 kg" << "";
    QTest::newRow("body fat 60") << TextBox::Bodyfat << 0 << "60" << "";
    QTest::newRow("body fat 61%") << TextBox::Bodyfat << 0 << "61%" << fat;
    // Limits are inclusive. The exercise and sleep boxes (indices 0 and 3) take the "3" message,
    // and the smoking and alcohol boxes (indices 4 and 5) the "4" message; sleep 4 is refused
    // while smoking 4 passes.
    QTest::newRow("exercise 3") << TextBox::Habit << 0 << "3" << "";
    QTest::newRow("exercise 3.5") << TextBox::Habit << 0 << "3.5" << three;
    QTest::newRow("sleep 4") << TextBox::Habit << 3 << "4" << three;
    QTest::newRow("smoking 4") << TextBox::Habit << 4 << "4" << "";
    QTest::newRow("smoking 4.5") << TextBox::Habit << 4 << "4.5" << four;
    QTest::newRow("alcohol 0") << TextBox::Habit << 5 << "0" << "";
    QTest::newRow("alcohol 9") << TextBox::Habit << 5 << "9" << four;
  }
  // clang-format on
  void rangeChecksOnTab() {
    QFETCH(TextBox, box);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Harness h;
    QLineEdit* edit = h.box(box, index);
    h.type(edit, text);
    // The cursor is placed at 1 to check that a refusal keeps it there and selects nothing.
    edit->setCursorPosition(1);
    h.key(Qt::Key_Tab);
    if (message.isEmpty()) {
      QVERIFY(h.messages.isEmpty());
      QVERIFY(h.focused() != edit);
      return;
    }
    QCOMPARE(h.messages, QStringList{message});
    QCOMPARE(h.focused(), edit);
    QCOMPARE(edit->text(), text);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 1);
    // Every further attempt to leave shows it again; Shift+Tab too.
    h.key(Qt::Key_Tab);
    h.key(Qt::Key_Backtab, Qt::ShiftModifier);
    // The first Tab gave one message; the further Tab and Shift+Tab bring the count to three, and
    // the focus never leaves.
    QCOMPARE(h.messages.size(), 3);
    QCOMPARE(h.focused(), edit);
    // Emptying the box lets the user out.
    edit->clear();
    h.key(Qt::Key_Tab);
    QCOMPARE(h.messages.size(), 3);
    QVERIFY(h.focused() != edit);
  }

  void clickWhileRefusedDoesNothing_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("Compute") << int(Button::Compute);
    QTest::newRow("Clear") << int(Button::Clear);
    QTest::newRow("Print") << int(Button::Printing);
  }
  void clickWhileRefusedDoesNothing() {
    QFETCH(int, button);
    Harness h;
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"});
    h.type(h.box(TextBox::Age), QStringLiteral("150 years"));
    // Whichever button is clicked, the refusal happens first, and the button's own action does not
    // run.
    h.click(h.form->button(Button(button)));
    QCOMPARE(h.messages, QStringList{kAgeMessage});
    QCOMPARE(h.focused(), h.box(TextBox::Age));
    QCOMPARE(h.box(TextBox::Age)->text(), QStringLiteral("150 years"));  // not normalised: no assessment ran
    QCOMPARE(h.box(TextBox::Weight1)->text(), QStringLiteral("80"));     // not cleared
    QVERIFY(h.form->result()->text().isEmpty());
    QCOMPARE(h.printed, 0);
    // The button must not be left looking pressed after the refusal.
    QVERIFY(!h.form->button(Button(button))->isDown());
  }

  void clickIntoAnotherBoxWhileRefused() {
    Harness h;
    h.type(h.box(TextBox::Habit, 2), QStringLiteral("7"));
    // Clicks into another box and into a list each give one refusal, two in all, and the focus
    // stays in habit box 2.
    h.click(h.box(TextBox::UsrName));
    h.click(h.form->list(List::Sex));
    QCOMPARE(h.messages.size(), 2);
    QCOMPARE(h.focused(), h.box(TextBox::Habit, 2));
    // A click on a label moves no focus and checks nothing.
    h.click(h.form->result());
    // The result label takes no focus, so no check runs and the count stays at two.
    QCOMPARE(h.messages.size(), 2);
  }

  void programFocusMoveIsCheckedToo() {
    Harness h;
    h.type(h.box(TextBox::Bodyfat), QStringLiteral("75"));
    h.box(TextBox::Weight1)->setFocus(Qt::OtherFocusReason);
    // A program's focus move is checked too; QTRY allows the message and the return of the focus
    // to arrive later.
    QTRY_COMPARE(h.messages.size(), 1);
    QCOMPARE(h.messages.first(), QStringLiteral("You need to type a body fat Number smaller than 60%"));
    QTRY_COMPARE(h.focused(), h.box(TextBox::Bodyfat));
    // After a short wait, the message count must still be one.
    QTest::qWait(20);
    QCOMPARE(h.messages.size(), 1);  // Weight1 passed on its way out
  }

  void leavingTheApplicationChecksNothing() {
    Harness h;
    h.type(h.box(TextBox::Age), QStringLiteral("200"));
    QWidget other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // The window is activated explicitly so the switch happens under every platform's activation
    // rules.
    other.activateWindow();  // a compositor activates a new window by itself
    QVERIFY(Harness::WaitUntilActive(&other));
    other.close();
    h.form->activateWindow();
    QVERIFY(Harness::WaitUntilActive(h.form.get()));
    QTest::qWait(20);
    // Losing activation to another window records no message, and on return the focus is still in
    // Age.
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(h.focused(), h.box(TextBox::Age));
    // The value is still refused once the user moves on within the window.
    h.key(Qt::Key_Tab);
    // Moving on within the window still refuses the value.
    QCOMPARE(h.messages, QStringList{kAgeMessage});
  }

  void closingTheWindowChecksNothing() {
    Harness h;
    h.type(h.box(TextBox::Weight1), QStringLiteral("900"));
    // Closing the window runs no check, even with "900" in Weight.
    QVERIFY(h.form->close());
    QTest::qWait(20);
    QVERIFY(h.messages.isEmpty());
    // Shown again, the box still refuses its value on the next move.
    h.form->show();
    h.form->activateWindow();
    QVERIFY(Harness::WaitUntilActive(h.form.get()));
    h.box(TextBox::Weight1)->setFocus(Qt::OtherFocusReason);
    h.key(Qt::Key_Tab);
    QTRY_COMPARE(h.messages, QStringList{QStringLiteral("You need to type a weight smaller than 300 kg")});
  }

  void onePrintoutServesTheWholeRun() {
    Harness h;
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"});
    h.click(h.form->button(Button::Compute));
    // Compute makes the printout window and keeps it hidden.
    FrmPrint* first = h.form->existingPrintout();
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    h.fill(1, "25", "70", "30", {"1", "1", "3", "2", "1", "1"});
    h.click(h.form->button(Button::Compute));
    // A second Compute reuses the same object. Its habits field shows the second person's count, "
    // 6", which matches row B of the worked examples.
    QCOMPARE(h.form->existingPrintout(), first);
    QVERIFY(!first->isVisible());
    QCOMPARE(first->field(PrintField::Habits), QStringLiteral(" 6"));
  }

  void clearEmptiesTheTenBoxesOnly() {
    Harness h;
    h.fill(1, "25", "70", "30", {"1", "1", "3", "2", "1", "1"}, 2);
    h.click(h.form->button(Button::Compute));
    const QString report = h.form->result()->text();
    QVERIFY(report.startsWith(QStringLiteral("Current Health Practices:")));
    // Set by program, so no check runs; Clear must then empty it without any message.
    h.box(TextBox::Age)->setText(QStringLiteral("500"));  // set by program: no check on Clear
    h.click(h.form->button(Button::Clear));
    // The ten boxes are name, age, weight, body fat and the six habits. The report and both list
    // choices are kept.
    for (TextBox b : {TextBox::UsrName, TextBox::Age, TextBox::Weight1, TextBox::Bodyfat})
      QVERIFY(h.box(b)->text().isEmpty());
    for (int i = 0; i < kHabitCount; ++i) QVERIFY(h.box(TextBox::Habit, i)->text().isEmpty());
    QCOMPARE(h.form->result()->text(), report);
    QCOMPARE(h.form->list(List::Sex)->currentIndex(), 1);
    QCOMPARE(h.form->list(List::Language)->currentIndex(), 2);
    QVERIFY(h.messages.isEmpty());
    // The focus stays on the Clear button after the click.
    QCOMPARE(h.focused(), static_cast<QWidget*>(h.form->button(Button::Clear)));
  }

  void typingNeverChoosesAListEntry() {
    Harness h;
    SelectionCombo* sex = h.form->list(List::Sex);
    QLineEdit* edit = sex->lineEdit();
    // The exact text of an entry, typed and confirmed, is still not a pick.
    sex->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Female"));
    h.key(Qt::Key_Return);
    // Neither Return nor Tab turns typed text that matches an entry into a pick: the index stays
    // -1 while the text reads "Female".
    h.key(Qt::Key_Tab);
    QCOMPARE(sex->currentIndex(), -1);
    QCOMPARE(sex->count(), 2);
    QCOMPARE(sex->currentText(), QStringLiteral("Female"));
    // No completion of a beginning.
    sex->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("fem"));
    // No completion: "fem" stays as typed.
    QCOMPARE(edit->text(), QStringLiteral("fem"));
    h.key(Qt::Key_Tab);
    QCOMPARE(sex->currentIndex(), -1);
    // A pick chooses; typing after it chooses nothing again.
    sex->setCurrentIndex(1);
    QCOMPARE(sex->currentText(), QStringLiteral("Female"));
    sex->setFocus(Qt::OtherFocusReason);
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("x"));
    // Typing after a pick drops the pick (index -1) and keeps the edited text.
    QCOMPARE(sex->currentIndex(), -1);
    QCOMPARE(edit->text(), QStringLiteral("Femalex"));
    // The same for the language list: the assessment then refuses to guess.
    SelectionCombo* language = h.form->list(List::Language);
    language->setFocus(Qt::OtherFocusReason);
    language->lineEdit()->end(false);
    QTest::keyClicks(language->lineEdit(), QStringLiteral("s"));
    QCOMPARE(language->currentIndex(), -1);
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"}, 0);
    // The language is unset again after fill() has set index 0. This makes Compute reach its check
    // for a chosen language.
    language->setCurrentIndex(-1);
    h.click(h.form->button(Button::Compute));
    QCOMPARE(h.messages.last(), QStringLiteral("You need to choose the print language"));
  }

  // One row a line reads as a table.
  // clang-format off
  void workedExamplesInTheResultLabel_data() {
    QTest::addColumn<int>("sex");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("bodyFat");
    QTest::addColumn<QStringList>("habits");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("report");
    // Shared by the three rows of person A, whose figures are the same in every language.
    const QString head = QStringLiteral("Current Health Practices:  5\n Current Age: 40\nVitayear:  31.9\n"
                                        "Potential Vitayear:  33.2\nAdded Years: -2.4\nRecommendations:\n");
    const QStringList a = {"2", "1", "3", "2", "1", "3"};
    QTest::newRow("A") << 0 << "40" << "80" << "20" << a << 0
                       << head + "Get Regular Exercise\nDon't Drink Alcohol\n";
    // Units typed after the numbers ("40 years", "80 kg", "20%") give the same report as plain
    // numbers.
    QTest::newRow("A in Russian") << 0 << "40 years" << "80 kg" << "20%" << a << 1
                                  << head + QStringLiteral("Регулярно делайте физические упражнения;\n"
                                                           "Не употребляйте алкоголь;\n");
    QTest::newRow("A in Ukrainian") << 0 << "40" << "80" << "20" << a << 2
                                    << head + QStringLiteral("Регулярно виконуйте фізичні вправи; \n"
                                                             "Не вживайте алкоголю; \n");
    QTest::newRow("B") << 1 << "25" << "70" << "30" << QStringList{"1", "1", "3", "2", "1", "1"} << 0
                       << QStringLiteral("Current Health Practices:  6\n Current Age: 25\nVitayear:  21.7\n"
                                         "Potential Vitayear:  20.5\nAdded Years:  3.8\nRecommendations:\n"
                                         "Achieve a Healthy Weight of  66kg or below\n");
  }
  // clang-format on
  void workedExamplesInTheResultLabel() {
    QFETCH(int, sex);
    QFETCH(QString, age);
    QFETCH(QString, weight);
    QFETCH(QString, bodyFat);
    QFETCH(QStringList, habits);
    QFETCH(int, language);
    QFETCH(QString, report);
    Harness h;
    // fill() takes a fixed array of C strings, so the habits are set afterwards from the
    // QStringList row.
    h.fill(sex, age.toUtf8(), weight.toUtf8(), bodyFat.toUtf8(), {"", "", "", "", "", ""}, language);
    for (int i = 0; i < kHabitCount; ++i) h.box(TextBox::Habit, i)->setText(habits[i]);
    h.click(h.form->button(Button::Compute));
    QVERIFY(h.messages.isEmpty());
    QCOMPARE(h.form->result()->text(), report);
    // The weight box keeps its text as typed, while the age box is left without the space of "40
    // years".
    QCOMPARE(h.box(TextBox::Weight1)->text(), weight);
    QVERIFY(!h.box(TextBox::Age)->text().contains(' '));
    // The printout's recommendation field is the report after "Recommendations:\n" (17
    // characters), with each newline turned into a carriage return.
    QCOMPARE(h.form->printout().field(PrintField::Recommendation),
             report.mid(report.indexOf("Recommendations:\n") + 17).replace('\n', '\r'));
  }

  // The report as shown, selected and copied from its own menu, each line a
  // line of its own, ready to paste into a record.
  void theReportIsCopiedAsShown() {
    Harness h;
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"}, 1);
    h.click(h.form->button(Button::Compute));
    QLabel* report = h.form->result();
    QStringList offered;
    const auto choose = [&](const QString& wanted) {
      // A mouse context-menu event on the label opens its menu; the test reads that menu as the
      // active popup.
      QContextMenuEvent event(QContextMenuEvent::Mouse, report->rect().center(),
                              report->mapToGlobal(report->rect().center()));
      QApplication::sendEvent(report, &event);
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QVERIFY(menu);
      offered.clear();
      QAction* chosen = nullptr;
      for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // Mnemonic ampersands and the shortcut text after a tab are stripped before the action's
        // text is compared.
        const QString text = action->text().remove(u'&').section(u'\t', 0, 0);
        offered.append(text);
        if (text == wanted) chosen = action;
      }
      QVERIFY2(chosen, qPrintable(offered.join(u',')));
      chosen->trigger();
      menu->close();
    };
    choose(QStringLiteral("Select All"));
    choose(QStringLiteral("Copy"));
    // Checks the offer from the second opening: only Copy and Select All.
    QCOMPARE(offered, (QStringList{QStringLiteral("Copy"), QStringLiteral("Select All")}));
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, report->text());
    // More than five line breaks and no paragraph separator mean each report line pastes as a line
    // of its own.
    QVERIFY(copied.count(u'\n') > 5 && !copied.contains(QChar::ParagraphSeparator));
    QCOMPARE(copied.section(u'\n', 0, 0), QStringLiteral("Current Health Practices:  5"));
  }

  void cyrillicIsDrawnFromACyrillicFont() {
    Harness h;
    QString letters;
    for (int language = 1; language <= 2; ++language)
      for (int row = 1; row <= 8; ++row)
        letters += QString::fromUtf8(Phrase(language, row).data(), qsizetype(Phrase(language, row).size()));
    letters += QStringLiteral("ЁёЇїЄєҐґ");
    for (QWidget* w : std::initializer_list<QWidget*>{h.form->result(), h.box(TextBox::UsrName)}) {
      QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
      QVERIFY(QFontInfo(w->font()).bold());
      const QFontMetrics metrics(w->font());
      // Every letter must be in the bold Liberation Sans used by the result label and the name
      // box.
      for (QChar c : letters) QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    }
    h.box(TextBox::UsrName)->setFocus(Qt::OtherFocusReason);
    // typeUnicode sends one key event per character, because QTest's key tables hold only ASCII.
    Harness::typeUnicode(h.box(TextBox::UsrName), QStringLiteral("Олена"));
    QCOMPARE(h.box(TextBox::UsrName)->text(), QStringLiteral("Олена"));
  }

  void messageBoxHasTitleOneButtonAndNoIcon() {
    // Markup in the text must be shown as plain text, since the box's text format is expected to
    // be plain.
    auto box = MakeMessageBox(nullptr, QStringLiteral("<b>Please type in a valid number</b>"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Vitayear"));
    QCOMPARE(box->icon(), QMessageBox::NoIcon);
    QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box->buttons().size(), 1);
    QCOMPARE(box->textFormat(), Qt::PlainText);
    // Only on Wayland is the box shown, to check that it gets a title bar.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
      box->show();
      QVERIFY(QTest::qWaitForWindowExposed(box.get()));
      QVERIFY2(box->windowHandle()->frameMargins().top() > 0, "no title bar");
    }
  }

  void aFailureInAHandlerIsShownAndTheProgramGoesOn() {
    Harness h;
    h.fill(0, "40", "80", "20", {"2", "1", "3", "2", "1", "3"});
    // The printer throws here. The click must turn the exception into exactly one message that
    // contains its text.
    h.form->setPrinter([](const PrintoutTexts&) -> PrintResult { throw std::runtime_error("paper jam"); });
    h.click(h.form->button(Button::Printing));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.messages.first().contains(QStringLiteral("paper jam")));
    // The next Compute still works and adds no message.
    h.click(h.form->button(Button::Compute));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.form->result()->text().startsWith(QStringLiteral("Current Health Practices:  5")));
  }

  void refusedHabitPutsTheFocusInItsBox() {
    Harness h;
    // Habit box 2 is left empty; the other values carry units.
    h.fill(0, "45 years", "80 kg", "22%", {"2", "1", "", "2", "1", "3"});
    h.click(h.form->button(Button::Compute));
    QCOMPARE(h.messages, QStringList{QStringLiteral("Please type in a valid number")});
    QCOMPARE(h.focused(), h.box(TextBox::Habit, 2));
    // The result shows "0". Age and body fat lose their units, the weight keeps "80 kg", and no
    // printout is made.
    QCOMPARE(h.form->result()->text(), QStringLiteral("0"));
    QCOMPARE(h.box(TextBox::Age)->text(), QStringLiteral("45"));
    QCOMPARE(h.box(TextBox::Bodyfat)->text(), QStringLiteral("22"));
    QCOMPARE(h.box(TextBox::Weight1)->text(), QStringLiteral("80 kg"));
    QVERIFY(h.form->existingPrintout() == nullptr);
  }
};

// QTEST_MAIN creates the application and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(InputWindowTest)
#include "input_window_test.moc"
