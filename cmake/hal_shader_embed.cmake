# Run by hal_shader.cmake: validates the two stages and the probe form, then writes them as
# string literals.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(READ ${VERT} vert)
file(READ ${FRAG} frag)
string(REPLACE "#version 410 core\n" "#version 410 core\n#define HAL_PROBE\n" probe "${frag}")
set(probe_file ${dir}/hal_shader_probe.frag)
file(WRITE ${probe_file} "${probe}")
foreach(f ${VERT} ${FRAG} ${probe_file})
  execute_process(COMMAND ${GLSLANG} ${f} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "glslangValidator refused ${f}:\n${out}")
  endif()
endforeach()
file(WRITE ${OUT}.tmp "// Made by cmake/hal_shader_embed.cmake from host/video/hal_shader.*\n#pragma once\n"
  "inline constexpr char port_hal_vs_glsl[] = R\"glsl(${vert})glsl\";\n"
  "inline constexpr char port_hal_fs_glsl[] = R\"glsl(${frag})glsl\";\n")
file(RENAME ${OUT}.tmp ${OUT})
