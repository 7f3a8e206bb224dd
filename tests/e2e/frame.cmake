# The GPU frame statistics line: every 60th frame, and only with PORT_GPU_STATS (any value).
set(T $<TARGET_FILE:vexa-module-tests>)
vexa_e2e_test(frame.gpu_stats_every_60_frames --clean-env --env PORT_GPU_STATS=
  --stdout "^flipped 120$"
  --stderr "\\A\\[gpu\\] frame 60 textures 0 hits 0 misses 0\n\\[gpu\\] frame 120 textures 0 hits 0 misses 0\n\\Z"
  -- ${T} gpu_flips_120)
vexa_e2e_test(frame.gpu_stats_only_when_asked --clean-env --stdout "^flipped 120$" --no-stderr "\\[gpu\\]"
  -- ${T} gpu_flips_120)
