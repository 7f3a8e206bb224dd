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
