# A rule module built by clang as a pack ships it, bound end to end by the test module.
if(VEXA_RULE_FIXTURES)
  vexa_e2e_test(rule_modules.c_module_bound --clean-env --stdout "rule module bound ok"
    -- $<TARGET_FILE:vexa-module-tests> rule_module_bound ${VEXA_RULE_FIXTURES})
endif()
