# Fails when a file of layer LAYER includes a header of a layer that is not in
# ALLOWED ("|"-separated), or one of the headers in REFUSED (paths under ROOT,
# "|"-separated) that the layer may not use although their layer is allowed.
# JUDGED ("|"-separated) names the folders that are layers; an include of any
# other folder is not judged. By default the game's layers under src/, whose
# platform is open to all; the platform's modules pass their own folders and
# the game's. FILES is the "|"-separated list of files; ROOT is the folder the
# includes start from (src/ or platform/), SHOWN how errors name it. On success
# touches STAMP (if given).
#   cmake -DLAYER=table -DALLOWED="table|shell" -DREFUSED="shell/GameAccess.h"
#         -DFILES="a.cpp|b.h" -DROOT=src -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" refused "${REFUSED}")
string(REPLACE "|" ";" files "${FILES}")
if(NOT JUDGED)
  set(JUDGED "startup|shell|table|ui|game|menu")
endif()
if(NOT SHOWN)
  set(SHOWN src)
endif()

# The layer a header belongs to, from its path under ROOT ("" = not judged).
function(layer_of path out)
  if(path MATCHES "^(${JUDGED})/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(errors "")
foreach(file IN LISTS files)
  if(NOT file)
    continue()
  endif()
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[\"<]([^\">]+)[\">]")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    set(target ${included})
    # A quoted include without a folder, or one relative to the file, resolves
    # next to the file first: judge it by where it lands.
    get_filename_component(dir ${file} DIRECTORY)
    if(EXISTS ${dir}/${target} AND NOT EXISTS ${ROOT}/${target})
      file(RELATIVE_PATH target ${ROOT} ${dir}/${target})
    endif()
    layer_of("${target}" layer)
    file(RELATIVE_PATH rel ${ROOT} ${file})
    if(layer AND NOT layer IN_LIST allowed)
      string(APPEND errors "  ${SHOWN}/${rel}: #include \"${included}\" reaches layer '${layer}'\n")
    elseif(target IN_LIST refused)
      string(APPEND errors "  ${SHOWN}/${rel}: #include \"${included}\" is refused to this layer\n")
    endif()
  endforeach()
endforeach()

if(errors)
  set(also "")
  if(REFUSED)
    set(also ", and not ${REFUSED}")
  endif()
  message(FATAL_ERROR "Layer '${LAYER}' may include only ${ALLOWED}${also} (docs/layout.md):\n${errors}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
