# One static library per platform module: every .cpp under platform/<name>/.
# Headers are included as "<name>/File.h" from the platform/ folder. A module
# may include only its own folder and the modules it links (its platform_
# DEPS), and nothing of the game: before it compiles, CheckLayers.cmake reads
# its includes and fails, naming the file and the include, on any other.
function(platform_module name)
  cmake_parse_arguments(PM "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  set(allowed ${name})
  foreach(dep IN LISTS PM_DEPS)
    if(dep MATCHES "^platform_(.+)$")
      list(APPEND allowed ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(judged startup shell table ui game menu)
  file(GLOB folders LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
      list(APPEND judged ${folder})
    endif()
  endforeach()
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/module_${name}.checked)
  string(REPLACE ";" "|" allowed "${allowed}")
  string(REPLACE ";" "|" judged "${judged}")
  string(REPLACE ";" "|" files "${srcs};${headers}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} "-DALLOWED=${allowed}" "-DJUDGED=${judged}" "-DFILES=${files}"
            -DROOT=${CMAKE_CURRENT_SOURCE_DIR} -DSHOWN=platform -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    DEPENDS ${srcs} ${headers} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking the includes of platform module ${name}" VERBATIM)
  add_custom_target(platform_${name}_layercheck DEPENDS ${stamp})
  if(srcs)
    add_library(platform_${name} STATIC ${srcs})
    target_include_directories(platform_${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(platform_${name} PUBLIC ${PM_DEPS})
  else()
    add_library(platform_${name} INTERFACE)
    target_include_directories(platform_${name} INTERFACE ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(platform_${name} INTERFACE ${PM_DEPS})
  endif()
  add_dependencies(platform_${name} platform_${name}_layercheck)
endfunction()

# A GoogleTest executable from every .cpp in a folder, registered with CTest.
function(unit_test_folder name folder)
  cmake_parse_arguments(UT "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${UT_DEPS} GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(test_${name} PRIVATE
    VANTREL_ASSET_DIR="${VANTREL_ASSET_DIR}"
    VANTREL_FINER_ASSET_DIR="${VANTREL_FINER_ASSET_DIR}"
    VANTREL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Parametrised cases are named by their suite's name generator alone, not
  # by GoogleTest's print of the parameter (raw bytes, pointers among them).
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
