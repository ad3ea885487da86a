# The game's layers under src/: one static library per folder, each allowed to
# include only its own folder and the layers below it:
#
#   startup   src/startup        the editions' entries, Main, Preloader, the logo's hand-over
#   menu      src/menu           the title menu
#   game      src/game           the boards, rules and scoring
#   table ui  src/table src/ui   the play state and shot input; the interface kit
#   shell     src/shell          dictionary, events, sounds, effect layers, widgets, utilities
#
# table and ui do not see each other. The platform layer (platform/) is open to
# all. Every library's sources and headers are checked before it compiles (see
# CheckLayers.cmake): an #include "<folder>/..." of a layer not listed fails
# the build, naming the file and the include. The same files are checked for
# dictionary keys, event names and body statuses written as texts of their own
# (see CheckKeys.cmake): they are named once, in shell/Keys.h and its siblings.

set(VANTREL_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake)
set(VANTREL_KEY_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckKeys.cmake)

# game_layer(<name> FOLDER <dir under src>
#            MAY_INCLUDE <layer>... [MAY_NOT_INCLUDE <header under src>...]
#            DEPS <targets>...)
# MAY_NOT_INCLUDE names headers of an allowed layer that this one must not use.
function(game_layer name)
  cmake_parse_arguments(GL "" "FOLDER" "MAY_INCLUDE;MAY_NOT_INCLUDE;DEPS" ${ARGN})
  set(root ${PROJECT_SOURCE_DIR}/src)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${root}/${GL_FOLDER}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${root}/${GL_FOLDER}/*.h)

  # The include check runs whenever one of the layer's files changes.
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layer_${name}.checked)
  string(REPLACE ";" "|" allowed "${name};${GL_MAY_INCLUDE}")
  string(REPLACE ";" "|" refused "${GL_MAY_NOT_INCLUDE}")
  string(REPLACE ";" "|" files "${srcs};${headers}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} "-DALLOWED=${allowed}" "-DREFUSED=${refused}" "-DFILES=${files}"
            -DROOT=${root} -DSTAMP=${stamp} -P ${VANTREL_LAYER_CHECK}
    DEPENDS ${srcs} ${headers} ${VANTREL_LAYER_CHECK}
    COMMENT "Checking the includes of layer ${name}" VERBATIM)
  add_custom_target(src_${name}_layercheck DEPENDS ${stamp})

  set(keystamp ${CMAKE_CURRENT_BINARY_DIR}/keys_${name}.checked)
  add_custom_command(OUTPUT ${keystamp}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${files}" -DROOT=${root} -DSTAMP=${keystamp} -P ${VANTREL_KEY_CHECK}
    DEPENDS ${srcs} ${headers} ${root}/shell/Keys.h ${VANTREL_KEY_CHECK}
    COMMENT "Checking the dictionary keys and event names of layer ${name}" VERBATIM)
  add_custom_target(src_${name}_keycheck DEPENDS ${keystamp})

  if(srcs)
    add_library(src_${name} STATIC ${srcs} ${headers})
    target_include_directories(src_${name} PUBLIC ${root})
    target_link_libraries(src_${name} PUBLIC ${GL_DEPS})
  else()
    add_library(src_${name} INTERFACE ${headers})
    target_include_directories(src_${name} INTERFACE ${root})
    target_link_libraries(src_${name} INTERFACE ${GL_DEPS})
  endif()
  add_dependencies(src_${name} src_${name}_layercheck src_${name}_keycheck)
endfunction()
