/*
 * Builds IPP requests about one job or one queue, sends them to the CUPS server over the link's
 * connection, and reads the answers into JobState and QueueState. Every request names cupsUser()
 * as the requesting user. Error replies are dropped, so readers fall back to -1, empty lists and
 * known = false. The predicates then judge those states, and WaitingJudge, fed one look at a time
 * with increasing times, decides when a sign of trouble has lasted long enough to report.
 */
#include "job_requests.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace vitayear::ui {
namespace {

using Answer = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

// Reads the first value only; -1 when there is no answer or the attribute is absent.
int Number(const Answer& answer, const char* name) {
  ipp_attribute_t* a = answer ? ippFindAttribute(answer.get(), name, IPP_TAG_ZERO) : nullptr;
  return a ? ippGetInteger(a, 0) : -1;
}

// Reads every value of a multi-valued attribute, in order; the list is empty when the attribute is
// absent.
QStringList Texts(const Answer& answer, const char* name) {
  QStringList all;
  ipp_attribute_t* a = answer ? ippFindAttribute(answer.get(), name, IPP_TAG_ZERO) : nullptr;
  for (int i = 0; a && i < ippGetCount(a); ++i) all.append(QString::fromUtf8(ippGetString(a, i, nullptr)));
  return all;
}

// A request about a job (job > 0) or a queue, as the printing user.
ipp_t* Request(ipp_op_t operation, const char* printerUri, int job) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri);
  if (job > 0) ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  return request;
}

// Sends and frees it; null when the server refused it or gave no answer.
Answer Send(ServerLink& link, ipp_t* request, const char* resource) {
  Answer answer(cupsDoRequest(link.http, request, resource), &ippDelete);
  // Any status above the successful range counts as a refusal even when a reply came back, so no
  // caller reads attributes from an error reply.
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) answer.reset();
  return answer;
}

Answer AskAttributes(ServerLink& link, const char* printerUri, int job, std::initializer_list<const char*> wanted) {
  // With no connection or no URI, nothing is sent and a null answer is returned, so every reader
  // gets its fallback values.
  if (!link.http || !printerUri) return Answer(nullptr, &ippDelete);
  // A positive job asks for that job's attributes; otherwise the printer's. The same list of
  // wanted names is sent either way.
  ipp_t* request = Request(job > 0 ? IPP_OP_GET_JOB_ATTRIBUTES : IPP_OP_GET_PRINTER_ATTRIBUTES, printerUri, job);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(wanted.size()),
                nullptr, wanted.begin());
  return Send(link, request, "/");
}

// CUPS's words for a device nobody answers at, in English and, from CUPS's
// own message catalogue, in the language of this thread's requests.
QStringList UnreachableWords() {
  static const char* const kEnglish[] = {"The printer may not exist or is unavailable at this time.",
                                         "The printer is unreachable at this time.", "The printer is not responding.",
                                         "The printer is not connected.", "Unable to locate printer"};
  static std::mutex mutex;
  // By language. Never destroyed: the watch thread may look up a job while
  // the program exits.
  static auto& known = *new QHash<QString, QStringList>;
  // The cache is keyed by this language, so each language's catalogue is read at most once per
  // process.
  const cups_lang_t* language = cupsLangDefault();
  const QString name = language ? QString::fromUtf8(language->language) : QString();
  std::lock_guard lock(mutex);
  if (known.contains(name)) return known.value(name);
  QStringList words;
  const QString folder = qEnvironmentVariable("CUPS_LOCALEDIR", QStringLiteral("/usr/share/cups/locale"));
  QFile catalogue(QStringLiteral("%1/%2/cups_%2.po").arg(folder, name));  // "de_DE", else "de"
  if (!catalogue.open(QIODevice::ReadOnly))
    catalogue.setFileName(QStringLiteral("%1/%2/cups_%2.po").arg(folder, name.left(2)));
  // If the catalogue is found in neither folder, there are no lines and only the English phrases
  // are kept.
  const QList<QByteArray> lines =
      catalogue.isOpen() || catalogue.open(QIODevice::ReadOnly) ? catalogue.readAll().split('\n') : QList<QByteArray>();
  for (const char* english : kEnglish) {
    words.append(WithoutClosingStop(QString::fromUtf8(english)));
    // A translation is taken only from the line right after an exact msgid match. A msgstr of just
    // the empty quotes is 9 bytes long and is skipped, and mid(8).chopped(1) strips the prefix and
    // the closing quote.
    const qsizetype at = lines.indexOf(QByteArray("msgid \"") + english + '"');
    if (at >= 0 && at + 1 < lines.size() && lines[at + 1].startsWith("msgstr \"") && lines[at + 1].size() > 9)
      words.append(WithoutClosingStop(QString::fromUtf8(lines[at + 1].mid(8).chopped(1))));
  }
  known.insert(name, words);
  return words;
}

