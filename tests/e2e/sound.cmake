# The sound data path seen from outside: ADPCM samples of a generator decoded by the module and
# by the check's own decoder, and a tone mixed and pushed through the host's audio import.
foreach(mode decode tone)
  add_test(NAME e2e.sound.vag_${mode}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sound_check.py ${mode}
            $<TARGET_FILE:vexa-module-tests> ${CMAKE_SOURCE_DIR}/tools/make_sound_fixtures.py)
  set_tests_properties(e2e.sound.vag_${mode} PROPERTIES TIMEOUT 60 FAIL_REGULAR_EXPRESSION "FAIL ")
endforeach()

# Mutated packs ending at the end of module memory: any read past a pack traps the run.
add_test(NAME e2e.sound.pack_mutations COMMAND sh -c
  "d=$(mktemp -d) && '${Python3_EXECUTABLE}' '${CMAKE_SOURCE_DIR}/tools/make_sound_fixtures.py' $d && \
   PORT_HEADLESS=1 '$<TARGET_FILE:vexa-module-tests>' sound_fuzz $d/frames.pack 3000; r=$?; rm -rf $d; exit $r")
set_tests_properties(e2e.sound.pack_mutations PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "sound_fuzz: 3000 runs, [0-9]+ samples decoded, [0-9]+ notes found, nothing read outside")

# The game itself past the title for 300 frames: 800.8 frames a video frame reach the host.
add_test(NAME e2e.sound.game_frames
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sound_check.py game
          $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
set_tests_properties(e2e.sound.game_frames PROPERTIES TIMEOUT 60 FAIL_REGULAR_EXPRESSION "FAIL ")

# A replaced entry whose file is missing is named once and read from nowhere else.
vexa_e2e_test(sound.adxf_missing_plugin --clean-env --env PORT_DISC_DIR=/nonexistent-disc
  --stdout "^adxf: no handle$" --stderr "^ADXF_OpenAfs: AFS01 #5: /nonexistent-plugin/5\\.bin missing$"
  -- $<TARGET_FILE:vexa-module-tests> adxf_missing_plugin /nonexistent-plugin)

# The driver on a synthetic disc: a sequenced note through the common packs of archive 1, and
# ffmpeg's ADX music decoded and played from archive 0 (ffmpeg is the oracle).
foreach(mode request adx music)
  add_test(NAME e2e.sound.driver_${mode}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/sound_driver_check.py ${mode}
            $<TARGET_FILE:vexa-module-tests> ${CMAKE_SOURCE_DIR}/tools/make_sound_fixtures.py
            ${VEXA_SYNTH_DISC_TOOL} ${VEXA_DATA_SYMBOLS_MAP})
  set_tests_properties(e2e.sound.driver_${mode} PROPERTIES TIMEOUT 120 FAIL_REGULAR_EXPRESSION "FAIL ")
endforeach()

# Damaged packs installed and every record requested, the copy ending where module memory ends.
add_test(NAME e2e.sound.sequence_mutations COMMAND sh -c
  "d=$(mktemp -d) && '${Python3_EXECUTABLE}' '${CMAKE_SOURCE_DIR}/tools/make_sound_fixtures.py' $d && \
   PORT_HEADLESS=1 '$<TARGET_FILE:vexa-module-tests>' seq_fuzz $d/seq.pack 3000; r=$?; rm -rf $d; exit $r")
set_tests_properties(e2e.sound.sequence_mutations PROPERTIES TIMEOUT 60
  PASS_REGULAR_EXPRESSION "seq_fuzz: 3000 runs, [0-9]+ installed, nothing read outside")
