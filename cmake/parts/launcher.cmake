# vexa-launcher: a headless core (commands and operations) and its GTK/WebKit window shell.
pkg_check_modules(BROTLI REQUIRED IMPORTED_TARGET libbrotlienc libbrotlidec)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(nlohmann_json 3 REQUIRED)

# The page, packed at build time: Brotli bytes and the hash source of its inline script.
add_executable(pack_page ${CMAKE_SOURCE_DIR}/tools/pack_page.cpp)
target_include_directories(pack_page PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(pack_page PRIVATE PkgConfig::BROTLI)
set(VEXA_LAUNCHER_PAGE ${CMAKE_SOURCE_DIR}/launcher/page/ui/index.html)
set(VEXA_LAUNCHER_PAGE_CPP ${CMAKE_BINARY_DIR}/launcher/page_assets.cpp)
add_custom_command(OUTPUT ${VEXA_LAUNCHER_PAGE_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/launcher
  COMMAND pack_page ${VEXA_LAUNCHER_PAGE} /index.html ${VEXA_LAUNCHER_PAGE_CPP}
  DEPENDS pack_page ${VEXA_LAUNCHER_PAGE} COMMENT "packing the launcher page" VERBATIM)

file(GLOB VEXA_LAUNCHER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/launcher/*.cpp)
list(REMOVE_ITEM VEXA_LAUNCHER_SOURCES ${CMAKE_SOURCE_DIR}/launcher/main.cpp ${CMAKE_SOURCE_DIR}/launcher/shell_gtk.cpp)
# The game's own reader of rule modules, each source alone: their helpers share names.
list(APPEND VEXA_LAUNCHER_SOURCES ${VEXA_RULE_READER_SOURCES})
set_source_files_properties(${VEXA_RULE_READER_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
set_source_files_properties(${CMAKE_SOURCE_DIR}/launcher/rule_module_host.cpp PROPERTIES
  COMPILE_DEFINITIONS "${VEXA_GAME_MEMORY_DEFINES}")
add_library(vexa_launcher_core STATIC ${VEXA_LAUNCHER_SOURCES} ${VEXA_LAUNCHER_PAGE_CPP})
target_include_directories(vexa_launcher_core PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(vexa_launcher_core PRIVATE -Wall -Wextra)
# In batches: each source alone spent most of its time on the same JSON templates.
set_target_properties(vexa_launcher_core PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 7)
target_link_libraries(vexa_launcher_core PUBLIC vexa_disc_reader vexa_pack_check nlohmann_json::nlohmann_json PkgConfig::BROTLI
  PkgConfig::LIBZIP Threads::Threads)
# The expected digest of the executable comes from generated/disc_digests.h (through vexa_disc_reader).

add_executable(vexa-launcher ${CMAKE_SOURCE_DIR}/launcher/main.cpp ${CMAKE_SOURCE_DIR}/launcher/shell_gtk.cpp)
target_compile_options(vexa-launcher PRIVATE -Wall -Wextra)
target_link_libraries(vexa-launcher PRIVATE vexa_launcher_core PkgConfig::WEBKIT)

# Benchmark: the disc check of an image with a 4 MiB executable against sha256sum of those bytes.
add_executable(bench-check-disc ${CMAKE_SOURCE_DIR}/tools/bench_check_disc.cpp)
target_link_libraries(bench-check-disc PRIVATE vexa_launcher_core)

# Benchmark: unpacking a 200 MiB plugin zip of 2,000 files against unzip -q of the same archive.
add_executable(bench-plugin-import ${CMAKE_SOURCE_DIR}/tools/bench_plugin_import.cpp)
target_link_libraries(bench-plugin-import PRIVATE vexa_launcher_core)

# Benchmark: start to first paint of vexa-launcher against the least WebKitGTK window, measured in
# one run by tools/bench_launcher_start.py. Building the floor builds the launcher too.
add_executable(launcher-start-floor ${CMAKE_SOURCE_DIR}/tools/launcher_start_floor.c)
target_link_libraries(launcher-start-floor PRIVATE PkgConfig::WEBKIT)
add_dependencies(launcher-start-floor vexa-launcher)
