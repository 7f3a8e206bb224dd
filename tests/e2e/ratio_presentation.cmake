# The ratio phase's presentation on the synthetic disc's tables: the time-limit digits follow the
# phase countdown every frame, side 0's team of three has a ratio plate and a ratio number for each
# member, every glide has landed and shows, and no table index reaches past its table.
vexa_e2e_test(ratio_presentation.on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^ratio presentation digits [1-9][0-9]* wrong 0, side 0 plates 3 numbers 3, glides ([1-9][0-9]*) landed \\1, objects [0-9]+, holes 0$"
  -- $<TARGET_FILE:vexa-module-tests> ratio_presentation_on_disc)

# A boot resolves every dispatcher cell of the demo scenes' id tables and reports no hole of the
# presentation's dispatchers (the win demo's init and move routines are another area's).
set(demo_dispatchers "dm0[368]_id[0-9a-f][0-9a-f]|dm0[368]_mv|dm02_move")
vexa_e2e_test(ratio_presentation.boot_resolves_the_dispatchers --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=5 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-ratio-presentation/save
  --stdout "^\\[boot\\] stopped at frame 5 "
  --no-stdout "data unresolved (${demo_dispatchers})$"
  ${VEXA_NO_INDEX_HOLE} --no-stdout "hole (${demo_dispatchers}|dm0[2368]_[a-z_]*jmp[_0-9]*(\\[-?[0-9]+\\])?)$"
  -- $<TARGET_FILE:vexa-game>)
