# The message classes, generated into the build folder and included as "schema/game.pb.h".
file(GLOB protos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/schema/*.proto)
set(generated ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${generated}/schema)
list(TRANSFORM protos REPLACE ".*/(.*)\\.proto" "${generated}/schema/\\1.pb.cc" OUTPUT_VARIABLE sources)
list(TRANSFORM protos REPLACE ".*/(.*)\\.proto" "${generated}/schema/\\1.pb.h" OUTPUT_VARIABLE headers)
list(TRANSFORM protos REPLACE ".*/(.*)\\.proto" "<schema/\\1.pb.h>" OUTPUT_VARIABLE SCHEMA_HEADERS)

add_custom_command(OUTPUT ${sources} ${headers}
                   COMMAND protobuf::protoc --cpp_out=${generated}/schema -I ${PROJECT_SOURCE_DIR}/src/schema ${protos}
                   DEPENDS ${protos} COMMENT "Generating the message classes")
add_library(schema STATIC ${sources})
target_include_directories(schema SYSTEM PUBLIC ${generated})
target_link_libraries(schema PUBLIC protobuf::libprotobuf)
target_compile_options(schema PRIVATE -w)
set_target_properties(schema PROPERTIES UNITY_BUILD OFF)
set(LAYERS_OF_schema schema)
set(LAYER_MAP "list(APPEND FOLDERS schema)\nset(LAYER_AT_schema schema)\n")