QueueState Queue(const Answer& answer) {
  const QStringList message = Texts(answer, "printer-state-message");
  QueueState queue{answer != nullptr, Number(answer, "printer-state"),
                   message.isEmpty() ? QString() : WithoutClosingStop(message.first()),
                   Texts(answer, "printer-state-reasons")};
  // Dropping "none" lets an empty list mean that no reasons were given, which unreachable()
  // depends on.
  queue.reasons.removeAll(QStringLiteral("none"));
  return queue;
}

}  // namespace

bool JobState::holdsThePage() const {
  // Cancelled and aborted jobs, and any state outside pending to completed, never hold the page.
  if (!known || state < IPP_JSTATE_PENDING || state > IPP_JSTATE_COMPLETED || state == IPP_JSTATE_CANCELED ||
      state == IPP_JSTATE_ABORTED)
    return false;
  // Where a document count is given, a count above zero means the page reached the server. Without
  // a count, a job still marked job-incoming has not received it yet.
  return documents >= 0 ? documents > 0 : !reasons.contains(QStringLiteral("job-incoming"));
}

bool JobState::heldForCredentials() const {
  return known && state == IPP_JSTATE_HELD && reasons.contains(QStringLiteral("cups-held-for-authentication"));
}

bool TellsOnlyOfProgress(const QString& words) {
  // Never destroyed: the watch thread may look up a job while the program exits.
  static const auto& progress =
      *new QRegularExpression(QStringLiteral("^(idle|ready|printing|processing)$|\\d.*page|page.*\\d"),
                              QRegularExpression::CaseInsensitiveOption);
  return progress.match(words.trimmed()).hasMatch();
}

bool BackendFailing(const JobState& job, const QueueState& queue) {
  // Both messages must be present and must differ, and neither may be mere progress. Otherwise,
  // "Printing page 2" against an older job message would count as trouble.
  return job.known && job.state == IPP_JSTATE_PROCESSING && !job.printerMessage.isEmpty() && !queue.message.isEmpty() &&
         job.printerMessage != queue.message && !TellsOnlyOfProgress(job.printerMessage) &&
         !TellsOnlyOfProgress(queue.message);
}

bool QueueState::unreachable() const {
  // Prefix matching also catches suffixed forms such as offline-report, and any reason ending in
  // -error counts, whatever the device.
  for (const QString& reason : reasons)
    if (reason.startsWith(QStringLiteral("offline")) || reason.startsWith(QStringLiteral("connecting-to-device")) ||
        reason.endsWith(QStringLiteral("-error")))
      return true;
  // Only reached when no reason matched: each English or translated phrase is searched for as a
  // substring of the message.
  for (const QString& words : UnreachableWords())
    if (message.contains(words)) return true;
  return false;
}

