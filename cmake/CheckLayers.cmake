# Fails when a file of layer LAYER includes a game header of a layer that is
# not in ALLOWED ("|"-separated). FILES is the "|"-separated list of files;
# ROOT is src/. On success touches STAMP (if given).
#   cmake -DLAYER=table -DALLOWED="table|shell" -DFILES="a.cpp|b.h" -DROOT=src -P CheckLayers.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" allowed "${ALLOWED}")
string(REPLACE "|" ";" files "${FILES}")

# The layer a header belongs to, from its path under src/ ("" = not ours).
function(layer_of path out)
  if(path MATCHES "^shell/startup/")
    set(${out} startup PARENT_SCOPE)
  elseif(path MATCHES "^(shell|table|ui|game|menu)/")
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
    if(layer AND NOT layer IN_LIST allowed)
      file(RELATIVE_PATH rel ${ROOT} ${file})
      string(APPEND errors "  src/${rel}: #include \"${included}\" reaches layer '${layer}'\n")
    endif()
  endforeach()
endforeach()

if(errors)
  message(FATAL_ERROR "Layer '${LAYER}' may include only ${ALLOWED} (docs/layout.md):\n${errors}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
