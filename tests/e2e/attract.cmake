# The attract cycle as a player meets it on the synthetic disc: the boot chain and the still
# picture, the cycle's first ranking, a start press to the title and a second one to the menus.
set(A ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/attract_run.py)
set(AW ${CMAKE_CURRENT_BINARY_DIR}/attract_work)
vexa_e2e_test(attract.boot_chain_then_a_start_press_reaches_the_title
  -- ${A} boot $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${AW}/boot)
vexa_e2e_test(attract.the_first_ranking_runs_its_steps_and_hands_over
  -- ${A} ranking $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${AW}/ranking)
vexa_e2e_test(attract.title_start_press_hands_over_to_the_menus
  -- ${A} menus $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${AW}/menus)
vexa_e2e_test(attract.the_title_logo_objects_turn
  -- ${A} logo $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${AW}/logo ${VEXA_DATA_SYMBOLS_MAP})
# The first scene's objects on the synthetic disc's own tables: the creators' counts, objects
# shown over the scene, the fades that stay, and no list, place, path or window out of reach.
vexa_e2e_test(attract.scene_0_data_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^scene 0 lists 2 43 27 27$" --stdout "^scene 0 most shown [1-9][0-9]*, left 25, damaged 0$"
  -- $<TARGET_FILE:vexa-module-tests> attract_scene0_on_disc)
# The six scene sets load as the demo's set-ups load them, each with fifty model trees.
set(scene_set_lines)
foreach(set 12 13 14 15 16 17)
  list(APPEND scene_set_lines --stdout "^scene set ${set} trees 50 models [1-9][0-9]*$")
endforeach()
vexa_e2e_test(attract.scene_sets_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso ${scene_set_lines}
  -- $<TARGET_FILE:vexa-module-tests> attract_scene_sets_on_disc)
# The save flow: with the memory card's screens (asked for, or by a pad script without a flow
# named) the boot load is the game's own card flow, which keeps the cycle at its step every frame:
# its start delay, then the checks of the two emulated cards, which it finds in the save folder,
# and its question; none of its card operations is a hole.
foreach(flow card pad)
  if(flow STREQUAL card)
    set(flow_env --env PORT_SAVE_FLOW=card)
  else()
    set(flow_env --env PORT_BOOT_PAD=30:8:1)
  endif()
  vexa_e2e_test(attract.boot_load_in_the_card_flow_by_${flow} --clean-env
    --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_NO_PACE=1 --env PORT_BOOT_FRAMES=140
    --env PORT_SAVE_DIR=${CMAKE_CURRENT_BINARY_DIR}/attract_work/card_${flow} ${flow_env} --exit 1
    --stdout "^\\[boot\\] stopped at frame 140 \\(frame limit\\)"
    --no-stdout "hole (auto_load|[Vv]ms_|vm_|ps2Mc|sceMc|bup|icon_)" ${VEXA_NO_INDEX_HOLE} -- $<TARGET_FILE:vexa-game>)
endforeach()
# The first scene's objects drawn from the disc's set through the scene's draw callback for 600
# frames: every model number of the creation tables names a tree of the set, none faults.
vexa_e2e_test(attract.scene_0_draws_from_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^scene 0 drawn 600 frames, most shown [1-9][0-9]*$"
  -- $<TARGET_FILE:vexa-module-tests> attract_scene0_draw_on_disc 0 600)
# The mode select's set-up sets: its scene set with fifty model trees, and the presentation set
# the start put in the keep area.
vexa_e2e_test(attract.mode_select_sets_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^set 46 trees 50 models [1-9][0-9]*$" --stdout "^set 7 trees 2 models [1-9][0-9]*$"
  --no-stderr "Meltw:" --no-stderr "AR_set_" -- $<TARGET_FILE:vexa-module-tests> mode_select_sets_on_disc)
# The second and third scenes' objects and cameras on the disc's own tables through their clock
# spans: the creators' counts, every routine shown, no table out of reach, the tracks moving.
vexa_e2e_test(attract.scenes_1_2_data_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^scene 1 lists 150 35$" --stdout "^scene 1 routines shown all, most shown [1-9][0-9]*, damaged 0$"
  --stdout "^scene 1 camera keys [1-9][0-9]* [1-9], views finite$"
  --stdout "^scene 2 lists 15 78$" --stdout "^scene 2 routines shown all, most shown [1-9][0-9]*, damaged 0$"
  --stdout "^scene 2 camera keys [1-9][0-9]* [1-9], views finite$"
  -- $<TARGET_FILE:vexa-module-tests> attract_scenes_1_2_on_disc)
# The last three scenes' objects and cameras on the disc's own tables through their spans: the
# creators' counts, every routine but the spawners shown (their children among them), no table
# out of reach, scene 4's second view a copy of the first, scene 5's swing and level shake.
vexa_e2e_test(attract.scenes_3_5_data_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^scene 3 lists 18 2$" --stdout "^scene 3 routines shown all, most shown [1-9][0-9]*, damaged 0$"
  --stdout "^scene 3 camera keys [1-9][0-9]* [1-9], views finite$" --stdout "^scene 3 flashes left 0$"
  --stdout "^scene 4 lists 3 34$" --stdout "^scene 4 routines shown all, most shown [1-9][0-9]*, damaged 0$"
  --stdout "^scene 4 camera keys [1-9][0-9]* 0, views finite$" --stdout "^scene 4 view 1 copies view 0$"
  --stdout "^scene 5 lists 3 16$" --stdout "^scene 5 routines shown all, most shown [1-9][0-9]*, damaged 0$"
  --stdout "^scene 5 camera keys [1-9] 7, views finite$" --stdout "^scene 5 swing height in range, view 1 level$"
  -- $<TARGET_FILE:vexa-module-tests> attract_scenes_3_5_on_disc)
