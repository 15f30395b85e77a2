# Debian packages the platform wraps. Each is linked into the engine library only when its
# module has sources, so a layer never pulls in what it does not use.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(OpenSSL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
target_link_libraries(engine PUBLIC PkgConfig::SQLITE3 OpenSSL::Crypto nlohmann_json::nlohmann_json)
