// What the operator is told of a print, in every way a page does not come
// out or waits: in words a person at the desk knows, with the print
// server's own words or a keyword only where an administrator needs them.
#pragma once

#include <QString>
#include <QStringList>

namespace vitayear::ui {

struct PrintResult {
  bool ok = false;
  QString problem;              // what went wrong, for a person to read; empty when ok
  QString notice;               // worth knowing although the page was queued
  bool nothingPrinted = false;  // for certain: no part of the page reached a printer
};

// How an exchange with the print server went wrong, as the connection saw
// it. None: the server answered, perhaps with an error of its own.
enum class LinkFault {
  None,
  NoName,
  NotRunning,
  NoAnswer,
  Closed,
  Encryption,
  CredentialsRefused,
  CredentialsCancelled
};

// The print server as a person knows it, from its address as libcups has it
// ("host:port", or a local socket's path): "the print service on this
// computer" for a local socket or localhost on the standard port, else "the
// print server NAME", with the port where it is not the standard one.
QString ServerWords(const QString& server);

// Nothing was printed, for the reason `text` gives.
PrintResult Problem(const QString& text);
// What the connection to `server` saw, or else `otherwise`, the server's answer.
PrintResult Failed(LinkFault fault, const QString& server, const QString& otherwise);
// A printer behind the server (a Windows share) refused the user name and
// password, or its question for them was cancelled.
PrintResult FailedAtPrinter(LinkFault fault, const QString& printer);
// No default printer at the server, or not the one LPDEST, PRINTER or lpoptions names.
QString NoDefaultPrinter(const QString& server);
// The server's answer and, where given, the administrator's reason.
PrintResult Refused(LinkFault fault, const QString& printer, const QString& server, const QString& answer,
                    const QString& reason);
// `smallest`: the printer's smallest paper that takes the page, if any.
PrintResult TooSmall(const QString& printer, const QString& server, const QString& paper, const QString& smallest);
// The window stopped waiting at the deadline, for `fault`; `job` may hold
// part of the page (0: no job yet).
PrintResult Late(LinkFault fault, const QString& server, int job, const QString& printer);
// The page is waiting: the job held at `server` (for the job's `reasons`),
// the queue paused (with the administrator's `reason`), the printer out of
// reach (in its `words`, else by the queue's `reasons`).
QString HeldNotice(const QString& printer, const QString& server, const QStringList& reasons);
QString PausedNotice(const QString& printer, const QString& reason);
QString UnreachableNotice(const QString& printer, const QString& words, const QStringList& reasons);

}  // namespace vitayear::ui
