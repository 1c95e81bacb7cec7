// The desktop's keyring (the Secret Service, or KDE's wallet) through
// QtKeychain, in a module of its own: loaded the first time a printer's
// password is asked for, so that QtKeychain costs nothing at start-up.
#pragma once

#include <QString>

namespace vitayear::ui {

// Each call waits for the keyring a few seconds at most.
struct KeyringCalls {
  // What is kept under `entry`; false where nothing is, or the keyring does not answer.
  bool (*read)(const QString& entry, QString& kept);
  bool (*keep)(const QString& entry, const QString& text);
  void (*forget)(const QString& entry);
};

// The module's entry point, exported by this name.
inline constexpr char kKeyringEntry[] = "vitayear_keyring";
using KeyringEntryPoint = const KeyringCalls* (*)();

}  // namespace vitayear::ui
