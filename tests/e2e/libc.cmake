# The module's C library seen from outside: when buffered output reaches the descriptors.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(libc.stdout_held_until_flush --clean-env
  --stdout "^direct\\nheld 1\\|after\\nline\\nnext$" -- ${T} stdout_held_until_flush)
vexa_e2e_test(libc.stdout_flushed_at_exit --clean-env
  --stdout "^start\\ntail without newline$" -- ${T} stdout_flushed_at_exit)
vexa_e2e_test(libc.stdout_flushed_by_exit_call --clean-env --exit 3
  --stdout "^p\\npending$" -- ${T} stdout_flushed_by_exit_call)
vexa_e2e_test(libc.stderr_unbuffered --clean-env --stderr "^err1 x direct$" -- ${T} stderr_unbuffered)
