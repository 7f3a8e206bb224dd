# The module's pad script reader agrees with an independent reader on random and damaged scripts.
add_test(NAME e2e.pads.script_reader_agrees
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pad_script_agree.py
          $<TARGET_FILE:vexa-module-tests> 4000 21)
set_tests_properties(e2e.pads.script_reader_agrees PROPERTIES TIMEOUT 60)
# The stick angle and magnitude of every position agree with the steps computed in Python.
add_test(NAME e2e.pads.stick_dir_agrees
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/stick_dir_agree.py $<TARGET_FILE:vexa-module-tests>)
set_tests_properties(e2e.pads.stick_dir_agrees PROPERTIES TIMEOUT 60)
