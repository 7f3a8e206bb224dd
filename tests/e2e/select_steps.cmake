# A boot on the synthetic disc resolves every cell of the ratio steps' table, and no hole names a
# ratio, order, dispatcher or face-loader routine of the select screens.
set(select_step_routines
  "ratio_sub_(init|wait|sel|dec|end)|ratio_sel_(sub|pl_check|team_check)|reader_pl_type|oder_(select|shot_ck)|pl_select_(grv|pl)_sub|name_entry_move|SelCharcode|left_check|status_check|complete_check|easy_boss_sel|point_change|(player|dummy)_set_def|load_(mod|sel|pl)face_set|mod_face_reload|cs_replay00_sub|TextSelect|menu_model_set")
vexa_e2e_test(select.boot_resolves_the_ratio_steps --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=5 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-select-steps/save
  --stdout "^\\[boot\\] stopped at frame 5 "
  --no-stdout "data unresolved (${select_step_routines})$" --no-stdout "hole (${select_step_routines})$" ${VEXA_NO_INDEX_HOLE}
  -- $<TARGET_FILE:vexa-game>)
