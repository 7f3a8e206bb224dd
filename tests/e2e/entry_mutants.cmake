# A gameplay pack's replacement archive entries against the game's readers: every entry the road
# into the first fight reads, replaced in turn by seeded mutants of the disc's own entry, and each
# boot ends at its frame limit or in a stop naming the pack (entry_mutants_run.py). Labelled as the
# other seeded mutation runs; the boots run two at a time, as many as CI's machine has cores.
add_test(NAME fuzz.pack_entries COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/entry_mutants_run.py
  $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT} ${CMAKE_CURRENT_BINARY_DIR}/entry_mutants_work --jobs 2)
set_tests_properties(fuzz.pack_entries PROPERTIES LABELS fuzz TIMEOUT 420)
