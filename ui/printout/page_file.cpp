#include "page_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "page_pdf.h"

namespace vitayear::ui {
namespace {

// The person's name as a file name may hold it: no folder separator, none
// of what a memory stick's file system refuses, no control character, and
// short enough for the file system's longest name with room to spare.
QString FileNamePart(QString name) {
  for (QChar& c : name)
    if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'-';
  name = name.simplified();
  // A file name takes 255 bytes at most; the rest of it and the temporary
  // name's ending take 30.
  constexpr qsizetype kMostBytes = 150;
  while (name.toUtf8().size() > kMostBytes)
    name.chop(name.size() > 1 && name[name.size() - 2].isHighSurrogate() ? 2 : 1);
  return name;
}

QString WithoutClosingStop(QString text) {
  text = text.trimmed();
  while (text.endsWith(u'.')) text.chop(1);
  return text;
}

}  // namespace

QString SuggestedFileName(const QString& name, const QDate& day) {
  const QString person = FileNamePart(name);
  return QStringLiteral("Vitayear %1%2.pdf")
      .arg(person.isEmpty() ? QString() : person + u' ', day.toString(Qt::ISODate));
}

QString SavePage(const PrintoutTexts& texts, const QString& path) {
  const QString& person = texts[PrintField::UsrName];
  const QByteArray pdf = PagePdf(texts, UsersPaper(),
                                 person.isEmpty() ? QStringLiteral("Vitayear") : QStringLiteral("Vitayear: ") + person);
  QSaveFile file(path);
  // Unbuffered: a write that fails must fail here. Buffered, Qt 6.4's
  // commit puts an empty file in place when its last flush finds the disk
  // full, and reports success.
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(pdf) == pdf.size() && file.commit())
    return {};
  return QStringLiteral("The page could not be saved in the folder %1: %2. Nothing was saved.")
      .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()), WithoutClosingStop(file.errorString()));
}

}  // namespace vitayear::ui
