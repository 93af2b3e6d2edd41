// For tests: the menu as it reads, without the record the backends draw.
#pragma once
#include <string>

#include "platform/window.h"

namespace plat {

// The item as the menu shows it: its label without the '&' markers, then a
// tab and its shortcut when it has one; "?" for an unknown id.
std::string menuItemText(const Menu* m, int id);
// A column's label without the '&' markers; "?" past the last column.
std::string menuColumnLabel(const Menu* m, int column);

}  // namespace plat
