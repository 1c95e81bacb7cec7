/*
 * Opens a modal save dialog for a PDF in the documents folder, or the home folder if there is
 * none, with the suggested name preselected, and returns the chosen path.
 */
#include "save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace vitayear::ui {

QString AskWhereToSave(QWidget* parent, const QString& suggestedName) {
  // XDG_DOCUMENTS_DIR, where the user has one; else the home folder.
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  QFileDialog dialog(parent, QStringLiteral("Save the page as a PDF"), folder, QStringLiteral("PDF documents (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QDir(folder).filePath(suggestedName));
  // An accepted dialog with no file selected counts as cancelled, so an empty result always means
  // nothing was chosen.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace vitayear::ui
