#pragma once
// The contact tree's context menus (menu 131): sub-menu 0 for a group, 1 for a person.

// Registers the template unless a menu 131 is registered already.
void RegisterContactTreeMenu();
