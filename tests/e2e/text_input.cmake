# The text entry's character tables as the synthetic disc carries them, loaded as at boot and
# checked against the oracle of tools/make_text_input_data.py.
if(VEXA_TEXT_INPUT_ORACLE)
  vexa_e2e_test(text_input.codes_on_the_synthetic_disc --clean-env
    --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
    --stdout "^text codes ok$" --no-stdout "failed"
    -- $<TARGET_FILE:vexa-module-tests> text_codes ${VEXA_TEXT_INPUT_ORACLE})
endif()
