// stb_vorbis is compiled here, natively. The browser build links the copy
// built into its SDL_mixer (the same release), so only the declarations are
// taken there and the two never clash.
#ifndef __EMSCRIPTEN__
#include <stb_vorbis.h>
#endif
