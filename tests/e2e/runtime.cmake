# The port runtime's reporters and stops, run whole from the test module's scenarios.
set(T $<TARGET_FILE:vexa-module-tests>)

# A hole reached twice prints one line and counts two calls; strict, the first one stops the run.
vexa_e2e_test(runtime.hole_reported_once --clean-env
  --stdout "\\A\\[boot\\] frame 0 hole scenario_hole\\nhole scenario_hole calls 2 first frame 0\\n\\Z" -- ${T} hole_twice)
vexa_e2e_test(runtime.hole_strict_stops_at_first --clean-env --env PORT_BOOT_STRICT= --exit 134
  --stdout "\\A\\[boot\\] frame 0 hole scenario_hole\\n\\Z" --stderr "^\\[host\\] guest called abort\\(\\)$"
  -- ${T} hole_twice)
vexa_e2e_test(runtime.hole_table_full --clean-env
  --stdout "(?s)\\[boot\\] frame 0 hole h2047\\n\\[boot\\] frame 0 hole h2048\\n\\[boot\\] frame 0 hole h2048\\ncount 2048, first h0 calls 2, last h2047\\n\\Z"
  -- ${T} hole_table_full)

vexa_e2e_test(runtime.refused_reported_once --clean-env
  --stdout "^results -1 -1 1$" --stderr "\\A\\[refused\\] WaitSema\\n\\[refused\\] modem_module_initialize\\n\\Z"
  -- ${T} refused_twice)
vexa_e2e_test(runtime.refused_strict_stops --clean-env --env PORT_BOOT_STRICT=0 --exit 134
  --stdout "\\A\\Z" --stderr "\\A\\[refused\\] WaitSema\\n\\[host\\] guest called abort\\(\\)\\n" -- ${T} refused_twice)

vexa_e2e_test(runtime.stubs_traced_once --clean-env --env PORT_TRACE_STUBS=1
  --stdout "^stubs done$" --stderr "\\A\\[stub\\] FlushCache\\n\\[stub\\] sceGsSyncPath\\n\\Z" -- ${T} stubs_twice)
vexa_e2e_test(runtime.stubs_silent_unless_1 --clean-env --env PORT_TRACE_STUBS=0
  --stdout "^stubs done$" --no-stderr "stub" -- ${T} stubs_twice)
vexa_e2e_test(runtime.stubs_silent_empty --clean-env --env PORT_TRACE_STUBS=
  --stdout "^stubs done$" --no-stderr "stub" -- ${T} stubs_twice)

vexa_e2e_test(runtime.live_arg_reported_once --clean-env --stdout "^live args 2$"
  --stderr "\\A\\[live-arg\\] exbs:1384: PS2 register argument unknown on the host, passing 0\\n\\[live-arg\\] win:813: PS2 register argument unknown on the host, passing 0\\n\\Z"
  -- ${T} live_args)
vexa_e2e_test(runtime.live_arg_strict_stops --clean-env --env PORT_LIVE_ARG_STRICT= --exit 134
  --stdout "\\A\\Z" --stderr "\\A\\[live-arg\\] exbs:1384: [^\\n]*\\n\\[host\\] guest called abort" -- ${T} live_args)

vexa_e2e_test(runtime.adapter_log_first_uses --clean-env
  --stdout "\\A0 Main_Loop__as__i32\\n12 FontPut__as_f32i32_i32\\n\\Z" -- ${T} adapter_log)

# The memory pool made only by its set-up, never by a use before it; and a heap that refuses it.
vexa_e2e_test(runtime.pool_made_only_by_its_set_up --clean-env
  --stdout "^before: block 0 ready 0 raw 0 mark 0$"
  --stdout "^ready 1 size 24117248 first block at begin 1 low moved 64$" -- ${T} pool_before_set_up)
vexa_e2e_test(runtime.pool_refused_by_the_heap --clean-env --exit 134
  --stderr "^port_mem_init: cannot allocate 4294967104 bytes$" --stderr "^\\[host\\] guest called abort\\(\\)$"
  -- ${T} pool_refused)

