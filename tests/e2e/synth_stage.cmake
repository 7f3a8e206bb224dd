# Every stage of the synthetic disc drawn as the fight draws it.
add_test(NAME e2e.stages.synthetic_stages_draw
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/synth_stage.py
    --program $<TARGET_FILE:vexa-module-tests> --map ${VEXA_DATA_SYMBOLS_MAP} --work ${CMAKE_BINARY_DIR}/e2e-synth-stage)
set_tests_properties(e2e.stages.synthetic_stages_draw PROPERTIES TIMEOUT 400)

# The system start programs the fog and the first light preset, and every table cell of the stage
# driver names a routine that is built.
set(stage_driver_routines "stage_wk_move|st0[0-9a]_wk_move|st00_move|st0a_move|st0a_00_move")
# ... and those of stages 0x00, 0x01, 0x08 and 0x09.
string(APPEND stage_driver_routines "|st0[189]_move|st00_0[0-9a-e]_move|st01_0[0-5]_move|st08_0[0-8]_move")
string(APPEND stage_driver_routines "|st08_01_move_002D28A0|st09_0[0-5]_move")
# ... and those of stages 0x03 and 0x07.
string(APPEND stage_driver_routines "|st0[37]_move|st03_0[0-6]_move|st07_0[0-9a-f]_move")
# ... and those of stages 0x02, 0x04 and 0x06.
string(APPEND stage_driver_routines "|st0[246]_move|st02_0[0-9]_move|st02_1[01]_move|st04_0[0-9]_move|st06_0[0-9]_move")
# ... and those of stage 0x05.
string(APPEND stage_driver_routines "|st05_move|st05_0[0-9A-F]_move|st05_1[0-2]_move")
vexa_e2e_test(stages.boot_sets_fog_and_light --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=5 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-synth-stage/save
  --stdout "^\\[boot\\] stopped at frame 5 "
  ${VEXA_NO_INDEX_HOLE} --no-stdout "hole (light_set|fog_init)$" --no-stdout "data unresolved (${stage_driver_routines})$"
  -- $<TARGET_FILE:vexa-game>)
