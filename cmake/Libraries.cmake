find_package(Boost 1.81 REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Protobuf REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(ENGINE_LIBRARIES REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer libcurl sqlite3 pugixml
                  libplist-2.0 openssl libsecret-1 spdlog imgui stb)

# What any of our code may include.
add_library(common_libraries INTERFACE)
target_link_libraries(common_libraries INTERFACE Boost::boost fmt::fmt nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(common_libraries INTERFACE GLM_FORCE_CTOR_INIT)

# What only the engine's .cpp files include.
add_library(engine_libraries INTERFACE)
target_link_libraries(engine_libraries INTERFACE PkgConfig::ENGINE_LIBRARIES)
