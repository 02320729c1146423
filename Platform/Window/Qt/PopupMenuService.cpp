// Popup menus known by handle, built entry by entry and shown at a screen
// point.
#include "Platform/Window/PopupMenuService.h"

#include "Platform/Window/Qt/Application.h"
#include "Platform/Window/Qt/QtBridge.h"
#include "Platform/Window/Qt/QtGeometry.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <unordered_map>

namespace platform {
namespace {

struct Menus {
    std::unordered_map<MenuHandle, std::unique_ptr<QMenu>> byHandle;
    MenuHandle next = 1;
};

Menus& menus()
{
    static Menus table;
    return table;
}

QMenu* find(MenuHandle menu)
{
    const auto found = menus().byHandle.find(menu);
    return found == menus().byHandle.end() ? nullptr : found->second.get();
}

}  // namespace

MenuHandle createPopupMenu()
{
    application();
    const MenuHandle handle = menus().next++;
    menus().byHandle.emplace(handle, std::make_unique<QMenu>());
    return handle;
}

void destroyPopupMenu(MenuHandle menu) { menus().byHandle.erase(menu); }

bool isPopupMenu(MenuHandle menu) { return find(menu) != nullptr; }

bool appendMenuEntry(MenuHandle menu, unsigned id, std::string_view text, unsigned flags)
{
    QMenu* shown = find(menu);
    if (!shown)
        return false;
    // The toolkit shows what follows a tab as the entry's key, as wanted.
    QAction* action = shown->addAction(shownText(text));
    action->setData(id);
    if (flags & MENU_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    action->setEnabled(!(flags & MENU_GRAYED));
    if (flags & MENU_DEFAULT) {
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        shown->setDefaultAction(action);
    }
    return true;
}

bool appendMenuSeparator(MenuHandle menu)
{
    QMenu* shown = find(menu);
    if (!shown)
        return false;
    shown->addSeparator();
    return true;
}

bool appendSubmenu(MenuHandle menu, MenuHandle submenu, std::string_view text)
{
    QMenu* shown = find(menu);
    QMenu* inner = find(submenu);
    if (!shown || !inner || shown == inner || !inner->menuAction()->associatedObjects().isEmpty())
        return false;
    inner->setTitle(shownText(text));
    shown->addMenu(inner);
    return true;
}

unsigned trackPopupMenu(MenuHandle menu, Point screen)
{
    QMenu* shown = find(menu);
    if (!shown)
        return 0;
    const QAction* chosen = shown->exec(qtPoint(screen));
    return chosen ? chosen->data().toUInt() : 0;
}

}  // namespace platform
