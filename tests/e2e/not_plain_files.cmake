# A FIFO, a UNIX socket or a link to a device at a name the game reads: the enabled list, a pack's
# manifest, data patches, rule module and archive entry, a save file, game.ini, the gamepad
# mappings, a replay and its sticks, the disc image (by PORT_DISC_IMAGE and by --disc) and a disc
# folder's executable and archive; a link there to a device or a socket is the same. The run
# refuses it with its line and goes on (without the pack, which its status names) or ends (the
# disc, the replay), never waiting on it; a player run's crash writes its report without
# game.ini's copy and says why. A FIFO without its reader where the run writes (a recording's
# part, the sound copy, the memory dump, a picture of a frame) is not written, never waited for;
# the sound copy's pipe with its reader there gets the sound. The runner's hang guard (120 s)
# kills a run that waits and names the case.
foreach(case IN ITEMS plugins_json plugins_json_device plugins_json_socket_link manifest patches rules entry
    system_sav system_sav_device plugin_status_device disc_env disc_option disc_dir_archive disc_dir_archive_device
    disc_folder_executable disc_folder_executable_device disc_folder_archive manifest_socket system_sav_socket game_ini game_ini_device game_ini_crash game_ini_crash_device gamepad_db pad_replay pad_sticks
    pad_record pcm_out pcm_out_reader memory_dump hal_shot)
  add_test(NAME e2e.not_plain_files.${case} COMMAND ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/not_plain_files_run.py $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT} ${CMAKE_SOURCE_DIR}/tools/make_plugin_zip.py ${CMAKE_CURRENT_BINARY_DIR}/not_plain_files_work
    ${case})
  set_tests_properties(e2e.not_plain_files.${case} PROPERTIES TIMEOUT 300)
endforeach()
