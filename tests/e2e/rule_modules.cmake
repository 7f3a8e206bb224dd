# A rule module built by clang as a pack ships it, bound end to end by the test module.
if(VEXA_RULE_FIXTURES)
  vexa_e2e_test(rule_modules.c_module_bound --clean-env --stdout "rule module bound ok"
    -- $<TARGET_FILE:vexa-module-tests> rule_module_bound ${VEXA_RULE_FIXTURES})
endif()

# Every trap of rule code ends the run with one line naming the plugin, then the host's abort
# (exit 134): one row a message, each a case of the test module's rule_trap scenario.
set(rule_trap_cases
  "no_module|hook called with no rules module"
  "unbound_hook|hook called with no rules module"
  "hook_total|hook called with no rules module"
  "div_zero|integer divide by zero"
  "div_overflow|integer overflow"
  "trunc_nan|invalid conversion to integer"
  "unreachable|unreachable executed"
  "load_out_of_bounds|memory access out of bounds"
  "init_out_of_bounds|memory\\.init out of bounds"
  "table_get|unsupported instruction"
  "null_entry|indirect call to a null table entry"
  "type_mismatch|indirect call type mismatch"
  "depth|call stack exhausted"
  "labels|label stack exhausted"
  "endless|rule call ran too long"
  "stack_pointer|rules module stack exhausted"
  "null_slot|call through a null function pointer"
  "refused_slot|call through slot [0-9]+, which rule modules may not call"
  "vsync_slot|call through slot [0-9]+, which rule modules may not call"
  "runtime_slot|call through slot [0-9]+, which rule modules may not call"
  "slot_type|call to dm_die_ck_vanilla with type :v, it has type ii:i"
  "file_access|file access refused: /tmp/vexa_rule_refused"
  "flmemset_loop|rule call ran too long"
  "plmemcpy_loop|rule call ran too long"
  "game_call_loop|rule call ran too long"
  "slow_game_calls|rule call ran too long"
  "fill_count_past_end|memory access out of bounds"
  "memset_count_past_end|memset of 4294967295 bytes at 0x10 outside memory")
foreach(row IN LISTS rule_trap_cases)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 case)
  list(GET row 1 message)
  vexa_e2e_test(rule_modules.trap_${case} --clean-env --env PORT_NO_REPORTS=1 --env PORT_NO_DIALOG=1 --exit 134
    --stderr "^\\[rules\\] trap-pack: trap: ${message}( \\(.*\\))?$"
    -- $<TARGET_FILE:vexa-module-tests> rule_trap ${case})
endforeach()
