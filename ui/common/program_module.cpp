/*
 * Picks a module's path: the built copy when the running program lies under the build tree,
 * otherwise the installed one.
 */
#include "program_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vitayear::ui {

QString ModulePath(const char* installed, [[maybe_unused]] const char* built) {
#ifdef VITAYEAR_BUILD_TREE
  const QString tree = QDir(QStringLiteral(VITAYEAR_BUILD_TREE)).canonicalPath();
  const QString program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  // The added slash stops a sibling folder that merely shares the tree's prefix from counting.
  if (built && !tree.isEmpty() && program.startsWith(tree + u'/')) return QString::fromUtf8(built);
#endif
  return QString::fromUtf8(installed);
}

}  // namespace vitayear::ui
