# Packs whose rule modules write into the game's memory before they are refused at boot: the
# memory dump at frame 1 equals that of a twin pack refused for the same reason without writing
# (refusals, and refusals_played_on for the stops that once ended the boot and now play on to frame
# 300); a taken pack's start code that wrote over the disc folder's name is named by the
# archive's stop (disc_path); the stops of hostile hooks name the pack and the hook on standard
# error and in the report (hook_stops); a hook crawling frame after frame is stopped by the bound
# over frames, and a run ended by the module or a freeze names the pack (frame_bound_and_ends).
# Each part is a test of its own, in a work folder of its own.
foreach(part refusals refusals_played_on disc_path hook_stops frame_bound_and_ends)
  add_test(NAME e2e.hostile_packs.${part} COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/hostile_packs_run.py
    $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}
    ${CMAKE_SOURCE_DIR}/tools/make_plugin_zip.py $<TARGET_FILE:vexa-module-tests>
    ${CMAKE_CURRENT_BINARY_DIR}/hostile_packs_${part} ${part})
endforeach()
# On a quiet machine the refusals take some ten seconds (eighteen boots), those played on twenty
# (twelve boots to frame 300), the other parts a few seconds.
set_tests_properties(e2e.hostile_packs.refusals_played_on PROPERTIES TIMEOUT 900)
set_tests_properties(e2e.hostile_packs.refusals e2e.hostile_packs.disc_path e2e.hostile_packs.hook_stops
  e2e.hostile_packs.frame_bound_and_ends PROPERTIES TIMEOUT 600)

# Each routine of the port's runtime that keeps a slot in the built module's table, of a type the
# game calls through a pointer every frame, planted there by start code and by a hook: the run goes
# on or stops with a line naming the pack.
add_test(NAME e2e.hostile_packs.planted_slots COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/planted_slots_run.py
  ${CMAKE_SOURCE_DIR}/tools/check_function_table.py ${CMAKE_BINARY_DIR}/vexa_module_game/vexa.wasm
  ${CMAKE_SOURCE_DIR}/tools/function_table_kept.txt ${VEXA_DENIED_IMPORTS}
  $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT} $<TARGET_FILE:vexa-module-tests>
  ${CMAKE_CURRENT_BINARY_DIR}/planted_slots_work
  -- ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS} ${VEXA_CHAR_DISPATCH_SYMBOLS}
     --objects ${VEXA_GAME_OBJECT_LIST} ${VEXA_GAME_OBJECT_DIR})
set_tests_properties(e2e.hostile_packs.planted_slots PROPERTIES TIMEOUT 300)
# The host's set-up of the picture and its kin (every routine of the renderer's set-up that keeps a
# slot in the built module's table), each planted by start code in every cell of every game table
# of its type, and in the port bindings of a game routine of its type: the game's own calls reach
# it and the host refuses them with a line and a status entry naming the pack, on the GPU path
# (the GPU start on the software path too), under Xvfb; no line says the graphics driver is
# missing, the window opens once and the game's own GPU start is the only one. The VIDEO page's
# routine at its leaving step, planted by start code and called by a hook, saves nothing either.
if(VEXA_RULE_FIXTURES)
  add_test(NAME e2e.hostile_packs.planted_set_up COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/setup_planted_run.py $<TARGET_FILE:vexa-game>
    ${CMAKE_BINARY_DIR}/vexa_module_game/vexa.wasm ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${VEXA_RULE_FIXTURES}
    ${CMAKE_SOURCE_DIR}/port/data/data_symbols.txt ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${CMAKE_CURRENT_BINARY_DIR}/planted_set_up_work)
  # Its planted rows took 610 s on two cores running fifteen other jobs.
  set_tests_properties(e2e.hostile_packs.planted_set_up PROPERTIES TIMEOUT 1500 RESOURCE_LOCK xvfb)
endif()
