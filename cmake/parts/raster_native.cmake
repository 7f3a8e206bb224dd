# The CPU path's native pixel loops: SSE4.1 (x86-64-v2, as the translated module) for one-instruction
# floors and byte widening, and no contraction, so every float operation rounds as the module's does.
# The loops of each texel class are compiled in a file of their own (raster_native_*.cpp).
file(GLOB vexa_raster_native_sources ${CMAKE_SOURCE_DIR}/host/video/raster_native*.cpp)
set_source_files_properties(${vexa_raster_native_sources} PROPERTIES COMPILE_OPTIONS "-O3;-march=x86-64-v2;-ffp-contract=off")
