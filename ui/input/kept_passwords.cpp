#include "kept_passwords.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLibrary>

#include "keyring_module.h"
#include "program_module.h"

namespace vitayear::ui {
namespace {

// Loaded the first time a keyring is asked about, and kept; null where the
// module or QtKeychain is missing.
const KeyringCalls* Keyring() {
  static QLibrary module(ModulePath(VITAYEAR_KEYRING_MODULE_INSTALLED, VITAYEAR_KEYRING_MODULE_BUILT));
  static const KeyringCalls* calls = [] {
    const auto entry = reinterpret_cast<KeyringEntryPoint>(module.load() ? module.resolve(kKeyringEntry) : nullptr);
    return entry ? entry() : nullptr;
  }();
  return calls;
}

}  // namespace

bool KeyringAvailable() {
  // A session whose bus is switched off has no keyring on it either; asking
  // would start the D-Bus connection's thread for nothing.
  if (qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").startsWith(QStringLiteral("disabled:"))) return false;
  QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
  if (!bus) return false;
  for (const char* name : {"org.freedesktop.secrets", "org.kde.kwalletd6", "org.kde.kwalletd5"})
    if (bus->isServiceRegistered(QString::fromLatin1(name))) return Keyring() != nullptr;
  return false;
}

QString KeyringEntry(const QString& printer, const QString& server) {
  return QStringLiteral("printer %1 at %2").arg(printer, server);
}

std::optional<Credentials> KeptCredentials(const QString& entry) {
  QString kept;
  if (!Keyring() || !Keyring()->read(entry, kept)) return std::nullopt;
  // The user name, a line feed, the password: a user name has no line feed.
  const qsizetype feed = kept.indexOf(u'\n');
  if (feed <= 0) return std::nullopt;
  return Credentials{kept.left(feed), kept.mid(feed + 1), true};
}

bool KeepCredentials(const QString& entry, const Credentials& given) {
  return Keyring() && Keyring()->keep(entry, given.user + u'\n' + given.password);
}

void ForgetCredentials(const QString& entry) {
  if (Keyring()) Keyring()->forget(entry);
}

}  // namespace vitayear::ui
