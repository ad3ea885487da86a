/*
 * Cancels the browser's contextmenu event across the whole document; native builds do nothing.
 */
#include "startup/PageContextMenu.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

void hidePageContextMenu() {
#ifdef __EMSCRIPTEN__
  // clang-format off
  EM_ASM(document.addEventListener('contextmenu', function(e) { e.preventDefault(); }););
  // clang-format on
#endif
}
