#pragma once

// Registers the holding module's windows: under their class names for the window gallery and the menus'
// entry calls ("<class>.ShowForm" with the menu item's arguments).
void pRegisterHoldingWindows();
