# The HAL shader program: checked by glslangValidator (both stages and the rounding probe) and
# embedded in the host as text, host/video/hal_shader_glsl.h in the build folder.
include_guard(GLOBAL)
find_program(VEXA_GLSLANG glslangValidator REQUIRED)
set(VEXA_HAL_SHADER_DIR ${CMAKE_BINARY_DIR}/generated/host/video)
set(VEXA_HAL_SHADER_SOURCES ${CMAKE_SOURCE_DIR}/host/video/hal_shader.vert ${CMAKE_SOURCE_DIR}/host/video/hal_shader.frag)
add_custom_command(OUTPUT ${VEXA_HAL_SHADER_DIR}/hal_shader_glsl.h
  COMMAND ${CMAKE_COMMAND} -DGLSLANG=${VEXA_GLSLANG} -DVERT=${CMAKE_SOURCE_DIR}/host/video/hal_shader.vert
    -DFRAG=${CMAKE_SOURCE_DIR}/host/video/hal_shader.frag -DOUT=${VEXA_HAL_SHADER_DIR}/hal_shader_glsl.h
    -P ${CMAKE_SOURCE_DIR}/cmake/hal_shader_embed.cmake
  DEPENDS ${VEXA_HAL_SHADER_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/hal_shader_embed.cmake
  COMMENT "Checking and embedding the HAL shader")
add_custom_target(vexa_hal_shader DEPENDS ${VEXA_HAL_SHADER_DIR}/hal_shader_glsl.h)
add_dependencies(vexa_host vexa_hal_shader)
target_include_directories(vexa_host PUBLIC ${CMAKE_BINARY_DIR}/generated)
# The toward-zero arithmetic of the batch code must neither fuse nor fold across rounding modes.
set_source_files_properties(${CMAKE_SOURCE_DIR}/host/video/gpu_batch_exact.cpp PROPERTIES
  COMPILE_OPTIONS "-ffp-contract=off;-frounding-math")
