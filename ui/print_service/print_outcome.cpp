#include "print_outcome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <iterator>
#include <optional>
#include <utility>

namespace vitayear::ui {
namespace {

constexpr int kStandardPort = 631;

// Whether the print server is the one on this computer: a local socket, or
// localhost on the standard port.
bool OnThisComputer(const QString& server) {
  if (server.startsWith(u'/')) return true;
  const qsizetype colon = server.lastIndexOf(u':');
  QString host = colon > 0 ? server.left(colon) : server;
  host.remove(u'[').remove(u']');
  const int port = colon > 0 ? server.mid(colon + 1).toInt() : kStandardPort;
  return port == kStandardPort &&
         (host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") || host == QLatin1String("::1"));
}

QString Capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

// Where a printer is, after its name: nothing for this computer's own print
// service, whose printers a person knows by their names alone.
QString PrinterAt(const QString& server) {
  return OnThisComputer(server) ? QString() : QStringLiteral(" at ") + ServerWords(server);
}

// Where something is set up: on this computer, or at the print server.
QString SetUpAt(const QString& server) {
  return OnThisComputer(server) ? QStringLiteral(" on this computer") : QStringLiteral(" at ") + ServerWords(server);
}

// An IPP keyword or status as a server may give it for want of words
// ("client-error-not-possible"): an administrator's, never a sentence.
bool IsKeyword(const QString& text) {
  // Never destroyed: a print worker may still be finishing while the program exits.
  static const auto& keyword = *new QRegularExpression(QStringLiteral("^[a-z0-9]+(-[a-z0-9]+)+$"));
  return keyword.match(text).hasMatch();
}

// What `subject` did, by the fault: %1 is the subject at the start of a sentence.
QString Words(LinkFault fault, const QString& subject) {
  static const char* const kWords[] = {// by LinkFault
                                       nullptr,
                                       "%1 could not be found: its name could not be looked up.",
                                       nullptr,  // not running: below
                                       "%1 does not answer.",
                                       "%1 closed the connection.",
                                       nullptr,  // encryption: below
                                       "%1 did not accept the user name and password.",
                                       "%1 asked for a user name and password, and the question was cancelled."};
  static_assert(std::size(kWords) == static_cast<int>(LinkFault::CredentialsCancelled) + 1);
  const char* words = kWords[static_cast<int>(fault)];
  return words ? QString::fromUtf8(words).arg(Capitalised(subject)) : QString();
}

// A default printer the user named rather than the server's, and the setting
// that names it, where libcups looks, in its order: LPDEST, PRINTER (but
// "lp"), the user's lpoptions ("Default name/instance"), the system's.
std::optional<std::pair<QString, QString>> UserNamedDefault() {
  for (const char* variable : {"LPDEST", "PRINTER"}) {
    const QString name = qEnvironmentVariable(variable).split(u'/').first();
    if (!name.isEmpty() && !(name == QStringLiteral("lp") && QByteArray(variable) == "PRINTER"))
      return std::pair(name, QString::fromLatin1(variable));
  }
  for (const QString& path :
       {qEnvironmentVariable("HOME", QDir::homePath()) + QStringLiteral("/.cups/lpoptions"),
        qEnvironmentVariable("CUPS_SERVERROOT", QStringLiteral("/etc/cups")) + QStringLiteral("/lpoptions")}) {
    QFile file(path);
    for (const QByteArray& line : file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QList<QByteArray>()) {
      const QList<QByteArray> words = line.simplified().split(' ');
      if (words.size() >= 2 && words.first().toLower() == "default")
        return std::pair(QString::fromUtf8(words.at(1).split('/').first()), path);
    }
  }
  return std::nullopt;
}

}  // namespace

QString ServerWords(const QString& server) {
  if (OnThisComputer(server)) return QStringLiteral("the print service on this computer");
  const qsizetype colon = server.lastIndexOf(u':');
  QString host = colon > 0 ? server.left(colon) : server;
  const int port = colon > 0 ? server.mid(colon + 1).toInt() : kStandardPort;
  if (host.contains(u':') && !host.startsWith(u'[') && port != kStandardPort) host = u'[' + host + u']';
  return QStringLiteral("the print server ") + (port == kStandardPort ? host : host + u':' + QString::number(port));
}

PrintResult Problem(const QString& text) { return {false, text + QStringLiteral(" Nothing was printed."), {}, true}; }

PrintResult Failed(LinkFault fault, const QString& server, const QString& otherwise) {
  switch (fault) {
    case LinkFault::None: return Problem(otherwise);
    case LinkFault::NotRunning:
      return Problem(OnThisComputer(server)
                         ? QStringLiteral("The print service on this computer is not running.")
                         : QStringLiteral("%1 cannot be reached, or its print service is not running.")
                               .arg(Capitalised(ServerWords(server))));
    case LinkFault::Encryption:
      return Problem(
          QStringLiteral("Vitayear could not set up an encrypted connection to %1.").arg(ServerWords(server)));
    default: return Problem(Words(fault, ServerWords(server)));
  }
}

PrintResult FailedAtPrinter(LinkFault fault, const QString& printer) {
  return Problem(Words(fault, QStringLiteral("the printer \"%1\"").arg(printer)));
}

QString NoDefaultPrinter(const QString& server) {
  if (const auto named = UserNamedDefault())
    return QStringLiteral("The printer \"%1\" that %2 names as the default is not set up%3.")
        .arg(named->first, named->second, SetUpAt(server));
  return QStringLiteral(
             "No default printer is set up%1. Choose a default printer in the system's printer settings, then press "
             "Print again.")
      .arg(SetUpAt(server));
}

PrintResult Refused(LinkFault fault, const QString& printer, const QString& server, const QString& answer,
                    const QString& reason) {
  const QString refused =
      QStringLiteral("The printer \"%1\"%2 did not accept the page").arg(printer, PrinterAt(server));
  QString words = answer.isEmpty()    ? refused + u'.'
                  : IsKeyword(answer) ? QStringLiteral("%1 (%2).").arg(refused, answer)
                                      : QStringLiteral("%1: %2.").arg(refused, answer);
  if (!reason.isEmpty()) words += QStringLiteral(" The reason given: %1.").arg(reason);
  return Failed(fault, server, words);
}

PrintResult TooSmall(const QString& printer, const QString& server, const QString& paper, const QString& smallest) {
  const QString text = QStringLiteral("The printer \"%1\"%2 holds paper of %3, too small for the page.")
                           .arg(printer, PrinterAt(server), paper);
  if (smallest.isEmpty()) return Problem(text + QStringLiteral(" None of its papers takes the page."));
  return Problem(text + QStringLiteral(" The smallest of its papers that takes the page is %1.").arg(smallest));
}

PrintResult Late(LinkFault fault, const QString& server, int job, const QString& printer) {
  if (job <= 0) return Failed(fault, server, {});
  return {false,
          QStringLiteral("%1 stopped answering while it took the page (job %2 at the printer \"%3\"). The page may "
                         "still print: look at that printer before you print again.")
              .arg(Capitalised(ServerWords(server)))
              .arg(job)
              .arg(printer),
          {}};
}

QString HeldNotice(const QString& printer, const QString& server, const QStringList& reasons) {
  // The one reason a person can act on has words; any other is the server's
  // keyword, behind words that say what it does with the page.
  const QString held =
      reasons.isEmpty() || reasons == QStringList{QStringLiteral("job-hold-until-specified")}
          ? QStringLiteral("%1 holds it until someone releases it (job-hold-until-specified)").arg(ServerWords(server))
          : QStringLiteral("%1 holds it back (%2)").arg(ServerWords(server), reasons.join(QStringLiteral(", ")));
  return QStringLiteral("The page is waiting at the printer \"%1\": %2. It prints once it is released.")
      .arg(printer, held);
}

QString PausedNotice(const QString& printer, const QString& reason) {
  return QStringLiteral(
             "The page is waiting at the printer \"%1\", which is paused%2. It prints once the printer is "
             "resumed.")
      .arg(printer, reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
}

QString UnreachableNotice(const QString& printer, const QString& words, const QStringList& reasons) {
  const QString reports = words.isEmpty() ? QStringLiteral("cannot be reached (%1)").arg(reasons.join(u", "))
                                          : QStringLiteral("reports: %1").arg(words);
  return QStringLiteral(
             "The page is waiting at the printer \"%1\", which %2. It prints once the printer can be "
             "reached.")
      .arg(printer, reports);
}

}  // namespace vitayear::ui
