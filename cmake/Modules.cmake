# One static library per platform module: every .cpp under platform/<name>/.
# Headers are included as "<name>/File.h" from the platform/ folder.
function(platform_module name)
  cmake_parse_arguments(PM "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(srcs)
    add_library(platform_${name} STATIC ${srcs})
    target_include_directories(platform_${name} PUBLIC ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(platform_${name} PUBLIC ${PM_DEPS})
  else()
    add_library(platform_${name} INTERFACE)
    target_include_directories(platform_${name} INTERFACE ${PROJECT_SOURCE_DIR}/platform)
    target_link_libraries(platform_${name} INTERFACE ${PM_DEPS})
  endif()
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
    VANTREL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Parametrised cases are named by their suite's name generator alone, not
  # by GoogleTest's print of the parameter (raw bytes, pointers among them).
  gtest_discover_tests(test_${name}
    PROPERTIES ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen"
    DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()
