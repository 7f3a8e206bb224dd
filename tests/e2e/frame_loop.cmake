# The frame loop on the synthetic disc and in the test module: frame limit, pacing and timing,
# the adapter log, dumps and state hashes, forced failures, guards, the title-entry check.
set(G $<TARGET_FILE:vexa-game>)
set(T $<TARGET_FILE:vexa-module-tests>)
set(I ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
set(F ${CMAKE_CURRENT_BINARY_DIR}/frame_loop_work)
set(checks ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/frame_loop_checks.py)
file(MAKE_DIRECTORY ${F})

# Reports of the forced failures go to the work folder.
function(vexa_boot_test name)
  vexa_e2e_test(frame_loop.${name} --clean-env --env PORT_DISC_IMAGE=${I} --env PORT_SAVE_DIR=${F}/save ${ARGN})
endfunction()

vexa_boot_test(stops_at_the_frame_limit --env PORT_BOOT_PAST_TITLE=1 --env PORT_BOOT_FRAMES=100 --env PORT_NO_PACE=1
  --exit 1 --stdout "^\\[boot\\] stopped at frame 100 \\(frame limit\\). [0-9]+ holes reached:$"
  --stdout "(?s)\\A(?:(?!\\[boot\\]   (?:Main_Loop|CS_InitLoad|VBlankInIrq|CS_System_Init|GameTrans|SysTrans|Reload_set) ).)*\\Z"
  -- ${G})
vexa_boot_test(zero_frames_stop_before_the_first --env PORT_BOOT_FRAMES=0 --exit 1
  --stdout "^\\[boot\\] stopped at frame 0 \\(frame limit\\)" --stdout "(?s)\\A(?:(?!hole VBlankInIrq).)*\\Z" -- ${G})
# Paced by the flip: the wall time of 119 counted frames is 59.94 Hz. Past 1,024 samples the wall
# figure still divides by the frames.
# Counted from frame 10: the first frames catch up with the grid after the start-up's work (or
# resynchronise when it took four frames or more), which a loaded machine stretches.
# Paced frames never come faster than the vertical blank; how close they keep to it on a quiet
# machine is the frame-loop benchmark's (tools/bench.sh), since a busy machine slows them. Frame 10
# itself may come up to four periods late (past that the grid starts again from it), and the frames
# after it then catch up with the grid: 109 frames take at least 109 periods less those four, over
# 16 ms a frame, however busy the machine.
vexa_boot_test(paced_frames_take_a_vertical_blank --env PORT_BOOT_PAST_TITLE=1 --env PORT_BOOT_FRAMES=120
  --env PORT_BOOT_TIMING=1 --env PORT_BOOT_TIMING_FROM=10 --exit 1
  --stdout "^\\[boot\\] timing: 109 frames, [0-9.]+ ms total, ms of work a frame median [0-9.]+ p95 [0-9.]+ p99 [0-9.]+ max [0-9.]+$"
  --stdout "^\\[boot\\] timing: wall [0-9.]+ ms from frame 10 \\((1[6-9]|[2-9][0-9]|[0-9]{3,})\\.[0-9]{3} ms a frame, flip included\\)$" -- ${G})
vexa_e2e_test(frame_loop.wall_time_divides_by_frames_not_samples -- ${checks} wall ${G} ${I} ${F}/wall)
vexa_e2e_test(frame_loop.adapter_log_in_frame_order
  -- ${checks} adapters ${G} ${I} ${F}/adapters)
vexa_e2e_test(frame_loop.dumps_and_state_hashes -- ${checks} dumps ${G} ${I} ${F}/dumps)
vexa_e2e_test(frame_loop.scene_start_hands_over_to_the_main_loop -- ${checks} scene_start ${G} ${I} ${F}/scene_start)
vexa_e2e_test(frame_loop.state_hash_matches_its_dump -- ${checks} hash_dump ${T} ${F}/hash_dump)
vexa_e2e_test(frame_loop.title_entry_check_and_capture -- ${checks} title ${T} ${F}/title)

# A dump name past 511 characters is refused whole, never cut into another file's name.
string(REPEAT "d" 520 long_name)
vexa_boot_test(dump_name_too_long --env PORT_BOOT_RAMDUMP=${F}/${long_name} --exit 2
  --stderr "^${F}/d+_init\\.ram: Filename too long$" -- ${G})
vexa_boot_test(dump_unwritable --env PORT_BOOT_RAMDUMP=${F}/nowhere/out --exit 2
  --stderr "^${F}/nowhere/out_init\\.ram: No such file or directory$" -- ${G})
# A prefix of 501 characters: its dump names fit in 511, its shadow list's does not. Folders keep
# each part of the path within what the file system allows.
string(REPEAT "a" 200 part)
file(MAKE_DIRECTORY ${F}/${part}/${part})
string(LENGTH "${F}/${part}/${part}/" used)
math(EXPR rest "501 - ${used}")
string(REPEAT "s" ${rest} tail)
vexa_boot_test(shadow_list_name_too_long --env PORT_BOOT_RAMDUMP=${F}/${part}/${part}/${tail} --exit 2
  --stderr "^${F}/a+/a+/s+_shadows\\.txt: Filename too long$" -- ${G})
vexa_boot_test(state_hash_table_unwritable --env PORT_BOOT_STATE_HASH=${F}/nowhere/h.csv --exit 2
  --stderr "^${F}/nowhere/h\\.csv: No such file or directory$" -- ${G})

# Forced failures: a freeze the watchdog ends, a trap, and a value without "@" that does nothing.
vexa_boot_test(forced_freeze --env PORT_BOOT_PAST_TITLE=1 --env PORT_NO_PACE=1 --env PORT_STALL_SECONDS=1
  --env PORT_FORCE_FAIL=freeze@5 --exit 3 --stdout "^\\[boot\\] frame 5: PORT_FORCE_FAIL freeze$"
  --stderr "freeze" -- ${G})
vexa_boot_test(forced_trap --env PORT_BOOT_PAST_TITLE=1 --env PORT_NO_PACE=1 --env PORT_FORCE_FAIL=trap@5
  --exit 134 --stdout "^\\[boot\\] frame 5: PORT_FORCE_FAIL trap$" --stderr "trap" -- ${G})
foreach(junk "freeze5" "trap@" "trap@5x" "freeze@-1")
  string(MAKE_C_IDENTIFIER "${junk}" label)
  vexa_boot_test(forced_failure_ignored_${label} --env PORT_BOOT_PAST_TITLE=1 --env PORT_NO_PACE=1
    --env PORT_BOOT_FRAMES=8 --env PORT_FORCE_FAIL=${junk} --exit 1 --stdout "stopped at frame 8 \\(frame limit\\)"
    --stdout "(?s)\\A(?:(?!PORT_FORCE_FAIL).)*\\Z" -- ${G})
endforeach()
# Junk in the shot and scroll switches is ignored.
vexa_boot_test(junk_switches_ignored --env PORT_BOOT_PAST_TITLE=1 --env PORT_NO_PACE=1 --env PORT_BOOT_FRAMES=4
  --env PORT_BOOT_SHOTS=x,,9z --env PORT_BOOT_SCROLL=zz:qq --env PORT_BOOT_UNLOCK_STAGES=junk --exit 1
  --stdout "stopped at frame 4 \\(frame limit\\)" -- ${G})

# Guards and the run-end figures, from the test module.
vexa_e2e_test(frame_loop.write_below_0x1000_ends_the_frame --clean-env --exit 3
  --stdout "^\\[boot\\] frame 1: write below 0x1000 at 0x800$" -- ${T} low_page_write)
vexa_e2e_test(frame_loop.stack_pointer_moved_ends_the_frame --clean-env --exit 3
  --stdout "^\\[boot\\] frame 1: stack pointer moved by -[0-9]+ bytes$" -- ${T} stack_moved)
vexa_e2e_test(frame_loop.timing_percentiles --clean-env --exit 1
  --stdout "^\\[boot\\] stopped at frame 23 \\(frame limit\\)"
  --stdout "^\\[boot\\] timing: 20 frames, 210\\.00 ms total, ms of work a frame median 11\\.0000 p95 20\\.0000 p99 20\\.0000 max 20\\.000$"
  --stdout "^\\[boot\\] timing: wall 4[0-9][0-9]\\.[0-9]{2} ms from frame 3 \\(2[0-9]\\.[0-9]{3} ms a frame, flip included\\)$"
  -- ${T} timing_report)
vexa_e2e_test(frame_loop.one_hp_keeps_player_2_at_1 --clean-env --env PORT_BOOT_ONE_HP=1 --env PORT_HEADLESS=1
  --stdout "^\\[boot\\] test aid: one-hp mask 2, full-hp mask 0 \\(P89\\)$" --stdout "^vitality 90 1$" -- ${T} hp_aids 90 50)
vexa_e2e_test(frame_loop.knocked_out_player_left_alone --clean-env --env PORT_BOOT_ONE_HP=both --env PORT_HEADLESS=1
  --stdout "^vitality -1 0$" -- ${T} hp_aids -1 0)
vexa_e2e_test(frame_loop.full_hp_refills_player_1 --clean-env --env PORT_BOOT_FULL_HP=p1 --env PORT_BOOT_ONE_HP=p1
  --env PORT_HEADLESS=1 --stdout "^vitality 1 50$" -- ${T} hp_aids 90 50)
vexa_e2e_test(frame_loop.full_hp_alone --clean-env --env PORT_BOOT_FULL_HP=both --env PORT_HEADLESS=1
  --stdout "^vitality 144 144$" -- ${T} hp_aids 90 50)
vexa_e2e_test(frame_loop.hp_word_refused --clean-env --env PORT_BOOT_FULL_HP=p3 --env PORT_HEADLESS=1 --exit 2
  --stderr "^PORT_BOOT_FULL_HP must be p1, p2, both or off$" -- ${T} hp_aids 90 50)
