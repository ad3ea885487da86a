#pragma once
// Keeps the page's own context menu from appearing over the game (browser
// only; natively there is none). The game's own menu is the runtime's.
void hidePageContextMenu();
