// The program's icon for its windows, from PNGs: the icon theme's where it
// has them, else the ones built into the program. Read by Qt's own PNG
// reader, so that no image plugin, nor the SVG engine behind one, is loaded
// for them at start-up, and read each time a size is asked for, not kept.
#pragma once

#include <QIcon>

namespace vitayear::ui {

// `name`: the icon's, the desktop entry's name.
QIcon WindowIcon(const QString& name);

}  // namespace vitayear::ui
