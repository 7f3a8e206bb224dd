# The CPU script fixtures of tools/make_synth_cpu.py, written at build time and read by a scenario
# of the module tests.
if(VEXA_TESTS)
  set(VEXA_CPU_CASES ${CMAKE_BINARY_DIR}/fixtures/cpu)
  add_custom_command(OUTPUT ${VEXA_CPU_CASES}/stance.cpu
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_synth_cpu.py --cases ${VEXA_CPU_CASES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_synth_cpu.py
    VERBATIM)
  add_custom_target(cpu_cases ALL DEPENDS ${VEXA_CPU_CASES}/stance.cpu)
endif()
