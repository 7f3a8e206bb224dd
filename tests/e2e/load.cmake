# Loads run whole on synthetic discs: a 5,000-byte entry, AFS01 entries and a gap of empty
# entries; every entry that cannot be loaded ends the run with exit code 2 and names the entry.
set(T $<TARGET_FILE:vexa-module-tests>)
set(R ${VEXA_SYNTH_DISC_ROOT})
set(W ${CMAKE_CURRENT_BINARY_DIR}/load_work)
file(MAKE_DIRECTORY ${W})
string(REPEAT "0123456789" 500 entry_5000)
file(WRITE ${W}/entry_5000.bin "${entry_5000}")
file(WRITE ${W}/afs01_entry.bin "an entry of AFS01")
vexa_synth_disc(loadq ENTRY 2:4=${W}/entry_5000.bin ENTRY 1:6=${W}/afs01_entry.bin ENTRY 2:12=${W}/afs01_entry.bin)

function(vexa_load_test name)
  vexa_e2e_test(load.${name} --clean-env --env PORT_NO_PACE=1 ${ARGN})
endfunction()

vexa_load_test(bin_whole_sectors --env PORT_DISC_DIR=${R}/loadq/PS2 --stdout "^load_bin 3 sectors head 0123456789012345 zero tail 1144$"
  -- ${T} load_bin 4)
vexa_load_test(bin_image_afs01 --env PORT_DISC_IMAGE=${R}/loadq.iso --stdout "^load_bin 1 sectors head an entry of AFS0 zero tail 2031$"
  -- ${T} load_bin 0x10006)
vexa_load_test(bin_gap_entry_is_empty --env PORT_DISC_DIR=${R}/loadq/PS2 --stdout "^load_bin 0 sectors head  zero tail 0$"
  -- ${T} load_bin 9)
# An entry past the last of the plain synthetic AFS02.
vexa_load_test(missing_entry_ends_the_run --env PORT_DISC_DIR=${R}/synth/PS2 --exit 2
  --stderr "^\\[load\\] cannot open entry 4000 of AFS02\\.AFS: the disc copy is damaged or incomplete$"
  --no-stderr "^load_bin" -- ${T} load_bin 4000)
vexa_load_test(missing_archive_ends_the_run --env PORT_DISC_DIR=${R}/synth/PS2 --exit 2
  --stderr "^\\[load\\] cannot open entry 3 of AFS09\\.AFS: the disc copy is damaged or incomplete$" -- ${T} load_bin 0x90003)
vexa_load_test(short_reads_end_the_run --env PORT_DISC_DIR=${R}/loadq/PS2 --exit 2
  --stderr "^\\[load\\] cannot read entry 4 of AFS02\\.AFS: the disc copy is damaged or incomplete$" -- ${T} load_task_short 4)
vexa_load_test(no_free_handle_ends_the_run --env PORT_DISC_DIR=${R}/loadq/PS2 --exit 2
  --stderr "^\\[load\\] cannot open entry 1 of AFS02\\.AFS: all 16 archive handles are in use$" -- ${T} load_bin_no_handle 1)
vexa_load_test(entry_past_memory_is_refused --env PORT_DISC_DIR=${R}/loadq/PS2 --exit 2
  --stderr "^\\[load\\] entry 4 of AFS02\\.AFS \\(3 sectors\\) does not fit module memory at 0x[0-9a-f]+$" -- ${T} load_bin_past_memory 4)
# An entry a gameplay pack replaces that the load cannot use: the stop names the pack the host
# recorded (never the id rule code wrote into the module) and its file.
file(MAKE_DIRECTORY ${W}/pack_entries)
file(WRITE ${W}/pack_entries/4.bin "${entry_5000}")
vexa_load_test(pack_entry_past_memory_names_the_pack --env PORT_DISC_DIR=${R}/loadq/PS2 --exit 2
  --stderr "^plugins: entry-pack stopped the game: its pack_entries/4\\.bin, entry 4 of AFS02, is 3 sectors long, more than the game's memory holds from 0x[0-9a-f]+$"
  --no-stderr "does not fit module memory|forged-pack" -- ${T} load_bin_pack_entry 4 ${W}/pack_entries past)
vexa_load_test(pack_entry_gone_names_the_pack --env PORT_DISC_DIR=${R}/loadq/PS2 --exit 2
  --stderr "^plugins: entry-pack stopped the game: its pack_entries/5\\.bin, entry 5 of AFS02, cannot be opened$"
  --no-stderr "disc copy|forged-pack" -- ${T} load_bin_pack_entry 5 ${W}/pack_entries)
# Rule code that wipes the module's copy of the id leaves the pack named all the same: the host
# knows the pack the boot took.
vexa_load_test(pack_entry_with_its_id_wiped_names_the_pack --env PORT_DISC_DIR=${R}/loadq/PS2 --exit 2
  --stderr "^plugins: entry-pack stopped the game: its pack_entries/4\\.bin, entry 4 of AFS02, is 3 sectors long, more than the game's memory holds from 0x[0-9a-f]+$"
  --no-stderr "does not fit module memory" -- ${T} load_bin_pack_entry 4 ${W}/pack_entries past wiped)
