# The character phase's model items on the synthetic disc's tables: all 47 made with kinds 0-12
# and every handler cell built; side 0 choosing alone keeps its items and side 1's choosing kinds
# leave; the cursor shows once the opening's lock ends; no table index reaches past its table.
vexa_e2e_test(select.models_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^select models 47 kinds 0x1fff cells 13$"
  --stdout "^select models left 35 shown [1-9][0-9]*, cursor shown from frame 141, holes 0$"
  -- $<TARGET_FILE:vexa-module-tests> select_models_on_disc)
