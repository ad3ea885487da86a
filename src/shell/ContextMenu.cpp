/*
 * Runs the action of a chosen menu item and, in the browser, suppresses the page's own context
 * menu.
 */
#include "shell/ContextMenu.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void ContextMenu::choose(size_t index) const {
  if (index < customItems.size() && customItems[index].onSelect) customItems[index].onSelect();
}

void hidePageContextMenu() {
#ifdef __EMSCRIPTEN__
  EM_ASM(document.addEventListener('contextmenu', function(e) { e.preventDefault(); }););
#endif
}
