# The network menu's models, the network background and a yes-no dialog on the synthetic disc's
# network scene sets: the models in their places, the dialog's lines from the window's 31st frame.
add_test(NAME e2e.net_toolkit.menu_models_background_and_dialog_drawn
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/net_toolkit_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-net-toolkit)
set_tests_properties(e2e.net_toolkit.menu_models_background_and_dialog_drawn PROPERTIES TIMEOUT 60)
