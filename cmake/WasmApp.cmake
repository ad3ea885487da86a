# Link settings of a browser edition: WebGL2, a growing heap, the web
# environment only, lib/ packaged as /lib, and a .js output (Debian's emcc
# crashes minifying an .html at -O2) with our own page copied beside it, all
# in <build>/web.
#   vantrel_wasm_app(<target> PAGE <page.html> [ASSETS <dir>])
function(vantrel_wasm_app target)
  cmake_parse_arguments(WA "" "PAGE;ASSETS" "" ${ARGN})
  # Everything a browser needs in one folder to serve: <build>/web.
  set(site ${CMAKE_BINARY_DIR}/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web)
  # SDL's audio needs these two library functions (else "autoResumeAudioContext
  # is not defined"). Set as a raw flag: target_link_options escapes '$' twice.
  set_property(TARGET ${target} APPEND_STRING PROPERTY LINK_FLAGS
    " '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]'")
  if(WA_ASSETS)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${WA_ASSETS}@/lib")
    # Repackage when an asset changes, not only when the code does.
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${WA_ASSETS}/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
  endif()
  if(WA_PAGE)
    # Copied on its own so that editing the page needs no relink.
    get_filename_component(page_name ${WA_PAGE} NAME)
    set(out ${site}/${page_name})
    add_custom_command(OUTPUT ${out} DEPENDS ${WA_PAGE}
      COMMAND ${CMAKE_COMMAND} -E copy ${WA_PAGE} ${out} VERBATIM)
    add_custom_target(${target}_page ALL DEPENDS ${out})
    add_dependencies(${target} ${target}_page)
  endif()
endfunction()
