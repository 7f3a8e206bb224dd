# A round on the synthetic disc in which each fighter's drawn arm must lie on the side of its live
# hit box: player 1's and the CPU's, before and after player 1 jumps over the CPU, on the software
# path and on the OpenGL path (Mesa's software GL under Xvfb). The pictures are in
# fighter_facing_work.
vexa_e2e_test(player.arm_drawn_on_the_side_of_the_hit_box --clean-env --timeout 1800 --stdout "^ok$"
  -- ${VEXA_XVFB} ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fighter_facing_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
  ${CMAKE_CURRENT_BINARY_DIR}/fighter_facing_work --gl)
