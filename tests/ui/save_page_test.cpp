// The page saved as a PDF with Ctrl+S: through the desktop's save dialog
// (Qt's own under the test display), on the person's own paper, with a text
// layer; and refused by a folder that cannot take it, whole or not at all.
// Run under scripts/with-small-disks.sh, which makes a read-only folder and
// a full one for it.
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "form_harness.h"
#include "spooler.h"

using namespace vitayear;
using namespace vitayear::ui;
using vitayear::ui::testing::Harness;
using vitayear::ui::testing::Run;

namespace {

// A home of the test's own, with a documents folder, for as long as it lives.
struct Home {
  QTemporaryDir dir;
  QByteArray home = qgetenv("HOME");
  Home() {
    QDir(dir.path()).mkpath(QStringLiteral("Documents"));
    qputenv("HOME", QFile::encodeName(dir.path()));
  }
  ~Home() { qputenv("HOME", home); }
  Home(const Home&) = delete;
  Home& operator=(const Home&) = delete;
  QString documents() const { return dir.filePath(QStringLiteral("Documents")); }
};

// One field of pdfinfo's report.
QString Info(const QString& pdf, const QString& field) {
  const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption);
  return line.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// Once a modal dialog of the kind is up, `act` on it: polled, since the
// key that opens it may be delivered after a timer set now.
template <class Dialog>
void WhenUp(std::function<void(Dialog*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(dialog);
    }
  });
  poll->start(10);
}

// Fills the window for Anna, whose recommendations are in Ukrainian.
void FillForAnna(const Harness& h) {
  h.fill(1, "25", "70", "30", {"1", "1", "3", "2", "1", "1"}, 2);
  h.box(TextBox::UsrName)->setText(QStringLiteral("Anna Kowalenko"));
}

}  // namespace

class SavePageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { qunsetenv("XDG_CONFIG_HOME"); }

  // The paper is the person's: the locale's for paper, else the system's.
  // Sheets in points, as pdfinfo gives them.
  void savesThroughTheDialog_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("en_US: Letter") << QByteArray("en_US.UTF-8") << "612 x 792 pts (letter)";
    QTest::newRow("de_DE: A4") << QByteArray("de_DE.UTF-8") << "595 x 842 pts (A4)";
    QTest::newRow("uk_UA: A4") << QByteArray("uk_UA.UTF-8") << "595 x 842 pts (A4)";
  }
  void savesThroughTheDialog() {
    QFETCH(QByteArray, locale);
    QFETCH(QString, sheet);
    const QByteArray paper = qgetenv("LC_PAPER");
    qputenv("LC_PAPER", locale);
    const auto restore = qScopeGuard([&] { qputenv("LC_PAPER", paper); });
    Home home;
    Harness h;
    FillForAnna(h);
    // The dialog opens in the documents folder with the name suggested; a
    // name typed without an ending gets ".pdf".
    QString folder, suggested;
    WhenUp<QFileDialog>([&](QFileDialog* dialog) {
      folder = dialog->directory().absolutePath();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name);
      suggested = name->text();
      name->setText(QStringLiteral("anna"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    const QDate today = QDate::currentDate();
    h.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(folder, home.documents());
    QCOMPARE(suggested, QStringLiteral("Vitayear Anna Kowalenko %1.pdf").arg(today.toString(Qt::ISODate)));
    const QString pdf = home.documents() + QStringLiteral("/anna.pdf");
    QCOMPARE(h.messages, QStringList{QStringLiteral("The page was saved as %1.").arg(pdf)});
    QCOMPARE(QDir(home.documents()).entryList(QDir::Files), QStringList{QStringLiteral("anna.pdf")});
    QCOMPARE(Info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(Info(pdf, QStringLiteral("Page size")), sheet);
    QCOMPARE(Info(pdf, QStringLiteral("Title")), QStringLiteral("Vitayear: Anna Kowalenko"));
    QCOMPARE(Info(pdf, QStringLiteral("Creator")), QStringLiteral("Vitayear"));
    // Text that can be searched and copied: the name, the vitayear, a
    // Cyrillic recommendation.
    const QString text = Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    for (const QString& words : {QStringLiteral("Anna Kowalenko"), QStringLiteral("21.7"), QStringLiteral("Досягніть")})
      QVERIFY2(text.contains(words), qPrintable(text));
  }

  // A folder that cannot take the page: the message names it and the
  // system's reason, no file is left, and the window goes on working.
  // %1: the folder.
  void aRefusingFolderKeepsNothing_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only") << qEnvironmentVariable("VITAYEAR_TEST_READONLY_DIR") << "page.pdf"
                               << "Read-only file system";
    QTest::newRow("full") << qEnvironmentVariable("VITAYEAR_TEST_FULL_DIR") << "page.pdf"
                          << "No space left on device";
    QTest::newRow("a name too long") << QDir::tempPath() << QString(300, u'a') + QStringLiteral(".pdf")
                                     << "File name too long";
  }
  void aRefusingFolderKeepsNothing() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY2(!folder.isEmpty(), "needs the test's folders: run through ctest");
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    Harness h;
    FillForAnna(h);
    h.form->setSaveDialog([&](const QString&) { return folder + u'/' + name; });
    h.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.messages,
             QStringList{QStringLiteral("The page could not be saved in the folder %1: %2. Nothing was saved.")
                             .arg(folder, reason)});
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
    h.click(h.form->button(Button::Compute));
    QCOMPARE(h.messages.size(), 1);
    QVERIFY(h.form->result()->text().startsWith(QStringLiteral("Current Health Practices:")));
  }

  // Only a completed assessment gives a page: a refusal saves nothing.
  void aRefusedAssessmentSavesNothing() {
    Harness h;
    FillForAnna(h);
    h.form->list(List::Sex)->setCurrentIndex(-1);
    bool asked = false;
    h.form->setSaveDialog([&](const QString&) {
      asked = true;
      return QString();
    });
    h.key(Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(h.messages, QStringList{QStringLiteral("You need to choose the sex of the person")});
    QVERIFY(!asked);
  }
};

QTEST_MAIN(SavePageTest)
#include "save_page_test.moc"
