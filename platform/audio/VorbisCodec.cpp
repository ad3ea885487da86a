// stb_vorbis is compiled here, natively. The browser build links the copy
// built into its SDL_mixer (the same release, reading through SDL streams),
// so the two never clash.
#ifndef __EMSCRIPTEN__
#include <stb_vorbis.h>
#endif
