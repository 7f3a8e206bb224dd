# The extra-boss endings on the synthetic disc's tables: each kind runs from its first step to the
# staff roll in the frames its steps and the disc's epilogue timings add up to (kind 3 waits 6
# frames for its flash), without a hole of its own tables, a boot lists none of their operations as
# unresolved, and the place reports of the delayed moves go once each to the error stream (the
# strict switch stops the run at the first).
set(T $<TARGET_FILE:vexa-module-tests>)
vexa_e2e_test(extra_boss_endings.both_kinds_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^extra-boss ending 3 frames 2870 staff roll 1 most objects [1-9][0-9]* holes 0 loads 1$"
  --stdout "^extra-boss ending 4 frames 2924 staff roll 1 most objects [1-9][0-9]* holes 0 loads 1$"
  -- ${T} extra_boss_endings_on_disc)

set(exbs_operations "exbs_[a-z0-9_]+|second_ending|bs2_set00|ending_set_sub[23]?|uvset04")
vexa_e2e_test(extra_boss_endings.boot_resolves_their_operations --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=5 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-extra-boss-endings/save
  --stdout "^\\[boot\\] stopped at frame 5 "
  --no-stdout "data unresolved (${exbs_operations})$" --no-stdout "trap"
  -- $<TARGET_FILE:vexa-game>)

set(report ": PS2 register argument unknown on the host, passing 0\\n")
vexa_e2e_test(extra_boss_endings.place_reports_once_each --clean-env --stdout "^place reports 2$"
  --stderr "\\A\\[live-arg\\] exbs:1399${report}\\[live-arg\\] exbs:1384${report}\\Z" -- ${T} extra_boss_place_reports)
vexa_e2e_test(extra_boss_endings.place_report_strict_stops --clean-env --env PORT_LIVE_ARG_STRICT= --exit 134
  --no-stdout "place reports" --stderr "\\A\\[live-arg\\] exbs:1399: [^\\n]*\\n\\[host\\] guest called abort"
  -- ${T} extra_boss_place_reports)
