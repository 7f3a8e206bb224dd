# The module's pad script reader agrees with an independent reader on random and damaged scripts.
add_test(NAME e2e.pads.script_reader_agrees
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pad_script_agree.py
          $<TARGET_FILE:vexa-module-tests> 4000 21)
