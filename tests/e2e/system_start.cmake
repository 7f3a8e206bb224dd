# The game's system start on synthetic discs: its work areas and loads, and a picture-position
# file that points outside the keep area, which ends the run naming the entry.
set(T $<TARGET_FILE:vexa-module-tests>)
set(G $<TARGET_FILE:vexa-game>)
set(R ${VEXA_SYNTH_DISC_ROOT})
set(W ${CMAKE_CURRENT_BINARY_DIR}/system_start_work)
file(MAKE_DIRECTORY ${W})
# Its first word, read as an address, lies 0x19191919 bytes past the header's data.
file(WRITE ${W}/wild_position_header.bin "ZZZZAAAAAAAAAAAAAAAAAAAAAAAAAAAA")
vexa_synth_disc(wild_position ENTRY 2:242=${W}/wild_position_header.bin)

vexa_e2e_test(system_start.areas_font_and_position_files --clean-env --env PORT_NO_PACE=1
  --env PORT_DISC_DIR=${R}/synth/PS2
  --stdout "^areas in order at the low end$" --stdout "^sleep 3 sys SystemWork$" --stdout "^font texture made$"
  --stdout "^position file 242: 3 records, absolute$" --stdout "^position file 269: 2 records, absolute$"
  --stdout "^position file 247: 1 records, absolute$" -- ${T} system_start_load)
vexa_e2e_test(system_start.wild_position_file_ends_the_run --clean-env --env PORT_DISC_IMAGE=${R}/wild_position.iso
  --env PORT_BOOT_PAST_TITLE=1 --env PORT_BOOT_FRAMES=4 --env PORT_NO_PACE=1 --exit 2
  --stderr "^CS_InitLoad: picture-position file AFS02 entry 242 \\(records in entry 241\\): offset outside the keep area$"
  -- ${G})
# The start installs the synthetic disc's two voice packs without complaint.
vexa_e2e_test(system_start.voice_packs_install --clean-env --env PORT_DISC_IMAGE=${R}/synth.iso
  --env PORT_BOOT_PAST_TITLE=1 --env PORT_BOOT_FRAMES=4 --env PORT_NO_PACE=1 --exit 1
  --stdout "^\\[boot\\] stopped at frame 4 \\(frame limit\\)" --no-stderr "tmsnd:" -- ${G})
# The start's training defaults, standing options and network rules are built: none is a hole.
vexa_e2e_test(system_start.options_training_and_network_rules_are_built --clean-env
  --env PORT_DISC_IMAGE=${R}/synth.iso --env PORT_BOOT_PAST_TITLE=1 --env PORT_BOOT_FRAMES=4 --env PORT_NO_PACE=1
  --exit 1 --stdout "^\\[boot\\] stopped at frame 4 \\(frame limit\\)"
  ${VEXA_NO_INDEX_HOLE} --no-stdout "hole (CS_ConfigSet|CS_TrainInit|net_rule_set|softdip_init)$" -- ${G})
