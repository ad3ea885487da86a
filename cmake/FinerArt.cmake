# The pictures drawn 2x and 4x finer than lib/'s, for screens that show the
# game larger. They follow from tools/art and are many times the size of the
# design-size set, so the build draws them into ${VANTREL_FINER_ASSET_DIR}/<n>x
# instead of the repository keeping them. They need Debian's python3 with
# cairo, numpy and Pillow (tools/setup.sh); without them the game draws the
# design-size pictures at every scale.
set(VANTREL_FINER_SCALES 2 4)
set(VANTREL_FINER_STAMPS "")
# The sets' folders drawn by cmake/FinerMovie.cmake: clearing a set spares them.
set(VANTREL_FINER_OTHER_FOLDERS menuSplash)

find_program(VANTREL_ART_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(VANTREL_ART_PYTHON)
  execute_process(COMMAND ${VANTREL_ART_PYTHON} -c "import cairo, numpy, PIL"
                  RESULT_VARIABLE _art_modules OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT VANTREL_ART_PYTHON OR NOT _art_modules EQUAL 0)
  message(WARNING "/usr/bin/python3 with cairo, numpy and PIL missing (tools/setup.sh installs them): "
                  "no 2x and 4x pictures, the game draws the design-size ones on larger screens")
  return()
endif()

file(GLOB _art_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/art/*.py)
foreach(scale IN LISTS VANTREL_FINER_SCALES)
  set(out ${VANTREL_FINER_ASSET_DIR}/${scale}x)
  set(stamp ${out}/.made)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DDIR=${out} "-DKEEP=${VANTREL_FINER_OTHER_FOLDERS}"
            -P ${PROJECT_SOURCE_DIR}/cmake/ClearFolder.cmake
    COMMAND ${VANTREL_ART_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/art/generate.py --scale ${scale} --out ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${_art_sources}
    COMMENT "Drawing the ${scale}x pictures"
    VERBATIM)
  list(APPEND VANTREL_FINER_STAMPS ${stamp})
endforeach()
add_custom_target(finer_art ALL DEPENDS ${VANTREL_FINER_STAMPS})
