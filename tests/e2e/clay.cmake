# Clay display lists: the reports of a short stream, and a clay drawn by the software path.
vexa_e2e_test(clay.truncated_stream_reported_and_drawn_up_to_it --clean-env
  --stdout "^result 1 drawn 1 flags 0$"
  --stderr "(?m)^clay: truncated primitive 1$" --stderr "(?m)^clay: truncated draw primitive 1$"
  -- $<TARGET_FILE:vexa-module-tests> clay_truncated)
add_test(NAME e2e.clay.picture_of_an_unlit_clay
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/clay_picture.py
    --program $<TARGET_FILE:vexa-module-tests> --work ${CMAKE_BINARY_DIR}/e2e-clay)
set_tests_properties(e2e.clay.picture_of_an_unlit_clay PROPERTIES TIMEOUT 300)
vexa_e2e_test(clay.size_of_an_unknown_kind_stops_the_run --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "(?m)^assert: clay_display_list\\.cpp:192: known primitive kind$"
  -- $<TARGET_FILE:vexa-module-tests> clay_size_of_an_unknown_kind)
