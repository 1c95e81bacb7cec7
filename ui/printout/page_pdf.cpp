#include "page_pdf.h"

#include <langinfo.h>
#include <locale.h>

#include <QBuffer>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "print_layout.h"
#include "twips.h"

namespace vitayear::ui {
namespace {

// Hundredths of a millimetre in a twip: 2540 to the inch, 1440 twips to it.
constexpr double kPerTwip = 2540.0 / 1440.0;

// The paper's everyday name, where it is a standard size.
QString NameOf(int width, int length) {
  const QPageSize size(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
  return size.id() == QPageSize::Custom ? QString() : QPageSize::key(size.id());
}

Paper WithUsableMargins(Paper paper) {
  if (paper.left + paper.right >= paper.width || paper.top + paper.bottom >= paper.length)
    paper.left = paper.top = paper.right = paper.bottom = 0;
  return paper;
}

QString Number(int hundredths) {
  QString text = QString::number(hundredths / 100.0, 'f', 1);
  if (text.endsWith(QStringLiteral(".0"))) text.chop(2);
  return text;
}

}  // namespace

Paper Sized(int width, int length, int left, int top, int right, int bottom) {
  return WithUsableMargins({NameOf(width, length), width, length, left, top, right, bottom});
}

namespace {

// The paper a libpaper name stands for; Qt's keys are those names in other
// case: "a4", "letter", "legal".
std::optional<Paper> PaperNamed(const QByteArray& name) {
  for (int id = 0; id < QPageSize::LastPageSize && !name.isEmpty(); ++id) {
    const auto known = static_cast<QPageSize::PageSizeId>(id);
    if (QPageSize::key(known).compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
    const QSizeF size = QPageSize::size(known, QPageSize::Millimeter);
    return Sized(qRound(size.width() * 100), qRound(size.height() * 100));
  }
  return std::nullopt;
}

// The system's papersize file (PAPERCONF, else /etc/papersize): its first name.
std::optional<Paper> PapersizeFile() {
  QFile file(qEnvironmentVariableIsSet("PAPERCONF") ? qEnvironmentVariable("PAPERCONF")
                                                    : QStringLiteral("/etc/papersize"));
  if (file.open(QIODevice::ReadOnly))
    for (const QByteArray& line : file.readAll().split('\n'))
      if (!line.trimmed().isEmpty() && !line.trimmed().startsWith('#'))
        return PaperNamed(line.simplified().split(' ').first());
  return std::nullopt;
}

// A locale's paper, as the locale states it in millimetres.
std::optional<Paper> LocalePaper(const char* width, const char* length) {
  const auto millimetres = [](const char* item) { return static_cast<int>(reinterpret_cast<intptr_t>(item)); };
  if (millimetres(width) <= 0 || millimetres(length) <= 0) return std::nullopt;
  return Sized(millimetres(width) * 100, millimetres(length) * 100);
}

}  // namespace

Paper SystemPaper() {
  if (const auto named = PaperNamed(qgetenv("PAPERSIZE").trimmed())) return *named;
  if (const auto file = PapersizeFile()) return *file;
  // The process's locale for paper (A4 in the C locale).
  return LocalePaper(nl_langinfo(_NL_PAPER_WIDTH), nl_langinfo(_NL_PAPER_HEIGHT)).value_or(Sized(21000, 29700));
}

Paper UsersPaper() {
  // The locale for paper as the environment names it, where it names one
  // and not the C locale, which names no country's paper.
  QByteArray name;
  for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"})
    if (name = qgetenv(variable); !name.isEmpty()) break;
  if (!name.isEmpty() && name != "C" && !name.startsWith("C.") && name != "POSIX")
    if (const locale_t locale = newlocale(LC_PAPER_MASK, name.constData(), nullptr)) {
      const std::optional<Paper> paper =
          LocalePaper(nl_langinfo_l(_NL_PAPER_WIDTH, locale), nl_langinfo_l(_NL_PAPER_HEIGHT, locale));
      freelocale(locale);
      if (paper) return *paper;
    }
  return PapersizeFile().value_or(Sized(21000, 29700));
}

double PaperFitScale(const Paper& paper) {
  const TwipsBox content = PrintContentBounds();
  const double width = (content.right - content.left) * kPerTwip;
  const double height = (content.bottom - content.top) * kPerTwip;
  const double printableWidth = paper.width - paper.left - paper.right;
  const double printableLength = paper.length - paper.top - paper.bottom;
  return std::min({1.0, printableWidth / width, printableLength / height});
}

QString Described(const Paper& paper) {
  const QString size = QStringLiteral("%1 x %2 mm").arg(Number(paper.width), Number(paper.length));
  return paper.name.isEmpty() ? size : QStringLiteral("%1 (%2)").arg(paper.name, size);
}

QByteArray PagePdf(const PrintoutTexts& texts, const Paper& paper, const QString& title) {
  const qreal scale = PaperFitScale(paper);
  QByteArray pdf;
  QBuffer buffer(&pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(96);  // one dot is 15 twips, as on screen
  writer.setTitle(title);
  writer.setCreator(QString::fromLatin1(kDocumentTitle));
  const QPageSize size(QSizeF(paper.width / 100.0, paper.length / 100.0), QPageSize::Millimeter, QString(),
                       QPageSize::FuzzyMatch);
  const QMarginsF margins(paper.left / 100.0, paper.top / 100.0, paper.right / 100.0, paper.bottom / 100.0);
  writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter));
  // The content centred across the printable width, the window's top at its
  // top, or higher where the content would otherwise run off its bottom.
  const TwipsBox content = PrintContentBounds();
  QPainter painter(&writer);
  painter.translate((writer.width() - Pixels(content.right - content.left) * scale) / 2 - Pixels(content.left) * scale,
                    std::min(0.0, writer.height() - Pixels(content.bottom) * scale));
  painter.scale(scale, scale);
  PaintPrintout(painter, texts, QPointF(0, 0));
  painter.end();
  return pdf;
}

}  // namespace vitayear::ui
