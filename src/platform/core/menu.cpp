// Menus and accelerator tables made from the game's data tables.
#include <vector>

#include "platform/core/menu_state.h"
#include "platform/core/window_state.h"
#include "platform/window_testing.h"

namespace plat {

// Turns popup tables into columns of entries that are later looked up by id, and key tables into
// lists that are searched when a key message arrives. Creating and renaming items go through
// splitItemText, so both read '&' and tab alike; the functions that check, read or rename an item
// share findEntry. setMenu ties a menu to a window and then recomputes the client size, since the
// bar takes height from it.
struct Accelerators {
    std::vector<Accelerator> entries;
};

namespace {

// "&Start\tF2" -> "Start" and "F2"; "&&" stands for a literal '&'.
void splitItemText(const char* text, std::string& label, std::string& shortcut) {
    std::string* into = &label;
    for (const char* p = text; *p; ++p) {
        // The first tab alone switches to the shortcut; a later one finds into already moved and
        // is kept as text.
        if (*p == '\t' && into == &label) {
            into = &shortcut;
        } else if (*p == '&' && p[1] == '&') {
            *into += '&';
            // Skips the second '&' of a pair, so "A&&B" gives "A&B".
            ++p;
        } else if (*p != '&') {
            *into += *p;
        }
    }
}

MenuEntry* findEntry(Menu* m, int id) {
    // Separators carry id 0, so that id is refused instead of matching the first of them. With
    // duplicate ids the first in column order wins.
    if (!m || id == 0) return nullptr;
    for (MenuColumn& c : m->columns)
        for (MenuEntry& e : c.entries)
            if (e.id == id) return &e;
    return nullptr;
}

}  // namespace

Menu* createMenu(const MenuPopup* popups, int count) {
    Menu* m = new Menu;
    for (int i = 0; i < count; ++i) {
        MenuColumn column;
        std::string unused;
        splitItemText(popups[i].text ? popups[i].text : "", column.label, unused);
        for (int k = 0; k < popups[i].count; ++k) {
            const MenuItem& item = popups[i].items[k];
            // An item without text becomes a separator, whatever id its table gives.
            MenuEntry e{"", "", item.text ? item.id : 0, false};
            if (item.text) splitItemText(item.text, e.label, e.shortcut);
            column.entries.push_back(e);
        }
        m->columns.push_back(column);
    }
    return m;
}

void setMenu(Window* w, Menu* m) {
    if (!w || w->destroyed) return;
    // Must come before updateClientFromOuter, which takes off menuHeight only while w->menu is
    // set.
    w->menu = m;
    backend::menuChanged(w);
    updateClientFromOuter(w);
    sendSizeIfChanged(w, w->maximized ? SizeMaximized : SizeRestored);
}

int checkMenuItem(Menu* m, int id, bool checked) {
    MenuEntry* e = findEntry(m, id);
    // -1 means an unknown id; otherwise the result is the earlier state, 0 or 1.
    if (!e) return -1;
    int previous = e->checked ? 1 : 0;
    e->checked = checked;
    return previous;
}

bool isMenuItemChecked(const Menu* m, int id) {
    MenuEntry* e = findEntry(const_cast<Menu*>(m), id);
    return e && e->checked;
}

std::string menuItemText(const Menu* m, int id) {
    const MenuEntry* e = findEntry(const_cast<Menu*>(m), id);
    if (!e) return "?";
    return e->shortcut.empty() ? e->label : e->label + "\t" + e->shortcut;
}

std::string menuColumnLabel(const Menu* m, int column) {
    if (!m || column < 0 || column >= int(m->columns.size())) return "?";
    return m->columns[size_t(column)].label;
}

bool setMenuItemText(Menu* m, int id, const char* text) {
    MenuEntry* e = findEntry(m, id);
    if (!e) return false;
    e->label.clear();
    e->shortcut.clear();
    // Both strings were cleared first because splitItemText appends. The id and the check mark
    // stay as they were.
    splitItemText(text ? text : "", e->label, e->shortcut);
    return true;
}

Accelerators* createAccelerators(const Accelerator* table, int count) {
    Accelerators* a = new Accelerators;
    a->entries.assign(table, table + count);
    return a;
}

bool translateAccelerator(Window* w, const Accelerators* table, const Msg& m) {
    if (!w || !table || m.message != MsgKeyDown || m.window != w) return false;
    for (const Accelerator& a : table->entries) {
        // The first entry for a key wins. Command 40 is sent as wParam 65576 (0x10028), and the
        // procedure has already run when true is returned.
        if (a.virtualKey == int(m.wParam)) {
            // Commands from accelerators carry 1 in the high word.
            sendMessage(w, MsgCommand, uintptr_t(a.command) | (1u << 16), 0);
            return true;
        }
    }
    return false;
}

}  // namespace plat
