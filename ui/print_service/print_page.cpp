/*
 * Prints the page by handing it to a separately loaded print module, or reports what is missing
 * when that module cannot be had. The window shows a wait cursor while the module's entry fills in
 * the result.
 */
#include "print_page.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLibrary>
#include <QScopeGuard>

#include "program_module.h"

namespace vitayear::ui {
namespace {

// Loaded at the first Print and kept; null when it or libcups is missing.
PrintEntry PrintModule() {
  static QLibrary module(ModulePath(VITAYEAR_PRINT_MODULE_INSTALLED, VITAYEAR_PRINT_MODULE_BUILT));
  // Both statics are set once, at the first call, so a module that fails to load or lacks the
  // entry is not tried again.
  static const auto entry = reinterpret_cast<PrintEntry>(module.load() ? module.resolve(kPrintEntry) : nullptr);
  return entry;
}

}  // namespace

PrintResult PrintOnDefaultPrinter(const PrintoutTexts& texts, CredentialsPrompt prompt, int boundMs,
                                  std::shared_ptr<JobWatch> watch) {
  const PrintEntry print = PrintModule();
  if (!print)
    return Problem(
        QStringLiteral("Vitayear cannot print on this computer: a part that printing needs is missing (its print "
                       "module, or the printing library libcups)."));
  QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  // Restores the cursor on every return from here on, undoing the override set above.
  const auto busy = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
  PrintResult result;
  print({&texts, boundMs, std::move(prompt), std::move(watch)}, result);
  return result;
}

}  // namespace vitayear::ui
