/*
 * Gets a user name and password for printing, from a modal dialog or from an answerer function set
 * in its place. AskForCredentials sits between the print and the keyring. It hands back a kept
 * password without asking, and prompts only once that password has been refused. The prompt is
 * filled with the last name typed for that printer, and afterwards the password is kept or
 * forgotten as the box says. The typed names live only in memory. CredentialsPromptOver binds the
 * asker to one window.
 */
#include "credentials_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kept_passwords.h"
#include "print_outcome.h"

namespace vitayear::ui {
namespace {

// Null until SetCredentialsAnswerer sets it; the replacement gets the question and whether keeping
// is offered, but not whether a password is already kept.
CredentialsAnswerer answerer = nullptr;

QString Question(const CredentialsQuestion& q) {
  QString who = q.printer.isEmpty() ? ServerWords(q.server) : QStringLiteral("the printer \"%1\"").arg(q.printer);
  // The sentence starts with these words, so e.g. `the printer "Office"` becomes `The printer
  // "Office"`.
  who[0] = who[0].toUpper();
  return (q.again ? QStringLiteral("%1 did not accept that user name and password. Type them again to print the page.")
                  : QStringLiteral("%1 asks for a user name and password to print the page."))
      .arg(who);
}

// `kept`: a password is kept for the printer, so the box starts ticked.
std::optional<Credentials> Dialog(QWidget* parent, const CredentialsQuestion& question, bool canKeep, bool kept) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Vitayear"));
  auto* text = new QLabel(Question(question));
  // Plain text stops a printer or server name that contains markup from being drawn as rich text.
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  auto* name = new QLineEdit(question.user);
  auto* password = new QLineEdit;
  password->setEchoMode(QLineEdit::Password);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&User name:"), name);
  form->addRow(QStringLiteral("&Password:"), password);
  auto* keep = new QCheckBox(QStringLiteral("&Remember the password"));
  keep->setChecked(kept);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(text);
  layout->addLayout(form);
  // Without a keyring the box is never shown, and the result's remember flag is forced false
  // below.
  if (canKeep) layout->addWidget(keep);
  layout->addWidget(buttons);
  (name->text().isEmpty() ? name : password)->setFocus(Qt::OtherFocusReason);
  // The busy pointer of the print is not this dialog's.
  QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
  // exec runs a nested event loop until OK, Cancel or close; the arrow override is popped right
  // after, whichever way it ended.
  const int result = dialog.exec();
  QApplication::restoreOverrideCursor();
  if (result != QDialog::Accepted) return std::nullopt;
  return Credentials{name->text(), password->text(), canKeep && keep->isChecked()};
}

// The test's answerer where one is set, else the dialog.
std::optional<Credentials> Answer(QWidget* parent, const CredentialsQuestion& question, bool canKeep, bool kept) {
  return answerer ? answerer(question, canKeep) : Dialog(parent, question, canKeep, kept);
}

// The user name last typed for each printer, while the program runs.
QHash<QString, QString>& LastUsers() {
  // Created on first use and kept until exit; nothing here writes it to disk.
  static QHash<QString, QString> users;
  return users;
}

}  // namespace

void SetCredentialsAnswerer(CredentialsAnswerer replacement) { answerer = replacement; }

std::optional<Credentials> AskForCredentials(QWidget* parent, const CredentialsQuestion& question) {
  // No printer means no keyring entry, so the question is asked with keeping not offered and
  // nothing ticked.
  if (question.printer.isEmpty()) return Answer(parent, question, false, false);
  const QString entry = KeyringEntry(question.printer, question.server);
  const bool keyring = KeyringAvailable();
  // A kept password is tried first; refused, it is asked for again.
  const std::optional<Credentials> kept = keyring ? KeptCredentials(entry) : std::nullopt;
  // A kept password not yet refused is returned silently; once `again` is set, the same entry
  // falls through to the prompt.
  if (kept && !question.again) return kept;
  CredentialsQuestion asked = question;
  // The name shown is the last one typed this run, else the kept one, else the question's. E.g.
  // kept "ann", then "bob" typed after a refusal: the next prompt shows "bob".
  asked.user = LastUsers().value(entry, kept ? kept->user : question.user);
  std::optional<Credentials> given = Answer(parent, asked, keyring, kept.has_value());
  // Declining leaves the remembered name and the keyring as they were.
  if (!given) return given;
  LastUsers().insert(entry, given->user);
  // An unticked box forgets any password kept before; without a keyring neither call is made.
  if (keyring && given->remember)
    KeepCredentials(entry, *given);
  else if (keyring)
    ForgetCredentials(entry);
  return given;
}

CredentialsPrompt CredentialsPromptOver(QWidget* window) {
  return [window](const CredentialsQuestion& question) { return AskForCredentials(window, question); };
}

}  // namespace vitayear::ui
