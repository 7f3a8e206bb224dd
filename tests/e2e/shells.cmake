# The shared shell machinery on the generator's character data (tests/module/shells), the
# mutation run over live shells and their owners.
if(VEXA_CHARACTER_FIXTURES)
  set(T $<TARGET_FILE:vexa-module-tests>)
  set(C ${VEXA_CHARACTER_FIXTURES})
  vexa_e2e_test(shells.machinery --clean-env --stdout "^shells ok$" -- ${T} shells ${C})
  vexa_e2e_test(shells.mutation --clean-env --stdout "^shells mutation ok$" --timeout 900
    -- ${T} shells_mutation ${C} 2000)
endif()
