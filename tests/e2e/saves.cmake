# Saves in host files as a player meets them on the synthetic disc: the boot load's fresh
# system.sav, its reading back, damaged files kept aside (also when the numbered copies run out),
# a failed write's cause, kills during the write; the save log's
# line; the date of a save file.
set(SV ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/saves_run.py)
set(SVW ${CMAKE_CURRENT_BINARY_DIR}/saves_work)
foreach(case boot kept kill)
  vexa_e2e_test(saves.boot_load_${case} --timeout 600
    -- ${SV} ${case} $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${SVW}/${case})
endforeach()
# A save folder on a full and on a read-only disk, each a tmpfs of a namespace of the run's own:
# the failed write says which. Skipped where no mount namespace can be made.
add_test(NAME e2e.saves.write_causes COMMAND ${SV} disks $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
  ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${SVW}/disks)
set_tests_properties(e2e.saves.write_causes PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
# The log line: the operation, kind and result, then the 128 option bytes in hexadecimal; a short
# file is kept aside and gives no log line; a value beginning with "0" keeps the log off.
set(hex "")
foreach(i RANGE 127)
  math(EXPR byte "${i}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${byte}" 2 -1 digits)
  string(LENGTH "${digits}" n)
  if(n EQUAL 1)
    set(digits "0${digits}")
  endif()
  string(APPEND hex "${digits}")
endforeach()
vexa_e2e_test(saves.log_line --clean-env --env PORT_HEADLESS=1 --env PORT_SAVE_LOG=1
  --stdout "^save log ok$" --stderr "^\\[save\\] save kind 0 -> 0 options ${hex}$"
  --stderr "^\\[save\\] .*/system\\.sav: damaged \\(short\\), kept as .*/system\\.sav\\.bad$"
  --no-stderr "load kind" -- $<TARGET_FILE:vexa-module-tests> save_log_line)
vexa_e2e_test(saves.log_off --clean-env --env PORT_HEADLESS=1 --env PORT_SAVE_LOG=0x
  --stdout "^save log ok$" --no-stderr "kind 0 ->" -- $<TARGET_FILE:vexa-module-tests> save_log_line)
# A file touched to 2021-03-04 05:06:07 UTC reads back as that date in local time (TZ=UTC).
vexa_e2e_test(saves.timestamp --clean-env --env PORT_HEADLESS=1 --env TZ=UTC
  --stdout "^date 0: 2021 3 4 5 6 7 weekday 4$"
  -- sh -c "rm -rf ${SVW}/date && mkdir -p ${SVW}/date && printf x > ${SVW}/date/system.sav && touch -d '2021-03-04 05:06:07 UTC' ${SVW}/date/system.sav && $<TARGET_FILE:vexa-module-tests> save_timestamp ${SVW}/date")
# The card flow's boot load over the pad pipe on the memory card in host folders: it creates the
# system data with its folder and icon files, loads a resealed change on the next boot, and a kill
# at the data file's first write leaves no damaged file.
vexa_e2e_test(saves.card_boot_load --timeout 900 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/card_saves_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${SVW}/card)
# A card file write that fails names its cause: a folder in the file's place at the open, in its
# hidden sibling's place, and in the file's place at the close; a card name holding ESC, a C1 CSI
# and U+202E is printed escaped, and no raw control reaches standard error.
vexa_e2e_test(saves.card_write_causes --clean-env --env PORT_HEADLESS=1 --stdout "^card write causes ok$"
  --stderr "^\\[save\\] cannot write .*/mc0/S/F: it is a folder$"
  --stderr "^\\[save\\] cannot write .*/mc0/S/G: its temporary file .*/mc0/S/\\.G\\.tmp is a folder$"
  --stderr "^\\[save\\] cannot write .*/mc0/S/H: it is a folder$"
  --stderr "^\\[save\\] cannot write .*/mc0/S/N\\\\x1b\\x5b2J\\\\u\\{9b\\}31m\\\\u\\{202e\\}evil override: it is a folder$"
  --no-stderr "[\\x00-\\x09\\x0b-\\x1f\\x7f-\\x9f\\u061c\\u200e\\u200f\\u2028-\\u202e\\u2066-\\u2069\\ufffd]"
  -- $<TARGET_FILE:vexa-module-tests> card_write_causes)
# The directory entry of a card file touched to 2021-03-04 05:06:07 UTC (TZ=UTC), and a folder's.
vexa_e2e_test(saves.card_entry_date --clean-env --env PORT_HEADLESS=1 --env TZ=UTC
  --stdout "^/DIR/FILE: 1 entry, changed 7 6 5 4 3 2021, attributes 0x8497$"
  --stdout "^/DIR: 1 entry, changed .*, attributes 0x8427$"
  -- sh -c "rm -rf ${SVW}/card_date && mkdir -p ${SVW}/card_date/mc0/DIR && printf x > ${SVW}/card_date/mc0/DIR/FILE && touch -d '2021-03-04 05:06:07 UTC' ${SVW}/card_date/mc0/DIR/FILE && $<TARGET_FILE:vexa-module-tests> card_entry_date ${SVW}/card_date")
# Replay mode from the mode select over the pad pipe: a replay file listed, loaded byte for byte
# and started; a cut file kept aside with the way back to the mode select; a refused head said and
# kept aside; the card flow's card screen on empty cards.
vexa_e2e_test(saves.replay_mode --timeout 900 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/replay_mode_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${SVW}/replay)
# A replay played back into the fight word for word, copied from the replay result to a second
# slot with its seal, listed again, and a kill at the copy's write that leaves the first intact.
vexa_e2e_test(saves.replay_play --timeout 1500 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/replay_play_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${SVW}/replay_play)
# The same replay played with and without a recorded data patch: the patch changes character 0's
# loaded data only where a kind-1 record for it says, and the fight shows the patch's version.
vexa_e2e_test(saves.replay_patch --timeout 1200 --stdout "^ok$"
  -- ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/replay_play_run.py patch $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map ${SVW}/replay_patch)
