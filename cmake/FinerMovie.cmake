# The menu movie's pictures drawn 2x and 4x finer, into the finer sets'
# menuSplash/ folders (cmake/FinerArt.cmake draws the rest of each set and
# spares that folder; this command touches nothing else). Like the rest of the
# sets they follow from the code and are not committed.
if(NOT VANTREL_FINER_STAMPS)
  return()  # FinerArt.cmake found no python3 with cairo
endif()

file(GLOB _movie_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/movie/*.py)
# The movie draws with tools/art's helpers and measures its texts in lib/'s font.
list(APPEND _movie_sources ${PROJECT_SOURCE_DIR}/tools/art/common.py ${PROJECT_SOURCE_DIR}/lib/fonts/sans.ttf)
set(_movie_stamps "")
foreach(scale IN LISTS VANTREL_FINER_SCALES)
  set(out ${VANTREL_FINER_ASSET_DIR}/${scale}x)
  set(stamp ${out}/menuSplash/.made)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${VANTREL_ART_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/movie/make_movie.py --scale ${scale} --out ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${_movie_sources}
    COMMENT "Drawing the menu movie's ${scale}x pictures"
    VERBATIM)
  list(APPEND _movie_stamps ${stamp})
endforeach()
list(APPEND VANTREL_FINER_STAMPS ${_movie_stamps})
add_custom_target(finer_movie ALL DEPENDS ${_movie_stamps})
