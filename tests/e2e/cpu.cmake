# The CPU script reader over the script fixtures of tools/make_synth_cpu.py.
if(VEXA_CPU_CASES)
  vexa_e2e_test(cpu.script_cases --clean-env --stdout "^cpu script cases ok$" --no-stdout "failed"
    -- $<TARGET_FILE:vexa-module-tests> cpu_script_cases ${VEXA_CPU_CASES})
endif()

# Every character's CPU file of the synthetic disc read for a CPU player 2.
add_test(NAME e2e.cpu.synthetic_scripts_read
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/cpu_synth.py
    --program $<TARGET_FILE:vexa-module-tests> --map ${VEXA_DATA_SYMBOLS_MAP} --work ${CMAKE_BINARY_DIR}/e2e-cpu-synth)
set_tests_properties(e2e.cpu.synthetic_scripts_read PROPERTIES TIMEOUT 180)
