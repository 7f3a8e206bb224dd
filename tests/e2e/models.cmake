# AMO, AHI and TIM2 readers against the generators' files and expectations.
if(VEXA_MODEL_FIXTURES)
  set(T $<TARGET_FILE:vexa-module-tests>)
  set(M ${VEXA_MODEL_FIXTURES})
  vexa_e2e_test(models.amo_files --clean-env --stdout "^amo files ok$" --no-stderr "FAIL" -- ${T} amo_files ${M}/amo)
  vexa_e2e_test(models.ahi_files --clean-env --stdout "^ahi files ok$"
    --stderr "^flGetHierarchy: link of node 1 leaves the tree$" -- ${T} ahi_files ${M}/ahi)
  vexa_e2e_test(models.tim2_files --clean-env --stdout "^tim2 files ok$" -- ${T} tim2_files ${M}/tim2)
  vexa_e2e_test(models.damaged_files --clean-env --stdout "^model file damage ok$" --timeout 900
    -- ${T} model_file_damage ${M}/amo ${M}/ahi ${M}/tim2)
endif()
