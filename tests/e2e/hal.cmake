# The graphics path chosen at the first drawing call, and the "[gpu]" lines of the GPU start.
set(T $<TARGET_FILE:vexa-module-tests>)

foreach(row "unset|" "zero|--env;PORT_GPU=0" "empty|--env;PORT_GPU=")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(SUBLIST parts 1 -1 env)
  vexa_e2e_test(hal.gpu_off_port_gpu_${label} --clean-env ${env}
    --stdout "^gpu active 0$" --no-stderr "\\[gpu\\]" --no-stderr "\\[hal-host\\]" -- ${T} hal_gpu_active)
endforeach()

# The back end cannot start without a display (X11 asked for, none there): the host falls back and
# the CPU path stays (\x3b is the semicolon, which CMake would take for a list separator).
vexa_e2e_test(hal.gpu_start_without_display --clean-env --env PORT_GPU=1 --env SDL_VIDEODRIVER=x11
  --stdout "^gpu active 0$"
  --stderr "^\\[hal-sdl3\\] video init: " --no-stderr "\\[hal-host\\] sdl3-gpu"
  --stderr "^\\[gpu\\] backend create failed\\x3b CPU path$"
  -- ${T} hal_gpu_active)

# Under Xvfb the OpenGL back end starts, headless, and the module reads back; a driver other
# than OpenGL, or Direct3D 11 alone, leaves the CPU path (the latter without a device line).
foreach(row "started|opengl|^\\[hal-host\\] sdl3-gpu \\(opengl\\) 640x448 scale 1\\.00 headless$|^\\[gpu\\] host-import \\(host import\\) 640x448 scale 1\\.00 readback$"
            "vulkan|vulkan|^\\[hal-sdl3\\] device: |^\\[gpu\\] backend create failed\\x3b CPU path$"
            "direct3d11|DIRECT3D11|^\\[gpu\\] backend create failed\\x3b CPU path$|(?s)\\A(?!.*device:)")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(GET parts 1 driver)
  list(GET parts 2 first)
  list(GET parts 3 second)
  add_test(NAME e2e.hal.gpu_opengl_${label} COMMAND ${VEXA_XVFB} sh -c
    "exec \"$0\" \"$@\" --env DISPLAY=$DISPLAY -- ${T} hal_gpu_active" ${Python3_EXECUTABLE} ${VEXA_EXPECT_RUN}
    --clean-env --env PORT_GPU=1 --env PORT_HEADLESS=1 --env SDL_GPU_DRIVER=${driver}
    --stderr "${first}" --stderr "${second}")
  set_tests_properties(e2e.hal.gpu_opengl_${label} PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb)
endforeach()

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

# Widescreen widens the GPU path's frame to 854 pixels: the first frame's shot shows it.
add_test(NAME e2e.hal.widescreen_shot_width COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE}
  ${CMAKE_CURRENT_SOURCE_DIR}/widescreen_shot.py $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
  ${CMAKE_CURRENT_BINARY_DIR}/widescreen_shot_work)
set_tests_properties(e2e.hal.widescreen_shot_width PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb SKIP_RETURN_CODE 77)
# A harness run on the synthetic disc on the GPU path writes the asked-for shots once each.
add_test(NAME e2e.hal.gpu_shots_on_the_synthetic_disc
  COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gpu_shots.py $<TARGET_FILE:vexa-game>
    ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/gpu_shots_work)
set_tests_properties(e2e.hal.gpu_shots_on_the_synthetic_disc PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb)
# Boot shots on the OpenGL path in a window hold the frame the software path's shots show.
add_test(NAME e2e.hal.gpu_window_boot_shots
  COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gpu_window_boot_shots.py
    $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso ${CMAKE_CURRENT_BINARY_DIR}/gpu_window_boot_shots_work)
set_tests_properties(e2e.hal.gpu_window_boot_shots PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb)
