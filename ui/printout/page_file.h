// The page saved as a PDF file, where there is no printer or the operator
// keeps the page: written to a temporary file in the target folder and
// renamed into place, so that the file is whole or not there at all.
#pragma once

#include <QDate>
#include <QString>

#include "page_painter.h"

namespace vitayear::ui {

// "Vitayear Anna Kowalenko 2026-12-11.pdf": the person's name and the day,
// with what a file name cannot hold, here or on a memory stick, replaced.
QString SuggestedFileName(const QString& name, const QDate& day);

// The page on the person's own paper at `path`. Empty once the file is in
// place; else what went wrong, for a person to read.
QString SavePage(const PrintoutTexts& texts, const QString& path);

}  // namespace vitayear::ui
