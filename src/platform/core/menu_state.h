// Inside the platform layer: the menu as the backends draw it.
#pragma once
#include <string>
#include <vector>

#include "platform/window.h"

namespace plat {

struct MenuEntry {
    std::string label;     // without the '&' markers
    std::string shortcut;  // the text after the tab
    int id;                // 0: separator
    bool checked;
};
struct MenuColumn {
    std::string label;
    std::vector<MenuEntry> entries;
};
struct Menu {
    std::vector<MenuColumn> columns;
};

}  // namespace plat
