#include "window_icon.h"

#include <QFile>
#include <QIconEngine>
#include <QImageReader>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace vitayear::ui {
namespace {

constexpr int kSizes[] = {VITAYEAR_ICON_SIZES};

// With the format named and nothing guessed: Qt would otherwise load every
// image plugin, the SVG one among them, to ask each whether it reads a PNG.
QPixmap ReadPng(const QString& path) {
  QImageReader reader(path, "png");
  reader.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(reader.read());
}

// The icon's PNGs by size, each read when a size is asked for and not kept:
// a window system takes the icon once, and decoded it would hold most of a
// megabyte for the rest of the run.
class PngIconEngine : public QIconEngine {
 public:
  explicit PngIconEngine(QMap<int, QString> files) : files_(std::move(files)) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    // The smallest that is as large, else the largest, drawn at the size asked.
    auto file = files_.lowerBound(std::min(size.width(), size.height()));
    if (file == files_.end()) file = std::prev(files_.end());
    const QPixmap read = ReadPng(file.value());
    return read.size() == size ? read : read.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const int size : files_.keys()) sizes.append(QSize(size, size));
    return sizes;
  }
  QIconEngine* clone() const override { return new PngIconEngine(files_); }
  QString key() const override { return QStringLiteral("vitayear-png"); }

 private:
  QMap<int, QString> files_;
};

// The themes to look in, as the icon theme specification orders them: the
// desktop's, those it inherits from, hicolor last.
QStringList ThemeChain() {
  QStringList chain, next{QIcon::themeName()};
  while (!next.isEmpty()) {
    const QString theme = next.takeFirst().trimmed();
    if (theme.isEmpty() || chain.contains(theme)) continue;
    chain.append(theme);
    for (const QString& base : QIcon::themeSearchPaths()) {
      QFile index(QStringLiteral("%1/%2/index.theme").arg(base, theme));
      if (!index.open(QIODevice::ReadOnly)) continue;
      for (const QByteArray& line : index.readAll().split('\n'))
        if (line.startsWith("Inherits=")) next += QString::fromUtf8(line.mid(9)).split(u',');
      break;
    }
  }
  if (!chain.contains(QStringLiteral("hicolor"))) chain.append(QStringLiteral("hicolor"));
  return chain;
}

// The PNGs of the icon by size, from the first theme of the chain that has
// any, in either layout themes use ("48x48/apps", "apps/48").
QMap<int, QString> ThemePngs(const QString& name) {
  for (const QString& theme : ThemeChain()) {
    QMap<int, QString> found;
    for (const int size : kSizes)
      for (const QString& base : QIcon::themeSearchPaths())
        for (const QString& folder : {QStringLiteral("%1x%1/apps"), QStringLiteral("apps/%1")}) {
          const QString path = QStringLiteral("%1/%2/%3/%4.png").arg(base, theme, folder.arg(size), name);
          if (!found.contains(size) && QFile::exists(path)) found.insert(size, path);
        }
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace

QIcon WindowIcon(const QString& name) {
  QMap<int, QString> files = ThemePngs(name);
  if (files.isEmpty())
    for (const int size : kSizes) files.insert(size, QStringLiteral(":/icons/%1x%1/%2.png").arg(size).arg(name));
  return QIcon(new PngIconEngine(std::move(files)));
}

}  // namespace vitayear::ui
