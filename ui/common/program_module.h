// Parts of the program kept in modules of their own (the print service, the
// keyring), loaded when first needed, so that what they link costs nothing
// at start-up.
#pragma once

#include <QString>

namespace vitayear::ui {

// The module's whole path, never a name for the loader to search: as
// installed (`installed`), or, for a program run from its build tree, as
// built there (`built`, null where the build says none).
QString ModulePath(const char* installed, const char* built);

}  // namespace vitayear::ui
