# The module's C library seen from outside: when buffered output reaches the descriptors.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(libc.stdout_held_until_flush --clean-env
  --stdout "^direct\\nheld 1\\|after\\nline\\nnext$" -- ${T} stdout_held_until_flush)
vexa_e2e_test(libc.stdout_flushed_at_exit --clean-env
  --stdout "^start\\ntail without newline$" -- ${T} stdout_flushed_at_exit)
vexa_e2e_test(libc.stdout_flushed_by_exit_call --clean-env --exit 3
  --stdout "^p\\npending$" -- ${T} stdout_flushed_by_exit_call)
vexa_e2e_test(libc.stderr_unbuffered --clean-env --stderr "^err1 x direct$" -- ${T} stderr_unbuffered)

# Local time in a zone with daylight saving time, and in UTC.
set(cet "TZ=CET-1CEST,M3.5.0,M10.5.0/3")
vexa_e2e_test(libc.local_time_cet --clean-env --env ${cet}
  --stdout "^zone -3600 daylight 1 names UTC\\+0100 UTC\\+0200$"
  --stdout "^local 1700000000 2023-11-14 23:13:20 \\+0100 dst 0$"
  --stdout "^local 1690000000 2023-07-22 06:26:40 \\+0200 dst 1$"
  --stdout "^mktime gap 1679794200 2023-03-26 03:30:00 \\+0200$"
  --stdout "^mktime fold-dst 1698539400 2023-10-29 02:30:00 \\+0200$"
  --stdout "^mktime fold-std 1698543000 2023-10-29 02:30:00 \\+0100$"
  --stdout "^mktime carry 1704063600 2024-01-01 00:00:00 \\+0100$"
  -- ${T} local_time)
vexa_e2e_test(libc.local_time_utc --clean-env --env TZ=UTC0
  --stdout "^zone 0 daylight 0 names UTC-0000 UTC-0000$"
  --stdout "^local 1700000000 2023-11-14 22:13:20 \\+0000 dst 0$"
  --stdout "^mktime gap 1679797800 2023-03-26 02:30:00 \\+0000$"
  --stdout "^mktime fold-dst 1698543000 2023-10-29 01:30:00 \\+0000$"
  --stdout "^mktime fold-std 1698546600 2023-10-29 02:30:00 \\+0000$"
  --stdout "^mktime carry 1704067200 2024-01-01 00:00:00 \\+0000$"
  -- ${T} local_time)

vexa_e2e_test(libc.assert_message_then_abort --clean-env --exit 134
  --stderr "stdio_scenarios\\.cpp:[0-9]+: .*assert_fails.*: Assertion `x == 2' failed\\.$"
  --stderr "^\\[host\\] guest called abort\\(\\)$" -- ${T} assert_fails)
