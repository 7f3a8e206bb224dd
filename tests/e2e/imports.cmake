# The system-call imports where the answer is the run's end or depends on the environment.
set(T $<TARGET_FILE:vexa-module-tests>)

# Range failures end as the fatal "trap" with the address and the length checked, at the end of
# the test module's memory.
math(EXPR mem_end "${VEXA_TEST_MODULE_PAGES} * 65536" OUTPUT_FORMAT HEXADECIMAL)
foreach(back 3 5 16)
  math(EXPR mem_end_${back} "${VEXA_TEST_MODULE_PAGES} * 65536 - ${back}" OUTPUT_FORMAT HEXADECIMAL)
endforeach()
math(EXPR mem_size "${VEXA_TEST_MODULE_PAGES} * 65536")
vexa_e2e_test(imports.range_word_at_end --clean-env --exit 134 --stdout "^end ${mem_end}$"
  --stderr "^\\[host\\] guest range ${mem_end_3}\\+0x4 outside memory$" --no-stderr "not reached" -- ${T} range_word_at_end)
vexa_e2e_test(imports.range_string_unterminated --clean-env --exit 134
  --stderr "^\\[host\\] guest range ${mem_end_5}\\+0x5 outside memory$" -- ${T} range_string_unterminated)
vexa_e2e_test(imports.range_string_past_end --clean-env --exit 134
  --stderr "^\\[host\\] guest range ${mem_end}\\+0x1 outside memory$" -- ${T} range_string_past_end)
vexa_e2e_test(imports.range_buffer_length --clean-env --exit 134
  --stderr "^\\[host\\] guest range ${mem_end_16}\\+0x11 outside memory$" -- ${T} range_buffer_length)

# Only PORT_ variables count: "PORT_GPU=1" and its zero.
vexa_e2e_test(imports.environ_sizes_port_only --clean-env --env PORT_GPU=1
  --stdout "^environ count 1 size 11$" -- ${T} environ_sizes)
# A harness run's only PORT_ variable is the runner's "PORT_HEADLESS=1"; NOT_PORT is not counted.
vexa_e2e_test(imports.environ_sizes_none --clean-env --env NOT_PORT=1 --stdout "^environ count 1 size 16$" -- ${T} environ_sizes)

# Zones: name, expected zone and daylight words, the two names, and local time at 0 and 648000000.
foreach(row
    "east_one_hour|XYZ-1|-3600|0|UTC\\+0100 UTC\\+0100|0 0 1 1 0 70 4 0 0 3600|0 0 1 15 6 90 0 195 0 3600"
    "utc|UTC0|0|0|UTC-0000 UTC-0000|0 0 0 1 0 70 4 0 0 0|0 0 0 15 6 90 0 195 0 0"
    "east_with_summer_time|CET-1CEST,M3.5.0,M10.5.0/3|-3600|1|UTC\\+0100 UTC\\+0200|0 0 1 1 0 70 4 0 0 3600|0 0 2 15 6 90 0 195 1 7200"
    "west_with_summer_time|EST5EDT,M3.2.0,M11.1.0|18000|1|UTC-0500 UTC-0400|0 0 19 31 11 69 3 364 0 -18000|0 0 20 14 6 90 6 194 1 -14400"
    "half_hour_west|XYZ+3:30|12600|0|UTC-0330 UTC-0330|0 30 20 31 11 69 3 364 0 -12600|0 30 20 14 6 90 6 194 0 -12600")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 tz)
  list(GET parts 2 zone)
  list(GET parts 3 daylight)
  list(GET parts 4 names)
  list(GET parts 5 epoch)
  list(GET parts 6 july)
  vexa_e2e_test(imports.tzset_${name} --clean-env --env TZ=${tz}
    --stdout "^zone ${zone}$" --stdout "^daylight ${daylight}$" --stdout "^names ${names}$"
    --stdout "^local ${epoch}$" --stdout "^local ${july}$" -- ${T} timezone)
endforeach()

# PORT_NO_PACE beginning with 1 turns the pacing sleep off; any other value keeps it.
vexa_e2e_test(imports.sleep_unpaced --clean-env --env PORT_NO_PACE=1 --stdout "^skipped$" -- ${T} pacing_sleep)
vexa_e2e_test(imports.sleep_paced --clean-env --env PORT_NO_PACE=0 --stdout "^slept$" -- ${T} pacing_sleep)

# The memory dump at exit: written whole to a writable file, a failure to open ends with 134.
# The checker runs the scenario, then reports its exit code, the dump's size and whether the
# run-time marker is inside.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/imports_memdump_check.sh [=[
dump="$PORT_BOOT_MEMDUMP"
rm -f "$dump"
"$1" memdump_marker
code=$?
echo "exit $code size $(stat -c %s "$dump") marker $(grep -c -a vexa-memdump-6789 "$dump")"
rm -f "$dump"
]=])
vexa_e2e_test(imports.memdump_written --clean-env --env PORT_BOOT_MEMDUMP=${CMAKE_CURRENT_BINARY_DIR}/imports_memdump.bin
  --stdout "^exit 7 size ${mem_size} marker 1$" -- sh ${CMAKE_CURRENT_BINARY_DIR}/imports_memdump_check.sh ${T})
vexa_e2e_test(imports.memdump_unwritable --clean-env --env PORT_BOOT_MEMDUMP=/nonexistent-folder/dump.bin --exit 134
  --stderr "^\\[host\\] memory dump: No such file or directory$" -- ${T} exit_code)
