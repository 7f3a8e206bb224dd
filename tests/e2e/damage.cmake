# The damage cases of tools/make_damage_cases.py through calc_main and the guard.
if(VEXA_DAMAGE_CASES)
  vexa_e2e_test(damage.cases --clean-env --stdout "^damage cases ok: 10000 hits, 10000 guards"
    -- $<TARGET_FILE:vexa-module-tests> damage_cases ${VEXA_DAMAGE_CASES})
endif()
