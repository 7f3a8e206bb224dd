# Graphics library runs that end in a fatal stop.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(graphics.memory_handles_lowest_first_then_abort --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stdout "^handles 1\\.\\.12287 in order, 12287 live$" --stdout "^reused 5$"
  --stderr "^flPS2GetSystemMemoryHandle: out of handles/memory \\(size 77\\)$"
  -- ${T} graphics_memory_handles_lowest_first)
vexa_e2e_test(graphics.memory_handle_heap_refused --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stdout "^first 1$"
  --stderr "^flPS2GetSystemMemoryHandle: out of handles/memory \\(size 2147483647\\)$"
  -- ${T} graphics_memory_handle_heap_refused)
vexa_e2e_test(graphics.lock_modes_reported_once --clean-env
  --stdout "^locks 5:1 1:1 0:1 2:1 6:1 3:1 7:1 1:1$" --stdout "^mode word 1$"
  --stderr "(?s)^flLockTexture: mode 1 treated as 0 on the host\nflLockTexture: mode 2 treated as 0 on the host\nflLockTexture: mode 3 treated as 0 on the host\n"
  --no-stderr "(?s)mode 1 treated.*mode 1 treated" --no-stderr "mode 0 treated"
  -- ${T} graphics_lock_modes_reported_once)
