// What the print service makes of what it hears, without a print server:
// how a server is named to a person, and what the looks at a waiting page
// tell the operator.
#include <cups/cups.h>

#include <QTest>
#include <optional>

#include "job_requests.h"
#include "print_outcome.h"

using namespace vitayear::ui;

namespace {

// One look at a job and its queue, `ms` after the first.
struct Look {
  int ms;
  // The job state as an int, so rows can write either the constants below or IPP_JSTATE_* values
  // directly.
  int job;  // ipp_jstate_t
  QString jobWords;
  // The pages done so far. A rise between looks counts as progress.
  int impressions;
  int queue;  // ipp_pstate_t
  QString queueWords;
  // The queue's state reasons as keywords, empty unless a row names them.
  QStringList reasons = {};
};

// The usual state of a job being printed on a busy queue, named short so the rows stay on one line
// each.
constexpr int kPrinting = IPP_JSTATE_PROCESSING, kBusy = IPP_PSTATE_PROCESSING;
// What a look tells: -1 for nothing yet (a sign not held long enough).
constexpr int kNotYet = -1, kNo = int(Waiting::No), kHeld = int(Waiting::Held), kPaused = int(Waiting::Paused),
              kUnreachable = int(Waiting::Unreachable);

// The smb backend's failure words, reported by the job and the queue in every look of the share
// rows.
const QString kShareFailed = QStringLiteral("Connection failed: NT_STATUS_CONNECTION_REFUSED");
const QString kShareRetries =
    QStringLiteral("Unable to connect to CIFS host: NT_STATUS_CONNECTION_REFUSED. Will retry in 60 seconds");

}  // namespace

// Lets QList<Look> be a QTest data column.
Q_DECLARE_METATYPE(QList<Look>)

class PrintServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void serverWords_data() {
    QTest::addColumn<QString>("server");  // as libcups has it
    QTest::addColumn<QString>("words");
    const QString here = QStringLiteral("the print service on this computer");
    // Any local socket path, localhost and the loopback addresses on port 631 all read as this
    // computer.
    QTest::newRow("CUPS's own socket") << "/run/cups/cups.sock" << here;
    QTest::newRow("another socket") << "/tmp/cups-test/cups.sock" << here;
    QTest::newRow("localhost, standard port") << "localhost:631" << here;
    QTest::newRow("loopback address") << "127.0.0.1:631" << here;
    QTest::newRow("IPv6 loopback") << "::1:631" << here;
    // clang-format off
    QTest::newRow("loopback, another port") << "127.0.0.1:8631" << "the print server 127.0.0.1:8631";
    QTest::newRow("a server, standard port") << "printserver:631" << "the print server printserver";
    QTest::newRow("a server, another port") << "print.clinic.example:8631" << "the print server print.clinic.example:8631";
    // The port is taken after the last colon, and an IPv6 host is bracketed when a port follows.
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
    // A failure sign is told only once it has lasted long enough: still nothing at 2000 ms,
    // unreachable at 3000 ms.
    QTest::newRow("a share down: its backend's failure, held")
        << QList<Look>{{0, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {1000, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {2000, kPrinting, kShareFailed, 0, kBusy, kShareRetries},
                       {3000, kPrinting, kShareFailed, 0, kBusy, kShareRetries}}
        << QList<int>{kNotYet, kNotYet, kNotYet, kUnreachable};
    // The page count rises at 2000 ms, so the wait is timed from there. Nothing is told at 4000 ms
    // (2 s on), and unreachable at 5000 ms (3 s on).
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
    // A printing look ends the sign at 2000 ms and answers No. The sign returning at 5000 ms
    // starts a fresh wait, so nothing is told yet.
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
    // A held job and a stopped queue are told at the first look, with no wait.
    QTest::newRow("held, at once")
        << QList<Look>{{0, IPP_JSTATE_HELD, "", 0, IPP_PSTATE_IDLE, ""}} << QList<int>{kHeld};
    QTest::newRow("paused, at once")
        << QList<Look>{{0, IPP_JSTATE_PENDING, "", 0, IPP_PSTATE_STOPPED, "Paper jam"}} << QList<int>{kPaused};
  }
  // clang-format on
  void waitingJudge() {
    QFETCH(QList<Look>, looks);
    QFETCH(QList<int>, told);
    WaitingJudge judge;
    // Each look's time is passed in as start plus its offset, so the judge's timing is tested
    // without sleeping.
    const Clock::time_point start = Clock::now();
    QList<int> said;
    for (const Look& l : looks) {
      // Each look rebuilds both states. Only the state, words and impressions vary between looks;
      // the other fields stay fixed.
      const JobState job{true, l.job, {}, 1, l.jobWords, l.impressions};
      const QueueState queue{true, l.queue, l.queueWords, l.reasons};
      const std::optional<Waiting> waiting = judge.look(job, queue, start + std::chrono::milliseconds(l.ms));
      // No answer yet is recorded as kNotYet, so one list compares against the row.
      said.append(waiting ? int(*waiting) : kNotYet);
    }
    QCOMPARE(said, told);
  }
};

// No widgets are created, so no GUI application is needed.
QTEST_GUILESS_MAIN(PrintServiceTest)
#include "print_service_test.moc"
