# Not the JSON library: the templates that it leaves pending would be compiled again in every file.
set(PRECOMPILED_HEADERS <algorithm> <array> <charconv> <chrono> <cmath> <deque> <filesystem> <functional> <map> <memory>
    <optional> <ranges> <set> <span> <string> <unordered_map> <variant> <vector> <boost/describe.hpp> <boost/mp11.hpp>
    <glm/common.hpp> <glm/geometric.hpp> <glm/trigonometric.hpp> <glm/vec2.hpp>)

# One layer of the program: the sources under FOLDERS that no lower layer has taken.
function(add_layer name)
  cmake_parse_arguments(LAYER "" "" "FOLDERS;USES" ${ARGN})
  list(TRANSFORM LAYER_FOLDERS REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/src/\\1/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  list(REMOVE_ITEM sources ${TAKEN_SOURCES} "")
  set(TAKEN_SOURCES ${TAKEN_SOURCES} ${sources} PARENT_SCOPE)

  if(NOT sources)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    set(sources ${PROJECT_BINARY_DIR}/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${LAYER_USES})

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

  target_precompile_headers(${name} PRIVATE ${PRECOMPILED_HEADERS})
  if(schema IN_LIST layers)
    target_precompile_headers(${name} PRIVATE ${SCHEMA_HEADERS})
  endif()
endfunction()

function(add_program name)
  cmake_parse_arguments(PROGRAM "" "LAYER" "SOURCES" ${ARGN})
  list(GET PROGRAM_SOURCES 0 first)
  cmake_path(ABSOLUTE_PATH first)
  if(NOT EXISTS ${first})
    return()
  endif()
  add_executable(${name} ${PROGRAM_SOURCES})
  # Classes enrol themselves by name, so a program takes every object of its layers, referred to or not.
  target_link_libraries(${name} PRIVATE ${LAYERS_OF_${PROGRAM_LAYER}})
  target_compile_definitions(${name} PRIVATE THREEFOLD_VERSION="${PROJECT_VERSION}")
  if(TARGET content)
    add_dependencies(${name} content)
  endif()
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
