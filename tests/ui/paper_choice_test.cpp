// The parts of the print service that need no print server: the system's
// paper, the fit of the page, which setting names the default printer, how
// a server is named to a person, and what the looks at a waiting page tell.
#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "job_requests.h"
#include "paper.h"
#include "print_outcome.h"

using namespace vitayear::ui;

namespace {

// Sets the variables for as long as it lives, and unsets the others named.
struct Environment {
  // Every name given, set or unset, so the destructor unsets them all. It does not put back any
  // value a variable had before, which is why namedDefault saves and restores HOME by hand.
  QList<QByteArray> names;
  explicit Environment(const QList<std::pair<QByteArray, QByteArray>>& values) {
    for (const auto& [name, value] : values) {
      names.append(name);
      // A null array means unset. An empty but non-null one would be put as an empty value, so
      // callers pass QByteArray() for "unset".
      if (value.isNull())
        qunsetenv(name.constData());
      else
        qputenv(name.constData(), value);
    }
  }
  ~Environment() {
    for (const QByteArray& name : names) qunsetenv(name.constData());
  }
};

void Write(const QString& path, const QByteArray& text) {
  // Makes the parent folders first, because ".cups/lpoptions" lies in a folder that a fresh
  // temporary home lacks.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  // QVERIFY in a void helper records the failure and returns from Write only. The calling test
  // goes on.
  QVERIFY(file.open(QIODevice::WriteOnly));
  // A null or empty text leaves an empty file, as the systemPaper rows without a file expect.
  file.write(text);
}

// One look at a job and its queue, `ms` after the first.
struct Look {
  // Milliseconds after the first look. The test adds it to one fixed start, so nothing really
  // waits.
  int ms;
  int job;  // ipp_jstate_t
  QString jobWords;
  // Pages done so far. A rise counts as progress in the "progress starts the wait again" row.
  int impressions;
  int queue;  // ipp_pstate_t
  QString queueWords;
  // Printer-state-reasons keywords. The default lets most rows leave them out.
  QStringList reasons = {};
};

constexpr int kPrinting = IPP_JSTATE_PROCESSING, kBusy = IPP_PSTATE_PROCESSING;
// What a look tells: -1 for nothing yet (a sign not held long enough).
constexpr int kNotYet = -1, kNo = int(Waiting::No), kHeld = int(Waiting::Held), kPaused = int(Waiting::Paused),
              kUnreachable = int(Waiting::Unreachable);

// The backend reports a refused share in the job's words and its retry in the queue's words, so
// rows hold both at once.
const QString kShareFailed = QStringLiteral("Connection failed: NT_STATUS_CONNECTION_REFUSED");
const QString kShareRetries =
    QStringLiteral("Unable to connect to CIFS host: NT_STATUS_CONNECTION_REFUSED. Will retry in 60 seconds");

}  // namespace

// Lets QList<Look> be a QTest column. QList<int> needs no declaration.
Q_DECLARE_METATYPE(QList<Look>)

class PaperChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void systemPaper_data() {
    // A null value unsets PAPERSIZE, so only the file decides.
    QTest::addColumn<QByteArray>("papersize");  // PAPERSIZE; null: unset
    QTest::addColumn<QByteArray>("file");       // the papersize file
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    // Widths are in hundredths of a millimetre: Letter's 8.5 inches is 215.90 mm, so 21590.
    // PAPERSIZE wins over a file that says a4.
    QTest::newRow("PAPERSIZE letter") << QByteArray("letter") << QByteArray("a4\n") << "Letter" << 21590;
    QTest::newRow("PAPERSIZE in capitals") << QByteArray("A5") << QByteArray() << "A5" << 14800;
    // Comment and blank lines are passed over until a paper name is found.
    QTest::newRow("the file, past its comment") << QByteArray() << QByteArray("# paper\n\nlegal\n") << "Legal" << 21590;
    QTest::newRow("the file, a4") << QByteArray() << QByteArray("a4\n") << "A4" << 21000;
  }
  void systemPaper() {
    QFETCH(QByteArray, papersize);
    QFETCH(QByteArray, file);
    QFETCH(QString, name);
    QFETCH(int, width);
    QTemporaryDir dir;
    Write(dir.filePath("papersize"), file);
    // PAPERCONF points at the temporary file, so the computer's own papersize file plays no part.
    const Environment environment({{"PAPERSIZE", papersize}, {"PAPERCONF", dir.filePath("papersize").toUtf8()}});
    const Paper paper = SystemPaper();
    QCOMPARE(paper.name, name);
    QCOMPARE(paper.width, width);
    // The system's paper carries no margins. With none negative, a sum of zero means all four are
    // zero.
    QCOMPARE(paper.left + paper.top + paper.right + paper.bottom, 0);
  }

  // The fields take 10935 by 11775 twips: 192.88 by 207.70 mm.
  void fitScale_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("margin");  // each side
    QTest::addColumn<double>("scale");
    // The scale is the smaller of printable width over 19288.125 and printable length over
    // 20769.792, at most 1. For A4 with 635 a side, 19730 / 19288.125 is above 1, so the answer is
    // 1.
    QTest::newRow("A4, a quarter inch round") << 21000 << 29700 << 635 << 1.0;
    QTest::newRow("US Letter, no margins") << 21590 << 27940 << 0 << 1.0;
    // For A5, (14800 - 1270) / 19288.125 ≈ 0.701 is below the length's (21000 - 1270) / 20769.792
    // ≈ 0.950, so the width decides.
    QTest::newRow("A5, a quarter inch round") << 14800 << 21000 << 635 << (14800 - 1270) / 19288.125;
    // Here the width gives 28430 / 19288.125 ≈ 1.47, and the length gives 19730 / 20769.792 ≈
    // 0.950.
    QTest::newRow("A4 landscape: the length decides") << 29700 << 21000 << 635 << (21000 - 1270) / 20769.792;
    QTest::newRow("an address label") << 2858 << 8890 << 0 << 2858 / 19288.125;
    // Margins of 15000 a side leave a negative printable width. The page is then left unscaled at
    // 1 rather than shrunk.
    QTest::newRow("A4 whose margins leave nothing: none") << 21000 << 29700 << 15000 << 1.0;
  }
  void fitScale() {
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(int, margin);
    QFETCH(double, scale);
    // The same margin goes on every side, so the order of Sized's four margin arguments does not
    // matter here.
    const Paper paper = Sized(width, length, margin, margin, margin, margin);
    // The field sizes in hundredths of a millimetre are rounded, so the test compares within 0.001
    // instead of exactly.
    QVERIFY(qAbs(PaperFitScale(paper) - scale) < 0.001);
  }

  // libcups's order: LPDEST, PRINTER but "lp", the user's lpoptions, the system's.
  void namedDefault_data() {
    QTest::addColumn<QByteArray>("lpdest");
    QTest::addColumn<QByteArray>("printer");
    QTest::addColumn<QByteArray>("userOptions");
    QTest::addColumn<QByteArray>("systemOptions");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("where");  // "~" and "/etc": the test's home and server root
    // The instance after the slash is dropped: "front/copy" names "front".
    QTest::newRow("LPDEST first") << QByteArray("front/copy") << QByteArray("back") << QByteArray("Default user\n")
                                  << QByteArray() << "front"
                                  << "LPDEST";
    QTest::newRow("PRINTER next") << QByteArray() << QByteArray("back") << QByteArray("Default user\n") << QByteArray()
                                  << "back"
                                  << "PRINTER";
    // The lower-case "default" line is read, with its instance and options dropped. A "Dest" line
    // names no default.
    QTest::newRow("PRINTER=lp is no choice")
        << QByteArray() << QByteArray("lp") << QByteArray("Dest x sides=one-sided\ndefault user/a4 media=A4\n")
        << QByteArray() << "user"
        << "~/.cups/lpoptions";
    QTest::newRow("the system's lpoptions last")
        << QByteArray() << QByteArray() << QByteArray("Dest x sides=one-sided\n") << QByteArray("Default office\n")
        << "office"
        << "/etc/lpoptions";
    // With nothing named anywhere, the message asks for a default instead of naming one.
    QTest::newRow("none named") << QByteArray() << QByteArray() << QByteArray() << QByteArray() << ""
                                << "";
  }
  void namedDefault() {
    QFETCH(QByteArray, lpdest);
    QFETCH(QByteArray, printer);
    QFETCH(QByteArray, userOptions);
    QFETCH(QByteArray, systemOptions);
    QFETCH(QString, name);
    QFETCH(QString, where);
    QTemporaryDir home, serverRoot;
    // Rows with no text get no file at all, rather than an empty one.
    if (!userOptions.isEmpty()) Write(home.filePath(".cups/lpoptions"), userOptions);
    if (!systemOptions.isEmpty()) Write(serverRoot.filePath("lpoptions"), systemOptions);
    const QByteArray oldHome = qgetenv("HOME");
    // Empty columns become null, so those variables are unset rather than set empty.
    const Environment environment({{"LPDEST", lpdest.isEmpty() ? QByteArray() : lpdest},
                                   {"PRINTER", printer.isEmpty() ? QByteArray() : printer},
                                   {"CUPS_SERVERROOT", serverRoot.path().toUtf8()}});
    // HOME points at the temporary home only for this call, so the user's own lpoptions is not
    // read. It is restored at once.
    qputenv("HOME", home.path().toUtf8());
    // Port 631 is dropped from the server's name, as serverWords shows, so the message says
    // "print.example".
    const QString message = NoDefaultPrinter(QStringLiteral("print.example:631"));
    qputenv("HOME", oldHome);
    QString setting = where;
    // Turns the row's "~" and "/etc" into the temporary paths the message is expected to quote.
    setting.replace(QStringLiteral("~"), home.path()).replace(QStringLiteral("/etc"), serverRoot.path());
    QCOMPARE(message, name.isEmpty()
                          ? QStringLiteral("No default printer is set up at the print server print.example. "
                                           "Choose a default printer in the system's printer settings, then "
                                           "press Print again.")
                          : QStringLiteral("The printer \"%1\" that %2 names as the default is not set up at "
                                           "the print server print.example.")
                                .arg(name, setting));
  }

  void serverWords_data() {
    QTest::addColumn<QString>("server");  // as libcups has it
    QTest::addColumn<QString>("words");
    const QString here = QStringLiteral("the print service on this computer");
    // Any socket path counts as this computer, whatever folder it is in.
    QTest::newRow("CUPS's own socket") << "/run/cups/cups.sock" << here;
    QTest::newRow("another socket") << "/tmp/cups-test/cups.sock" << here;
    QTest::newRow("localhost, standard port") << "localhost:631" << here;
    QTest::newRow("loopback address") << "127.0.0.1:631" << here;
    // The last colon splits off the port, so "::1:631" is the IPv6 loopback on the standard port.
    QTest::newRow("IPv6 loopback") << "::1:631" << here;
    // clang-format off
    QTest::newRow("loopback, another port") << "127.0.0.1:8631" << "the print server 127.0.0.1:8631";
    QTest::newRow("a server, standard port") << "printserver:631" << "the print server printserver";
    QTest::newRow("a server, another port") << "print.clinic.example:8631" << "the print server print.clinic.example:8631";
    // An IPv6 address is put in brackets when a port follows it, so the port reads apart from the
    // address.
    QTest::newRow("IPv6 server, another port") << "fe80::1:8631" << "the print server [fe80::1]:8631";
    // clang-format on
  }
  void serverWords() {
    QFETCH(QString, server);
    QFETCH(QString, words);
    QCOMPARE(ServerWords(server), words);
  }

  // Look after look, what the operator is told of a page that waits.
  // clang-format off
  void waitingJudge_data() {
    QTest::addColumn<QList<Look>>("looks");
    QTest::addColumn<QList<int>>("told");
    // While the job still reads printing, the first look tells nothing yet. Once it reads
    // completed, the page is no longer waiting.
    QTest::newRow("the job read printing, its queue just after it moved on")
        << QList<Look>{{0, kPrinting, "Connected to printer", 0, kBusy, "Sending data"},
                       {1000, IPP_JSTATE_COMPLETED, "", 1, IPP_PSTATE_IDLE, ""}}
        << QList<int>{kNotYet, kNo};
    QTest::newRow("Idle is no sign")
        << QList<Look>{{0, kPrinting, "Connected to printer", 0, kBusy, "Idle"},
                       {4000, kPrinting, "Connected to printer", 0, kBusy, "Idle"}}
        << QList<int>{kNo, kNo};
    QTest::newRow("a page count is no sign")
        << QList<Look>{{0, kPrinting, "Printing page 1, 50% complete", 0, kBusy, "Connected to printer"},
                       {4000, kPrinting, "Printing page 1, 50% complete", 0, kBusy, "Connected to printer"}}
        << QList<int>{kNo, kNo};
    // A sign becomes Unreachable only when held three seconds. At 2000 ms it is still too early.
    QTest::newRow("a share down: its backend's failure, held")
        << QList<Look>{{0, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {1000, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {2000, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {3000, kPrinting, kShareFailed, 0, kBusy, kShareRetries}}
        << QList<int>{kNotYet, kNotYet, kNotYet, kUnreachable};
    // The page count rising at 2000 ms restarts the three seconds. 4000 is too soon, and 5000 is
    // three seconds after the rise.
    QTest::newRow("progress starts the wait again")
        << QList<Look>{{0, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {2000, kPrinting, kShareFailed, 1, kBusy, kShareRetries},
                       {4000, kPrinting, kShareFailed, 1, kBusy, kShareRetries},
                       {5000, kPrinting, kShareFailed, 1, kBusy, kShareRetries}}
        << QList<int>{kNotYet, kNotYet, kNotYet, kUnreachable};
    QTest::newRow("offline-report, held")
        << QList<Look>{{0, kPrinting, "", 0, kBusy, "", {"offline-report"}},
                       {3000, kPrinting, "", 0, kBusy, "", {"offline-report"}}}
        << QList<int>{kNotYet, kUnreachable};
    // When the sign goes at 2000 the answer is No. Its return at 5000 starts a new wait instead of
    // counting from 0.
    QTest::newRow("connecting to the printer for a moment")
        << QList<Look>{{0, kPrinting, "", 0, kBusy, "", {"connecting-to-device"}},
                       {1000, kPrinting, "", 0, kBusy, "", {"connecting-to-device"}},
                       {2000, kPrinting, "Printing", 0, kBusy, "Printing"},
                       {5000, kPrinting, "Printing", 0, kBusy, "", {"connecting-to-device"}}}
        << QList<int>{kNotYet, kNotYet, kNo, kNotYet};
    QTest::newRow("CUPS's words for a printer switched off, held")
        << QList<Look>{{0, kPrinting, "", 0, kBusy, "The printer may not exist or is unavailable at this time"},
                       {3500, kPrinting, "", 0, kBusy, "The printer may not exist or is unavailable at this time"}}
        << QList<int>{kNotYet, kUnreachable};
    // Held and paused are told on the first look, with no wait.
    QTest::newRow("held, at once")
        << QList<Look>{{0, IPP_JSTATE_HELD, "", 0, IPP_PSTATE_IDLE, ""}} << QList<int>{kHeld};
    QTest::newRow("paused, at once")
        << QList<Look>{{0, IPP_JSTATE_PENDING, "", 0, IPP_PSTATE_STOPPED, "Paper jam"}} << QList<int>{kPaused};
  }
  // clang-format on
  void waitingJudge() {
    QFETCH(QList<Look>, looks);
    QFETCH(QList<int>, told);
    // One judge sees every look in turn, so what it holds from earlier looks carries on to later
    // ones.
    WaitingJudge judge;
    const Clock::time_point start = Clock::now();
    QList<int> said;
    for (const Look& l : looks) {
      const JobState job{true, l.job, {}, 1, l.jobWords, l.impressions};
      const QueueState queue{true, l.queue, l.queueWords, l.reasons};
      const std::optional<Waiting> waiting = judge.look(job, queue, start + std::chrono::milliseconds(l.ms));
      // No answer is recorded as kNotYet, so it compares with the row's list.
      said.append(waiting ? int(*waiting) : kNotYet);
    }
    QCOMPARE(said, told);
  }
};

// Runs with a core application only, since the tests need no windows.
QTEST_GUILESS_MAIN(PaperChoiceTest)
#include "paper_choice_test.moc"
