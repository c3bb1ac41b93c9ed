#pragma once
// The contact tree's context menus (menu 131): sub-menu 0 for a group, 1 for a person.

// Puts the tree's two pop-ups at the head of menu 131 unless they are there already; the main
// window's pop-ups after them (the tray's) stay.
void RegisterContactTreeMenu();
