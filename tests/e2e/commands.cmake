# Input scripts of tools/make_command_fixture.py through the motion, charge and circle recognizers.
if(VEXA_COMMAND_FIXTURES)
  vexa_e2e_test(commands.scripts --clean-env --stdout "^command scripts ok: [0-9]+ scripts"
    -- $<TARGET_FILE:vexa-module-tests> command_scripts ${VEXA_COMMAND_FIXTURES})
endif()
