# The graphics path chosen at the first drawing call, and the "[gpu]" lines of the GPU start.
set(T $<TARGET_FILE:vexa-module-tests>)

foreach(row "unset|" "zero|--env;PORT_GPU=0" "empty|--env;PORT_GPU=")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(SUBLIST parts 1 -1 env)
  vexa_e2e_test(hal.gpu_off_port_gpu_${label} --clean-env ${env}
    --stdout "^gpu active 0$" --no-stderr "\\[gpu\\]" --no-stderr "\\[hal-host\\]" -- ${T} hal_gpu_active)
endforeach()

# No GPU back end in the host yet: the start fails, the host falls back to its software window
# and the CPU path stays (\x3b is the semicolon, which CMake would take for a list separator).
vexa_e2e_test(hal.gpu_start_without_backend --clean-env --env PORT_GPU=1
  --stdout "^gpu active 0$"
  --stderr "^\\[hal-host\\] no GPU backend in this executable\n\\[host\\] No graphics driver"
  --stderr "^\\[gpu\\] backend create failed\\x3b CPU path$"
  -- ${T} hal_gpu_active)

# A host that accepts: the start line with the table, its description, size, scale and readback.
vexa_e2e_test(hal.gpu_start_headless_reads_back --clean-env --env PORT_GPU=1 --env PORT_HEADLESS=1
  --stdout "^gpu active 1$" --stderr "^\\[gpu\\] host-import \\(host import\\) 640x448 scale 1\\.00 readback$"
  -- ${T} hal_gpu_accepting)
vexa_e2e_test(hal.gpu_start_scaled_never_reads_back --clean-env --env PORT_GPU=1 --env PORT_GPU_SCALE=2
  --env PORT_GPU_READBACK=1
  --stdout "^gpu active 1$" --stderr "^\\[gpu\\] host-import \\(host import\\) 640x448 scale 2\\.00$"
  -- ${T} hal_gpu_accepting)
vexa_e2e_test(hal.gpu_accepting_host_unused_without_port_gpu --clean-env
  --stdout "^gpu active 0$" --no-stderr "\\[gpu\\]" -- ${T} hal_gpu_accepting)

# Raw GIF packets are dropped: one line however many arrive.
vexa_e2e_test(hal.gif_packets_reported_once --clean-env --stdout "^dropped 3$"
  --stderr "\\AflpsAddQueue: raw GIF packet dropped\n\\Z" -- ${T} hal_gif_packets)