std::optional<Waiting> WaitingJudge::look(const JobState& job, const QueueState& queue, Clock::time_point now) {
  const bool held = job.state == IPP_JSTATE_HELD, paused = queue.state == IPP_PSTATE_STOPPED;
  // A held job or a stopped queue is reported at once. Either of these, or no sign at all, also
  // clears the timer.
  if (held || paused || !(queue.unreachable() || BackendFailing(job, queue))) {
    since_.reset();
    return held ? Waiting::Held : paused ? Waiting::Paused : Waiting::No;
  }
  // The timer restarts when a sign is first seen and whenever the impression count changes, so a
  // printer still printing pages never counts as unreachable. For example, signs at 0, 1, 2 and 3
  // s with steady impressions give nullopt until 3 s, then Unreachable.
  if (!since_ || job.impressions != impressions_) {
    since_ = now;
    impressions_ = job.impressions;
  }
  if (now - *since_ < kSignHolds) return std::nullopt;
  return Waiting::Unreachable;
}

JobState AskJobState(ServerLink& link, const char* printerUri, int job) {
  const Answer answer = AskAttributes(link, printerUri, job,
                                      {"job-state", "job-state-reasons", "number-of-documents",
                                       "job-printer-state-message", "job-impressions-completed"});
  const QStringList message = Texts(answer, "job-printer-state-message");
  // known is true only for an accepted answer; attributes the server leaves out stay at -1 or
  // empty.
  return {answer != nullptr,
          Number(answer, "job-state"),
          Texts(answer, "job-state-reasons"),
          Number(answer, "number-of-documents"),
          message.isEmpty() ? QString() : WithoutClosingStop(message.first()),
          Number(answer, "job-impressions-completed")};
}

QueueState AskQueue(ServerLink& link, const char* printerUri) {
  return Queue(AskAttributes(link, printerUri, 0, {"printer-state", "printer-state-message", "printer-state-reasons"}));
}

QString QueueReason(ServerLink& link, const char* printerUri) {
  // Only the message is requested, so the state is -1 and the reasons are empty in this
  // QueueState.
  return Queue(AskAttributes(link, printerUri, 0, {"printer-state-message"})).message;
}

void CancelJob(ServerLink& link, const char* printerUri, int job) {
  // The reply is discarded, so a refused cancel goes unnoticed here.
  if (link.http && printerUri) Send(link, Request(IPP_OP_CANCEL_JOB, printerUri, job), "/jobs/");
}

QStringList CredentialsAskedFor(ServerLink& link, const char* printerUri) {
  const QStringList asked = Texts(AskAttributes(link, printerUri, 0, {"auth-info-required"}), "auth-info-required");
  // A queue that states nothing, or only "none", is taken to want a user name and a password.
  if (asked.isEmpty() || asked == QStringList{QStringLiteral("none")})
    return {QStringLiteral("username"), QStringLiteral("password")};
  // Any other kind makes the whole list empty, which AnswerHeld treats as unanswerable.
  for (const QString& kind : asked)
    if (kind != QStringLiteral("username") && kind != QStringLiteral("password")) return {};
  return asked;
}

bool Authenticate(ServerLink& link, const char* printerUri, int job, const QStringList& asked,
                  const Credentials& given) {
  // One auth-info value is sent per asked kind, in the same order. values holds the UTF-8 bytes
  // that texts points into, so both must outlive the building of the request.
  std::vector<QByteArray> values;
  std::vector<const char*> texts;
  for (const QString& kind : asked)
    values.push_back((kind == QStringLiteral("username") ? given.user : given.password).toUtf8());
  for (const QByteArray& value : values) texts.push_back(value.constData());
  ipp_t* request = Request(IPP_OP_CUPS_AUTHENTICATE_JOB, printerUri, job);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_TEXT, "auth-info", static_cast<int>(texts.size()), nullptr,
                texts.data());
  // Returns true only when the server accepted the authentication.
  return Send(link, request, "/jobs/") != nullptr;
}

}  // namespace vitayear::ui
