# The connection layer run whole from the test module: its request and PPP records against the
# generator's oracle, and an absent lobby act reported once, or stopping a strict run.
set(T $<TARGET_FILE:vexa-module-tests>)

if(VEXA_NETWORK_CONNECTION_ORACLE)
  vexa_e2e_test(net_transport.records_match_the_oracle --clean-env
    --stdout "^net transport records ok$" --no-stdout "failed"
    -- ${T} net_transport_records ${VEXA_NETWORK_CONNECTION_ORACLE})
endif()

vexa_e2e_test(net_transport.absent_lobby_act_reported_once --clean-env
  --stdout "\\A\\[boot\\] frame 0 hole lobby_act_00\\nlobby act calls 2\\n\\Z" -- ${T} net_hole_twice)
vexa_e2e_test(net_transport.absent_lobby_act_strict_stops --clean-env --env PORT_BOOT_STRICT= --exit 134
  --stdout "\\A\\[boot\\] frame 0 hole lobby_act_00\\n\\Z" --stderr "^\\[host\\] guest called abort\\(\\)$"
  -- ${T} net_hole_twice)

# The dial-up on the synthetic disc with every service absent, cancelled from frame 200: the
# judgement after 61 held frames, the hang-up's 60 + 104 frames, code 237 handed over; the
# provider's login name and password appear on no line of the run.
vexa_e2e_test(net_transport.dial_up_cancelled_and_hung_up --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "(?m)^frame 261 connection step 5 error 237$"
  --stdout "(?m)^frame 428 connection step 16 error 237$"
  --stdout "(?m)^dial-up ended: code 237, connection step 16, connected 0$"
  --no-stdout "synth-user" --no-stdout "synth-pass" --no-stderr "synth-user" --no-stderr "synth-pass"
  -- ${T} net_dial_cancelled)

# The same dial-up drawn on the synthetic disc's network scene sets: dialog 24's window and its
# connection mark found in their shots while the status polls.
add_test(NAME e2e.net_transport.dial_up_dialog_drawn
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/net_dial_shots_run.py
    --program $<TARGET_FILE:vexa-module-tests> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --work ${CMAKE_BINARY_DIR}/e2e-net-dial-shots)
set_tests_properties(e2e.net_transport.dial_up_dialog_drawn PROPERTIES TIMEOUT 60)
