# The same dep_* targets as natively, for the browser build: static libraries
# that tools/build-wasm-deps.sh compiled from Debian's sources into a prefix.
# Nothing from the host's /usr/include reaches em++; the header-only libraries
# are symlinked into the prefix's include directory.
set(VANTREL_WASM_DEPS "${PROJECT_SOURCE_DIR}/build/wasm-deps/prefix" CACHE PATH
  "Prefix made by tools/build-wasm-deps.sh")
set(_wd "${VANTREL_WASM_DEPS}")
foreach(lib SDL2 SDL2_mixer SDL2_ttf freetype box2d)
  if(NOT EXISTS "${_wd}/lib/lib${lib}.a")
    message(FATAL_ERROR "${_wd}/lib/lib${lib}.a missing: run tools/build-wasm-deps.sh")
  endif()
endforeach()

function(wasm_static_lib name file)
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${_wd}/lib/${file}")
endfunction()
wasm_static_lib(wasm_sdl2 libSDL2.a)
wasm_static_lib(wasm_mixer libSDL2_mixer.a)
wasm_static_lib(wasm_ttf libSDL2_ttf.a)
wasm_static_lib(wasm_freetype libfreetype.a)
wasm_static_lib(wasm_box2d libbox2d.a)

add_library(dep_sdl INTERFACE)
target_include_directories(dep_sdl INTERFACE "${_wd}/include/SDL2" "${_wd}/include")
target_link_libraries(dep_sdl INTERFACE wasm_sdl2)
add_library(dep_mixer INTERFACE)
target_link_libraries(dep_mixer INTERFACE wasm_mixer dep_sdl)
add_library(dep_ttf INTERFACE)
target_link_libraries(dep_ttf INTERFACE wasm_ttf wasm_freetype dep_sdl)
# WebGL2 through emscripten's own GLES3 headers (GLES3/gl3.h); no loader.
add_library(dep_gl INTERFACE)
target_link_options(dep_gl INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(dep_box2d INTERFACE)
target_include_directories(dep_box2d INTERFACE "${_wd}/include")
target_link_libraries(dep_box2d INTERFACE wasm_box2d)
add_library(dep_json INTERFACE)
target_include_directories(dep_json INTERFACE "${_wd}/include")
# Header-only: tweeny's easing curves and stb's image codecs.
add_library(dep_headers INTERFACE)
target_include_directories(dep_headers INTERFACE "${_wd}/include" "${_wd}/include/stb")
