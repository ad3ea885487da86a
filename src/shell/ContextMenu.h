#pragma once
// The game object's own context menu on the web: the runtime's built-in items
// hidden and the game's items in order. Showing it on a right click is the
// runtime's part; the game only supplies the items.
#include <functional>
#include <string>
#include <vector>

struct ContextMenuItem {
  std::string caption;
  std::function<void()> onSelect;
};

struct ContextMenu {
  bool builtInItemsHidden = true;
  std::vector<ContextMenuItem> customItems;
  // Runs the item's action; an index out of range does nothing.
  void choose(size_t index) const;
};

// Keeps the page's own context menu from appearing over the canvas (browser only).
void hidePageContextMenu();
