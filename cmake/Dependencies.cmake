# Debian packages the platform wraps. Each is linked into the engine library only when its
# module has sources, so a layer never pulls in what it does not use.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(engine PUBLIC PkgConfig::SQLITE3 OpenSSL::Crypto nlohmann_json::nlohmann_json)

# Sprite rasterising (emoji through SDL2_ttf, image files through SDL2_image), the window and
# its drawing (SDL2), and sound (SDL2_mixer).
pkg_check_modules(SDL2_MEDIA REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image SDL2_mixer)
target_link_libraries(engine PUBLIC PkgConfig::SDL2_MEDIA)

find_library(BOX2D_LIB box2d REQUIRED)
target_link_libraries(engine PUBLIC ${BOX2D_LIB})

# The HTTP client of the platform's SDKs (engine/sdk): one GET with a time-out, on a worker.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
target_link_libraries(engine PUBLIC PkgConfig::CURL)
