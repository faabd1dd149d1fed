#include "Menu/MenuScene.h"

namespace Menu {

// The account dialogs come with their own change; until then the menu runs without them.
void BuildAccountPanels(const MenuPanelContext&) {}

} // namespace Menu
