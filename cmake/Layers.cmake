# Not the JSON library: the templates that it leaves pending would be compiled again in every file.
set(PRECOMPILED_HEADERS <algorithm> <array> <charconv> <chrono> <cmath> <deque> <filesystem> <functional> <map> <memory>
    <optional> <ranges> <set> <span> <string> <unordered_map> <variant> <vector> <boost/describe.hpp> <boost/mp11.hpp>
    <glm/common.hpp> <glm/geometric.hpp> <glm/trigonometric.hpp> <glm/vec2.hpp>)

# Where the preset asks for a unity build, neighbouring files of a folder are compiled a few at a time. That shares the
# cost of their headers, and a change to one file still rebuilds little. A file that includes Beast is slow enough alone.
function(group_by_folder target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} beast REGEX "^#include <boost/(beast|asio)" LIMIT_COUNT 1)
    if(NOT beast)
      cmake_path(GET source PARENT_PATH folder)
      cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
      string(MAKE_C_IDENTIFIER ${folder} folder)
      math(EXPR group "(${seen_${folder}} + 0) / 6")
      math(EXPR seen_${folder} "${seen_${folder}} + 1")
      set_source_files_properties(${source} PROPERTIES UNITY_GROUP ${folder}_${group})
    endif()
  endforeach()
endfunction()

# One layer of the program: the sources under FOLDERS that no lower layer has taken.
function(add_layer name)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;USES" ${ARGN})
  list(TRANSFORM LAYER_FOLDERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/src/\\1/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(REMOVE_ITEM sources ${TAKEN_SOURCES} "")
  set(TAKEN_SOURCES ${TAKEN_SOURCES} ${sources} PARENT_SCOPE)

  set(layers ${name})
  foreach(lower IN LISTS LAYER_USES)
    list(APPEND layers ${LAYERS_OF_${lower}})
  endforeach()
  list(REMOVE_DUPLICATES layers)
  set(LAYERS_OF_${name} ${layers} PARENT_SCOPE)

  string(APPEND LAYER_MAP "set(LAYERS_OF_${name} ${layers})\n")
  foreach(folder IN LISTS LAYER_FOLDERS)
    string(APPEND LAYER_MAP "list(APPEND FOLDERS ${folder})\nset(LAYER_AT_${folder} ${name})\n")
  endforeach()
  set(LAYER_MAP "${LAYER_MAP}" PARENT_SCOPE)

  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${LAYER_USES})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  group_by_folder(${name} ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${LAYER_USES})
  target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS})
  if(schema IN_LIST layers)
    target_precompile_headers(${name} PRIVATE ${SCHEMA_HEADERS})
  endif()
endfunction()

function(add_program name)
  cmake_parse_arguments(PROGRAM "" "LAYER" "SOURCES" ${ARGN})
  add_executable(${name} ${PROGRAM_SOURCES})
  # Classes enrol themselves by name, so a program takes every object of its layers, referred to or not.
  target_link_libraries(${name} PRIVATE ${LAYERS_OF_${PROGRAM_LAYER}})
  target_compile_definitions(${name} PRIVATE THREEFOLD_VERSION="${PROJECT_VERSION}")
  add_dependencies(${name} content)
endfunction()

# All layers share one include path, so the compiler cannot tell an include that points upward. This can.
function(check_layers_of program)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/layers.cmake CONTENT "${LAYER_MAP}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp)
  add_custom_command(OUTPUT layers.checked DEPENDS ${files} COMMENT "Checking the layers' includes"
                     COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR}/src -DLAYERS=layers.cmake
                             -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
                     COMMAND ${CMAKE_COMMAND} -E touch layers.checked)
  add_custom_target(layer_check DEPENDS layers.checked)
  add_dependencies(${program} layer_check)
endfunction()
