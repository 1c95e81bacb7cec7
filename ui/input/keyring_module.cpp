// The keyring module: QtKeychain's jobs, each run to its end or its bound.
#include "keyring_module.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace vitayear::ui {
namespace {

constexpr char kService[] = "Vitayear";
constexpr int kKeyringBoundMs = 5000;  // a keyring that does not answer is no keyring

// Runs a keychain job to its end, or to the bound; true when it succeeded.
bool Finish(QKeychain::Job& job) {
  job.setAutoDelete(false);
  job.setInsecureFallback(false);  // never a plain file
  QEventLoop loop;
  QTimer::singleShot(kKeyringBoundMs, &loop, &QEventLoop::quit);
  bool done = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    done = true;
    loop.quit();
  });
  job.start();
  if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
  return done && job.error() == QKeychain::NoError;
}

bool Read(const QString& entry, QString& kept) {
  QKeychain::ReadPasswordJob job(QString::fromLatin1(kService));
  job.setKey(entry);
  if (!Finish(job)) return false;
  kept = job.textData();
  return true;
}

bool Keep(const QString& entry, const QString& text) {
  QKeychain::WritePasswordJob job(QString::fromLatin1(kService));
  job.setKey(entry);
  job.setTextData(text);
  return Finish(job);
}

void Forget(const QString& entry) {
  QKeychain::DeletePasswordJob job(QString::fromLatin1(kService));
  job.setKey(entry);
  Finish(job);
}

}  // namespace

// Exported by the name kKeyringEntry gives.
extern "C" Q_DECL_EXPORT const KeyringCalls* vitayear_keyring() {
  static const KeyringCalls calls{&Read, &Keep, &Forget};
  return &calls;
}

}  // namespace vitayear::ui
