# Start-up of the module and the ways its run ends: traps, stack overflow, exits. The stops run
# without reports here; the report folders are tested with the reports.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(start.argv_default --clean-env --stdout "^args$" --stdout "^argv0 \\./this\\.program$" -- ${T} argv)
vexa_e2e_test(start.argv_passes_unconsumed --clean-env --stdout "^args \\[-x\\] \\[capture\\] \\[-zzz\\]$"
  -- ${T} argv -x capture -zzz)
vexa_e2e_test(start.environ_harness_run_adds_nothing --clean-env
  --stdout "^environ 1 PORT_HEADLESS=1$" --stdout "^getenv PORT_GPU unset$" -- ${T} environ)
vexa_e2e_test(start.environ_only_port_variables --clean-env --env PORT_GPU=1 --env NOT_PORT=2
  --stdout "^environ 1 PORT_GPU=1$" --stdout "^getenv PORT_GPU=1$" -- ${T} environ)
vexa_e2e_test(start.exit_handlers_newest_first --clean-env
  --stdout "^exit order 39 38 37 36 35 34 33 32 31 30 29 28 27 26 25 24 23 22 21 20 19 18 17 16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0$"
  --stdout "0\\nplain handler$" -- ${T} exit_handlers)
vexa_e2e_test(start.exit_code --clean-env --exit 7 -- ${T} exit_code)
vexa_e2e_test(start.unknown_scenario --clean-env --exit 2 --stdout "unknown scenario: nope" -- ${T} nope)

foreach(row
    "divide_by_zero|Integer divide by zero"
    "unreachable|Unreachable instruction executed"
    "out_of_bounds|Out-of-bounds access in linear memory or a table"
    "bad_slot|Invalid call_indirect or return_call_indirect"
    "call_depth|Call stack exhausted")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 scenario)
  list(GET parts 1 text)
  vexa_e2e_test(trap.${scenario} --clean-env --env PORT_NO_REPORTS=1 --exit 134 --stderr "^\\[host\\] wasm trap: ${text}$" -- ${T} ${scenario})
endforeach()

vexa_e2e_test(trap.stack_overflow --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^\\[host\\] guest stack overflow \\(stack pointer 0x[0-9a-f]+\\)$" -- ${T} stack_overflow)
vexa_e2e_test(trap.abort --clean-env --env PORT_NO_REPORTS=1 --exit 134 --stderr "^\\[host\\] guest called abort\\(\\)$" -- ${T} abort)

vexa_e2e_test(game.usage --clean-env --exit 2 --stderr "^usage: vexa_game \\[P70 capture\\]$"
  -- $<TARGET_FILE:vexa-game> one two)
