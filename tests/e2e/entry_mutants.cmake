# A gameplay pack's replacement archive entries against the game's readers: every entry the road
# into the first fight reads, replaced in turn by seeded mutants of the disc's own entry, and each
# boot ends at its frame limit or in a stop naming the pack (entry_mutants_run.py). Labelled as the
# other seeded mutation runs. The entries the road reads are found once (fuzz.pack_entries.roads);
# the runs are then shared out over eight tests of one boot at a time, every eighth run each, so
# that each test holds an eighth of the work and the parts run side by side as the cores allow.
set(VEXA_ENTRY_MUTANTS ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/entry_mutants_run.py
  $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT})
set(VEXA_ENTRY_MUTANTS_WORK ${CMAKE_CURRENT_BINARY_DIR}/entry_mutants_work)
add_test(NAME fuzz.pack_entries.roads COMMAND ${VEXA_ENTRY_MUTANTS} ${VEXA_ENTRY_MUTANTS_WORK}/roads --roads-only)
set_tests_properties(fuzz.pack_entries.roads PROPERTIES LABELS fuzz TIMEOUT 300 FIXTURES_SETUP pack_entry_roads)
set(parts 8)
foreach(part RANGE 1 ${parts})
  add_test(NAME fuzz.pack_entries.part_${part} COMMAND ${VEXA_ENTRY_MUTANTS} ${VEXA_ENTRY_MUTANTS_WORK}/part_${part}
    --roads ${VEXA_ENTRY_MUTANTS_WORK}/roads/roads.json --part ${part}/${parts} --jobs 1)
  set_tests_properties(fuzz.pack_entries.part_${part} PROPERTIES LABELS fuzz TIMEOUT 900
    FIXTURES_REQUIRED pack_entry_roads)
endforeach()
