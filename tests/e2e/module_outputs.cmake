# The module's outputs a driving program names, each a FIFO without its reader: the frame-data
# harness's JSON lines and key-word log, the adapter log, the state and picture hash tables, the
# timing series, a RAM dump and its shadow list, a boot shot, the title-entry dump, the texture
# dump's list and pixels; and a capture the module reads that is a FIFO without its writer. None
# is waited on: refused with the host's line, the run ends with the module's line or goes on. A
# FIFO with its reader takes the state hash table. Only the test's time limit ends a run that
# waits, and names the case.
foreach(case IN ITEMS fd fd_pad adapters state_hash picture_hash timing_series ramdump shadow_list boot_shot
    tex_dump_list tex_dump_pixels title_dump capture state_hash_reader)
  add_test(NAME e2e.module_outputs.${case} COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/module_outputs_run.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    $<TARGET_FILE:vexa-module-tests> ${CMAKE_CURRENT_BINARY_DIR}/module_outputs_work ${case})
  set_tests_properties(e2e.module_outputs.${case} PROPERTIES TIMEOUT 180)
endforeach()
