// Menus as data, and their toolkit menus when shown.
#include "Platform/Window/Menu.h"

#include "Platform/Window/Qt/QtBridge.h"

#include <QMenu>

namespace platform {

void Menu::appendItem(unsigned id, std::string_view text) { items_.push_back({id, std::string(text), false}); }

void Menu::appendSeparator() { items_.push_back({0, {}, true}); }

QMenu* makeQtMenu(const Menu& menu, QWidget* parent, std::function<void(unsigned)> chosen)
{
    auto* shown = new QMenu(parent);
    for (const Menu::Item& item : menu.items()) {
        if (item.separator) {
            shown->addSeparator();
            continue;
        }
        // A tab in the text sets off the key that runs the item; the toolkit
        // shows it the same way.
        QAction* action = shown->addAction(shownText(item.text));
        QObject::connect(action, &QAction::triggered, shown, [chosen, id = item.id] { chosen(id); });
    }
    return shown;
}

}  // namespace platform
