// Where the page is saved as a PDF: the desktop's own save dialog (GTK's
// under GNOME through Qt's platform theme, KDE's under Plasma, the portal's
// where one runs, Qt's own elsewhere), opened in the documents folder with
// a file name suggested.
#pragma once

#include <QString>

class QWidget;

namespace vitayear::ui {

// ".pdf" is added to a name typed without an ending; the dialog itself asks
// before an existing file is replaced. Empty when cancelled.
QString AskWhereToSave(QWidget* parent, const QString& suggestedName);

}  // namespace vitayear::ui
