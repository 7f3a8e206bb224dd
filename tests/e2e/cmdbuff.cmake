# The training display's drawing cases of tools/make_cmdbuff_cases.py through cmdbuffsubput.
if(VEXA_CMDBUFF_CASES)
  vexa_e2e_test(cmdbuff.draw --clean-env --stdout "^cmdbuff cases ok: 305 histories"
    -- $<TARGET_FILE:vexa-module-tests> cmdbuff_cases ${VEXA_CMDBUFF_CASES})
endif()
