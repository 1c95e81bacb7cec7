// A sheet of paper, and the page on it as a PDF: what the printer gets, and
// what is saved where there is no printer. Drawn smaller on paper too small
// for the page; on paper far too small, not at all.
#pragma once

#include <QByteArray>
#include <QString>

#include "page_painter.h"

namespace vitayear::ui {

// Sizes and the margins a printer cannot print on, in hundredths of a
// millimetre, as the spooler states them.
struct Paper {
  QString name;  // as people know it: "A5", "US Letter"
  int width = 0, length = 0, left = 0, top = 0, right = 0, bottom = 0;
};

// With its everyday name where it is a standard size; margins that leave
// nothing to print on are no margins at all.
Paper Sized(int width, int length, int left = 0, int top = 0, int right = 0, int bottom = 0);

// The paper a printer without a stated paper holds: PAPERSIZE, else the
// papersize file (PAPERCONF, /etc/papersize), else the locale's.
Paper SystemPaper();

// The paper the person's own settings name, for a page saved rather than
// printed: the locale for paper (LC_ALL, LC_PAPER, LANG), else the
// papersize file (PAPERCONF, /etc/papersize), else A4.
Paper UsersPaper();

// Below this the figures would be too small to read: nothing is printed.
constexpr double kSmallestPaperScale = 0.6;

// The scale, at most 1, at which the page fits the printable area.
double PaperFitScale(const Paper& paper);

// As the paper is known: "A5 (148 x 210 mm)", "28.6 x 88.9 mm".
QString Described(const Paper& paper);

// The title of the PDF and of the print job, and the creator of the PDF.
inline constexpr char kDocumentTitle[] = "Vitayear";

QByteArray PagePdf(const PrintoutTexts& texts, const Paper& paper, const QString& title = kDocumentTitle);

}  // namespace vitayear::ui
