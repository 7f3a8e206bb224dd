# The fight presentation on the synthetic disc: the round call reads the generated layout tables
# from the loaded data block (seven common pieces of the table's kinds, a lettering group of
# three for the round word and one for the digit) and the notice lines are the generated texts.
vexa_e2e_test(presentation.round_call_from_the_disc_tables --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^round_call kind 0 frame 40 set \\+96 common 7 kinds 5,6,7,8,9,11,12 labels 6 shown 11$"
  --stdout "^notice last VEXA CLASH PORT TEST DATA$"
  -- $<TARGET_FILE:vexa-module-tests> presentation_round_call)
