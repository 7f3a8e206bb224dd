# The software path's scale: SSE4.2 (x86-64-v2, as the translated module) as its baseline, with
# its AVX2 kernels compiled for AVX2 inside the file and chosen at run time.
set_source_files_properties(${CMAKE_SOURCE_DIR}/host/video/frame_scale.cpp PROPERTIES COMPILE_OPTIONS "-O3;-march=x86-64-v2")