# The signal report names the holes reached so far and stops the run.
vexa_e2e_test(runtime.signal_report_after_holes --clean-env --exit 134
  --stdout "\\A\\[boot\\] frame 0 hole first_hole\\n\\[boot\\] frame 0 hole second_hole\\n\\[boot\\] frame 0: signal 11 after 2 holes \\(last second_hole\\)\\n\\Z"
  -- ${T} signal_after_holes)
vexa_e2e_test(runtime.signal_report_bus_error --clean-env --exit 134
  --stdout "^\\[boot\\] frame 0: signal 7 after 2 holes \\(last second_hole\\)$" -- ${T} signal_after_holes 7)
vexa_e2e_test(runtime.signal_report_without_holes --clean-env --exit 134
  --stdout "\\A\\[boot\\] frame 0: signal 11 after 0 holes \\(last -\\)\\n\\Z" -- ${T} signal_without_holes)

# Clocks: the fixed-clock switch is on only for a value beginning with 1.
vexa_e2e_test(runtime.fixed_clock_on --clean-env --env PORT_FIXED_CLOCK=1 --env PORT_NO_PACE=1
  --stdout "^fixed 1 value 33334$" -- ${T} fixed_clock_switch)
vexa_e2e_test(runtime.fixed_clock_on_10 --clean-env --env PORT_FIXED_CLOCK=10 --env PORT_NO_PACE=1
  --stdout "^fixed 1 value 33334$" -- ${T} fixed_clock_switch)
vexa_e2e_test(runtime.fixed_clock_off_0 --clean-env --env PORT_FIXED_CLOCK=0 --env PORT_NO_PACE=1
  --stdout "^fixed 0 value 0$" -- ${T} fixed_clock_switch)
vexa_e2e_test(runtime.fixed_clock_off_unset --clean-env --env PORT_NO_PACE=1
  --stdout "^fixed 0 value 0$" -- ${T} fixed_clock_switch)
# Host dates in local time (UTC here): BCD console clock, four-digit year from the last two.
vexa_e2e_test(runtime.clock_end_of_2024 --clean-env --env TZ=UTC
  --stdout "^date 2024-12-31 23:59:58 0$" --stdout "^cd 00 58 59 23 00 31 12 24$" --stdout "^us 3119497083$"
  -- ${T} clock_dates 1735689598123.9)
vexa_e2e_test(runtime.clock_1999_reads_as_2099 --clean-env --env TZ=UTC
  --stdout "^date 2099-6-1 12:0:0 0$" --stdout "^cd 00 00 00 12 00 01 06 99$" -- ${T} clock_dates 928238400000)
vexa_e2e_test(runtime.clock_local_time --clean-env --env TZ=UTC-2
  --stdout "^date 2025-3-15 1:30:0 0$" -- ${T} clock_dates 1741995000000)
vexa_e2e_test(runtime.clock_not_a_number --clean-env --env TZ=UTC
  --stdout "^date 2070-1-1 0:0:0 0$" --stdout "^cd 00 00 00 00 00 01 01 70$" -- ${T} clock_dates nan)
vexa_e2e_test(runtime.clock_fixed_date --clean-env --env TZ=UTC --env PORT_FIXED_CLOCK=1
  --stdout "^date 2001-9-13 0:0:0 0$" --stdout "^cd 00 00 00 00 00 13 09 01$" --stdout "^us 0$"
  -- ${T} clock_dates 1735689598123)

# Pacing on the host's clock: paced by default; PORT_NO_PACE=1 makes the host skip every sleep.
vexa_e2e_test(runtime.pacing_sleeps --clean-env --stdout "^waits 30 took paced$" -- ${T} paced_waits 30)
vexa_e2e_test(runtime.pacing_off_never_sleeps --clean-env --env PORT_NO_PACE=1
  --stdout "^waits 600 took less$" -- ${T} paced_waits 600)
