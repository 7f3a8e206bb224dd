# The save files and the conversion dictionary are read by module code, out of libFuzzer's reach:
# their fuzz runs are the test module's, a fixed sequence of seeded mutations each, labelled as the
# libFuzzer targets are. Each refusal and repair is said in its own line.
add_test(NAME fuzz.save_files COMMAND ${Python3_EXECUTABLE} ${VEXA_EXPECT_RUN} --clean-env --timeout 100
  --stdout "^save files fuzz ok$" --no-stdout "FAIL "
  --stderr "^\\[save\\] .*/system\\.sav: damaged \\(failed check\\), kept as .*/system\\.sav\\.bad$"
  --stderr "^\\[save\\] .*/system\\.sav: damaged \\(short\\), kept as .*/system\\.sav\\.bad$"
  --stderr "^\\[save\\] .*/replay3\\.sav: damaged \\(short\\), kept as .*/replay3\\.sav\\.bad$"
  --stderr "^\\[save\\] .*/network\\.sav: damaged \\(short\\), kept as .*/network\\.sav\\.bad$"
  --stderr "^\\[save\\] .*/system\\.sav: read, the [0-9]+ bytes after its 5024 ignored$"
  --stderr "^\\[save\\] .*/replay3\\.sav: read, the [0-9]+ bytes after its 14720 ignored$"
  -- $<TARGET_FILE:vexa-module-tests> save_files_fuzz)
set_tests_properties(fuzz.save_files PROPERTIES LABELS fuzz TIMEOUT 120)
add_test(NAME fuzz.dictionary COMMAND ${Python3_EXECUTABLE} ${VEXA_EXPECT_RUN} --clean-env --timeout 100
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^dictionary fuzz ok$" --no-stdout "FAIL "
  --stderr "^\\[dic\\] DIC/MUTANT\\.DIC refused: size$"
  --stderr "^\\[dic\\] DIC/MUTANT\\.DIC refused: header$"
  --stderr "^\\[dic\\] DIC/MUTANT\\.DIC refused: index order$"
  -- $<TARGET_FILE:vexa-module-tests> dictionary_fuzz)
set_tests_properties(fuzz.dictionary PROPERTIES LABELS fuzz TIMEOUT 120)
