# The text entry's character tables as the synthetic disc carries them, loaded as at boot and
# checked against the oracle of tools/make_text_input_data.py.
if(VEXA_TEXT_INPUT_ORACLE)
  vexa_e2e_test(text_input.codes_on_the_synthetic_disc --clean-env
    --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --stdout "^text codes ok$" --no-stdout "failed"
    -- $<TARGET_FILE:vexa-module-tests> text_codes ${VEXA_TEXT_INPUT_ORACLE})
endif()

# The absent keyboard and conversion services, each called twice: one line each on its first
# use, two calls counted, the refused USB keyboard calls -1 each; strict, the first one stops.
vexa_e2e_test(text_input.absent_services_reported_once --clean-env
  --stdout "\\A(\\[boot\\] frame 0 hole [A-Za-z0-9_]+\\n){44}refused -9\\n(hole [A-Za-z0-9_]+ calls 2\\n){44}\\Z"
  --stdout "hole apiask_28_OpenDic\\n" --stdout "hole usbkbdm_init_0036ABF0\\n" --stdout "hole bunsetu_len\\n"
  --stderr "\\A(\\[refused\\] sceUsbKb[A-Za-z]+\\n){9}\\Z"
  -- $<TARGET_FILE:vexa-module-tests> text_holes)
vexa_e2e_test(text_input.absent_services_strict_stop_at_the_first --clean-env --env PORT_BOOT_STRICT= --exit 134
  --stdout "\\A\\[boot\\] frame 0 hole api_none\\n\\Z" --stderr "guest called abort"
  -- $<TARGET_FILE:vexa-module-tests> text_holes)

# A handle-name entry typed with the pad on the disc's software keyboard: the keyboard drawn in
# its shots, the entry confirmed with the typed text, only the services it reached reported.
add_test(NAME e2e.text_input.handle_entry_typed_on_the_software_keyboard
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/text_entry_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-text-entry)
set_tests_properties(e2e.text_input.handle_entry_typed_on_the_software_keyboard PROPERTIES TIMEOUT 120)
