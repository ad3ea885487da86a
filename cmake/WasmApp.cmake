# Link settings of a browser edition: WebGL2, a growing heap, the web
# environment only, the edition's assets packaged as /lib, and a .js output
# (Debian's emcc crashes minifying an .html at -O2) with our own page copied
# beside it, all in <build>/web. The .js, .wasm and .data get precompressed
# copies (.br, .gz) for tools/serve.
#   vantrel_wasm_app(<target> PAGE <page.html> [ASSETS <dir>] [EXCLUDE <pattern>...])
# EXCLUDE: fnmatch patterns of asset paths left out of the package (folders
# too). Files the pages share (the icon) go through vantrel_site_file.
find_program(VANTREL_BROTLI brotli)
find_program(VANTREL_GZIP gzip)
if(NOT VANTREL_BROTLI OR NOT VANTREL_GZIP)
  message(WARNING "brotli or gzip missing (tools/setup.sh --web installs them): "
                  "the browser files are served uncompressed")
endif()

# Copies one file into <build>/web (with its compressed copies), as a target
# of its own so that editing it needs no relink.
function(vantrel_site_file file)
  get_filename_component(name ${file} NAME)
  set(out ${CMAKE_BINARY_DIR}/web/${name})
  set(commands COMMAND ${CMAKE_COMMAND} -E copy ${file} ${out})
  if(VANTREL_BROTLI AND VANTREL_GZIP)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -DFILES=${out} -DBROTLI=${VANTREL_BROTLI}
         -DGZIP=${VANTREL_GZIP} -P ${PROJECT_SOURCE_DIR}/cmake/Precompress.cmake)
  endif()
  add_custom_command(OUTPUT ${out} DEPENDS ${file} ${commands} VERBATIM)
  string(MAKE_C_IDENTIFIER ${name} id)
  add_custom_target(site_${id} ALL DEPENDS ${out})
endfunction()

function(vantrel_wasm_app target)
  cmake_parse_arguments(WA "" "PAGE;ASSETS" "EXCLUDE" ${ARGN})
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
  set(outputs ${site}/${target}.js ${site}/${target}.wasm)
  if(WA_ASSETS)
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${WA_ASSETS}@/lib")
    foreach(pattern IN LISTS WA_EXCLUDE)
      target_link_options(${target} PRIVATE "SHELL:--exclude-file ${pattern}")
    endforeach()
    # Repackage when an asset changes, not only when the code does.
    file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${WA_ASSETS}/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${assets})
    list(APPEND outputs ${site}/${target}.data)
  endif()
  # <target>.files.json: the sizes the page's progress bar adds up.
  if(VANTREL_BROTLI AND VANTREL_GZIP)
    set(tools -DBROTLI=${VANTREL_BROTLI} -DGZIP=${VANTREL_GZIP})
  else()
    set(tools "")  # sizes only
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} "-DFILES=${outputs}" ${tools} -DMANIFEST=${site}/${target}.files.json
            -P ${PROJECT_SOURCE_DIR}/cmake/Precompress.cmake
    VERBATIM)
  if(WA_PAGE)
    vantrel_site_file(${WA_PAGE})
  endif()
endfunction()

# The finer picture sets (cmake/FinerArt.cmake, FinerMovie.cmake) as packages of an edition's own,
# one a scale: a page fetches only the one that fits the scale it shows its
# canvas at (web/loader.js), and a page shown at design size fetches none.
# <target>-finer.files.json gives their sizes to the progress bar. The
# pictures are PNG already: only the packages' scripts get compressed copies.
#   vantrel_finer_packages(<target> [EXCLUDE <file name>...])
function(vantrel_finer_packages target)
  cmake_parse_arguments(FP "" "" "EXCLUDE" ${ARGN})
  if(NOT VANTREL_FINER_STAMPS)
    return()
  endif()
  set(site ${CMAKE_BINARY_DIR}/web)
  set(excludes "")
  foreach(name IN LISTS FP_EXCLUDE)
    list(APPEND excludes --exclude "*/${name}")
  endforeach()
  set(outputs "")
  set(scripts "")
  foreach(scale IN LISTS VANTREL_FINER_SCALES)
    set(name ${target}-finer-${scale}x)
    set(stamps ${VANTREL_FINER_STAMPS})  # every generator's part of this set
    list(FILTER stamps INCLUDE REGEX "/${scale}x/")
    # Run in the site folder: the package's script asks for its data by the name given here.
    add_custom_command(OUTPUT ${site}/${name}.data ${site}/${name}.js
      COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
      COMMAND ${VANTREL_ART_PYTHON} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${name}.data
              --preload ${VANTREL_FINER_ASSET_DIR}/${scale}x@/finer/${scale}x ${excludes} --js-output=${name}.js
      DEPENDS ${stamps}
      WORKING_DIRECTORY ${site}
      COMMENT "Packaging the ${scale}x pictures of ${target}"
      VERBATIM)
    list(APPEND outputs ${site}/${name}.js ${site}/${name}.data)
    list(APPEND scripts ${site}/${name}.js)
  endforeach()
  set(manifest ${site}/${target}-finer.files.json)
  set(compress "")  # without the tools the second step does nothing
  if(VANTREL_BROTLI AND VANTREL_GZIP)
    set(compress -DBROTLI=${VANTREL_BROTLI} -DGZIP=${VANTREL_GZIP})
  endif()
  add_custom_command(OUTPUT ${manifest}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${outputs}" -DMANIFEST=${manifest} -P ${PROJECT_SOURCE_DIR}/cmake/Precompress.cmake
    COMMAND ${CMAKE_COMMAND} "-DFILES=${scripts}" ${compress} -P ${PROJECT_SOURCE_DIR}/cmake/Precompress.cmake
    DEPENDS ${outputs}
    VERBATIM)
  add_custom_target(${target}_finer_packages ALL DEPENDS ${manifest})
endfunction()
