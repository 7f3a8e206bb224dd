# The GPU back end draws with OpenGL 4.1 core, its functions loaded through libepoxy.
include_guard(GLOBAL)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
target_link_libraries(vexa_host PUBLIC PkgConfig::EPOXY)
