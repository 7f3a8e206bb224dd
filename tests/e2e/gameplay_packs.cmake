# Gameplay packs end to end: a pack zip from tools/make_plugin_zip.py, imported, installed and
# enabled by the launcher's own functions into a fresh save folder, then vexa-game started as the
# launcher's game_command would start it, on the synthetic disc: its lines, the patched bytes in
# the memory dump, the replacement file opened for the archive entry, the out-of-range pack that
# ends the boot with 3 and the font entry too long for its reader, each stop naming the pack and its
# reason, a list made by hand in the plugins folder that turns nothing on, and a pack
# whose plugin.json broke after installing.
add_executable(plugin-pack-setup ${CMAKE_CURRENT_SOURCE_DIR}/plugin_pack_setup.cpp)
target_link_libraries(plugin-pack-setup PRIVATE vexa_launcher_core)
set(gp_run ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gameplay_pack_run.py
  $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}
  ${CMAKE_SOURCE_DIR}/tools/make_plugin_zip.py ${VEXA_DATA_SYMBOLS_MAP} ${CMAKE_CURRENT_BINARY_DIR}/gameplay_pack_work)
foreach(case IN ITEMS installed out_of_range font_too_long hand_made_list broken_manifest)
  add_test(NAME e2e.gameplay_packs.${case} COMMAND ${gp_run} ${case})
  set_tests_properties(e2e.gameplay_packs.${case} PROPERTIES TIMEOUT 300)
endforeach()
# Packs with a rule module built by clang as a pack ships it: bound at boot with its two hooks,
# refused when its start code traps, the game's table left as the disc gave it, stopping the boot
# with patches outside the game data or a font entry too long (its reason in the report, the pack
# named by the host's record though its rule code wrote over the module's copy of the id), counting
# the patches by the host's record though its rule code wrote over the module's count, and on
# when the boot stops on a damaged disc, which its status and a report say.
if(VEXA_RULE_FIXTURES)
  foreach(case IN ITEMS rules_bound rules_start_trap rules_out_of_range rules_font_too_long rules_forged_id
      rules_forged_count rules_disc_stop)
    add_test(NAME e2e.gameplay_packs.${case} COMMAND ${gp_run} ${case} ${VEXA_RULE_FIXTURES})
    set_tests_properties(e2e.gameplay_packs.${case} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
# Packs whose archive folder or entry file is missing: refused by the launcher's import and, put in
# by hand, by the game at boot with the same words, the boot going on with the disc's entries.
foreach(case IN ITEMS no_folder folder_a_file no_entry)
  add_test(NAME e2e.gameplay_packs.entry_holes.${case} COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/entry_holes_run.py $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT} ${CMAKE_SOURCE_DIR}/tools/make_plugin_zip.py ${CMAKE_CURRENT_BINARY_DIR}/entry_holes_work ${case})
  set_tests_properties(e2e.gameplay_packs.entry_holes.${case} PROPERTIES TIMEOUT 120)
endforeach()
# Packs holding a symbolic link (to a file, to a folder, to nothing): refused by the launcher's import
# of their folder by the link's path and, put in by hand, by the game at boot in the same words
# before any of their files is opened, as is a pack whose folder is a link or one too deep to be
# looked through for links; the pack without the link is taken.
foreach(case IN ITEMS file_link folder_link dangling pack_link deep none)
  add_test(NAME e2e.gameplay_packs.links.${case} COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/pack_links_run.py $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT} ${CMAKE_CURRENT_BINARY_DIR}/pack_links_work ${case})
  set_tests_properties(e2e.gameplay_packs.links.${case} PROPERTIES TIMEOUT 120)
endforeach()
