# A player's windowed run to its quit on the OpenGL path and on the processor's, under Xvfb: with a
# gameplay pack that does nothing on, the VIDEO save and then F12 end with exit 0, the window's line
# saved and kept as any save is, and no report; a window resized to 800x600 is what game.ini keeps
# and the next start opens.
foreach(case video_pack_gl video_pack_software resize_gl resize_software)
  add_test(NAME e2e.window.exit_${case} COMMAND ${VEXA_XVFB} -s "-screen 0 1920x1080x24"
    ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/window_exit_run.py $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${CMAKE_CURRENT_BINARY_DIR}/window_exit_${case} ${case})
  # The OpenGL pack row took 400 s on two cores beside twelve busy loops.
  set_tests_properties(e2e.window.exit_${case} PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 1200)
endforeach()
