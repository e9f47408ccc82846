find_package(GTest REQUIRED)
include(GoogleTest)
enable_testing()

# One test program for the test sources that match PATTERNS and that no earlier program has taken.
function(add_test_program name layer)
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/tests/ OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(REMOVE_ITEM sources ${TAKEN_TESTS} "")
  set(TAKEN_TESTS ${TAKEN_TESTS} ${sources} PARENT_SCOPE)

  add_program(${name} SOURCES ${sources} LAYER ${layer})
  # Test files reuse short local names, so they are never compiled together.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE test_support)
  target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS} <gmock/gmock.h> <gtest/gtest.h>)
  if(schema IN_LIST LAYERS_OF_${layer})
    target_precompile_headers(${name} PRIVATE ${SCHEMA_HEADERS})
  endif()
  gtest_discover_tests(${name} NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endfunction()

# The driver knows only the engine, so every test program has it. The other fixtures in support/ are header-only, or
# belong to the game's tests.
file(GLOB TAKEN_TESTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/driver/*.cpp)
add_library(test_support OBJECT ${TAKEN_TESTS})
set_target_properties(test_support PROPERTIES UNITY_BUILD OFF)
target_include_directories(test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_support PUBLIC engine GTest::gmock)

add_test_program(engine_tests engine engine/*.cpp)
add_test_program(framework_tests framework
                 framework/kernel/*.cpp framework/services/*.cpp framework/widgets/*.cpp framework/helpers/*.cpp)
add_test_program(standin_tests server standin/server/*.cpp)
add_test_program(game_tests app *.cpp)
