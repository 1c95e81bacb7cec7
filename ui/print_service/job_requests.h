// Requests to the print server about a job or a queue, as the printing user,
// and what its answers say. On the print worker's thread.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "server_link.h"

namespace vitayear::ui {

struct JobState {
  bool known = false;  // the server answered
  int state = 0;       // ipp_jstate_t
  QStringList reasons;
  int documents = -1;      // -1 when the server does not say
  QString printerMessage;  // the backend's words kept for the job: its last, or its first error
  int impressions = -1;    // printed so far; -1 when the server does not say

  bool holdsThePage() const;        // the whole page: it prints, or waits to
  bool heldForCredentials() const;  // until its printer gets a user name and password
};

struct QueueState;
// In one look, a sign that the backend cannot reach the printer and goes on
// trying (the job still printing): the job keeps the backend's first error
// while the queue tells its later words, as an smb backend's "Unable to
// connect ... Will retry" after its "Connection failed". A sign counts only
// where it holds over more than one look: a job read just before it moved
// on and its queue read just after differ too.
bool BackendFailing(const JobState& job, const QueueState& queue);

// Words that tell only that all is well: "Idle", a page count. Never a sign
// of trouble, nor what a notice quotes.
bool TellsOnlyOfProgress(const QString& words);

struct QueueState {
  bool known = false;
  int state = 0;    // ipp_pstate_t
  QString message;  // the backend's or the administrator's words, without a closing stop
  QStringList reasons;

  // In one look, a sign that the backend cannot reach the device: its
  // reasons (offline, connecting, an error of the device) or, where it gives
  // none (socket; ipp, refused), CUPS's words in the job's language, which
  // is the operator's. Like any sign, it counts once it holds.
  bool unreachable() const;
};

// What keeps a page from printing, as the looks at its job tell it.
enum class Waiting { No, Held, Paused, Unreachable };

// Judges a job's state and its queue's, look by look. A held job and a
// paused queue are told at once. A sign that the printer cannot be reached
// counts once it has held, look after look, for kSignHolds, the job
// printing no more meanwhile: an answer read in the middle of a change is
// no sign of trouble.
class WaitingJudge {
 public:
  static constexpr auto kSignHolds = std::chrono::seconds(3);

  // nullopt: a sign not yet held long enough, which changes nothing yet.
  std::optional<Waiting> look(const JobState& job, const QueueState& queue, Clock::time_point now);

 private:
  std::optional<Clock::time_point> since_;  // the sign, first seen
  int impressions_ = -1;                    // printed then
};

JobState AskJobState(ServerLink& link, const char* printerUri, int job);
QueueState AskQueue(ServerLink& link, const char* printerUri);
// The administrator's reason for the queue's state; empty when none is given.
QString QueueReason(ServerLink& link, const char* printerUri);
void CancelJob(ServerLink& link, const char* printerUri, int job);
// What the queue's backend asks for, if the operator can answer it: a user
// name and a password (not a Kerberos ticket, not a domain of its own). A
// queue that states nothing (a share's, until the server restarts) has held
// the job for just these.
QStringList CredentialsAskedFor(ServerLink& link, const char* printerUri);
// Hands them to the spooler for the held job, which releases it.
bool Authenticate(ServerLink& link, const char* printerUri, int job, const QStringList& asked,
                  const Credentials& given);

}  // namespace vitayear::ui
