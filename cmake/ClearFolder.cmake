# Empties DIR but for the entries named in KEEP: a finer set is drawn into one
# folder by more than one generator, and each clears only what is its own.
# Run as: cmake -DDIR=<folder> [-DKEEP="a;b"] -P ClearFolder.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
if(NOT DIR)
  message(FATAL_ERROR "ClearFolder: no DIR given")
endif()
file(GLOB entries LIST_DIRECTORIES true "${DIR}/*" "${DIR}/.*")
foreach(entry IN LISTS entries)
  get_filename_component(name "${entry}" NAME)
  if(NOT name IN_LIST KEEP)
    file(REMOVE_RECURSE "${entry}")
  endif()
endforeach()
