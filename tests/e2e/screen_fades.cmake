# A fade out drawn by the module on the software path against the colour blended in Python.
add_test(NAME e2e.screen.fade_picture COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/fade_picture.py
  $<TARGET_FILE:vexa-module-tests> ${CMAKE_BINARY_DIR}/e2e-fade-picture)
set_tests_properties(e2e.screen.fade_picture PROPERTIES TIMEOUT 60)
