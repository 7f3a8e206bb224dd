# The window, the software presentation, the quit keys and dialog, the sound push and the
# report's last-frame picture, seen from outside. Window cases run under Xvfb, one at a time.
set(T $<TARGET_FILE:vexa-module-tests>)
set(VEXA_WINDOW_RUN ${CMAKE_CURRENT_SOURCE_DIR}/window_run.py)

function(vexa_window_test name)
  add_test(NAME e2e.${name} COMMAND ${Python3_EXECUTABLE} ${VEXA_WINDOW_RUN} ${ARGN})
  vexa_run_timeout(e2e.${name} 60 ${ARGN})
endfunction()

function(vexa_xvfb_test name)
  add_test(NAME e2e.${name} COMMAND ${VEXA_XVFB} -s "-screen 0 1920x1080x24"
    ${Python3_EXECUTABLE} ${VEXA_WINDOW_RUN} ${ARGN})
  set_tests_properties(e2e.${name} PROPERTIES RESOURCE_LOCK xvfb)
  vexa_run_timeout(e2e.${name} 60 ${ARGN})
endfunction()

# A player run whose GPU start finds no driver it has (vulkan): the notice (its box already shown
# once, says game.ini), then the software window, its frames scaled into shared-memory images
# since Xvfb's OpenGL is drawn on the processor.
set(VEXA_PLAYER --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR= --env SDL_GPU_DRIVER=vulkan
  "--put=user/game.ini=# Vexa Clash game settings\\nno_gpu_notice=shown\\n")
set(VEXA_GAME_WINDOW "focus:^Vexa Clash \\(native\\)$")
set(VEXA_DIALOG "focus:^Vexa Clash$")

vexa_xvfb_test(window.software_path ${VEXA_PLAYER}
  --do "${VEXA_GAME_WINDOW}" --do sleep:1 --do key:F12
  --stderr "^\\[host\\] No graphics driver the game can use was found "
  --stderr "^\\[video\\] window 960x720 aspect=4:3 scale=fit filter=linear vsync=(on|off) hidpi=on density=1.00$"
  --stderr "^\\[video\\] CPU frames scaled into X11 shared-memory images \\((avx2|sse4\\.2)\\)$"
  --stderr "^\\[host\\] quit: F12$" --check "file:user/game.ini=^window=960x720\\nfullscreen=off$"
  -- ${T} --play software_frames 20)

# Where a white frame lands in a 1920 x 1080 window, from a capture of the screen.
vexa_xvfb_test(window.letterbox_fit ${VEXA_PLAYER} --env PORT_WINDOW_SIZE=1920x1080
  --do "${VEXA_GAME_WINDOW}" --do sleep:1 --do box:1440x1080+240+0 --do key:F12
  -- ${T} --play software_frames 20)
vexa_xvfb_test(window.letterbox_integer ${VEXA_PLAYER} --env PORT_WINDOW_SIZE=1920x1080 --env PORT_SCALE=integer
  --do "${VEXA_GAME_WINDOW}" --do sleep:1 --do box:1195x896+362+92 --do key:F12
  -- ${T} --play software_frames 20)

vexa_xvfb_test(window.fullscreen_key ${VEXA_PLAYER}
  --do "${VEXA_GAME_WINDOW}" --do key:F11 "--do=log:^\\[video\\] fullscreen on$" --do key:F12
  --stderr "^\\[host\\] quit: F12$" --check "file:user/game.ini=^fullscreen=on$"
  -- ${T} --play software_frames 20)

# F11 on and off, under a window manager (openbox) and on a bare X server, on both paths: on
# fills the screen (under the window manager: with none, nothing resizes the window); off gives
# back the window at its size and place with the whole picture in it (its capture kept in
# window_shots/), and game.ini keeps the window's size, never the screen's.
set(VEXA_GPU_PLAYER --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR= --env PORT_GPU=1
  "--put=user/game.ini=# Vexa Clash game settings\\n")
foreach(row "software|${T} --play software_frames 20" "gpu|${T} --play gpu_frames 20")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 path)
  list(GET parts 1 program)
  separate_arguments(program)
  set(player ${VEXA_PLAYER})
  if(path STREQUAL "gpu")
    set(player ${VEXA_GPU_PLAYER} --stderr "^\\[hal-host\\] sdl3-gpu \\(opengl\\)")
  endif()
  foreach(label wm bare_x)
    set(wm "")
    set(filled "")
    if(label STREQUAL "wm")
      set(wm --wm)
      set(filled --do screen)
    endif()
    vexa_xvfb_test(window.fullscreen_off_gives_back_the_window_${label}_${path} ${wm} ${player}
      --do "${VEXA_GAME_WINDOW}" --do sleep:1 --do place:windowed
      --do key:F11 "--do=log:^\\[video\\] fullscreen on$" ${filled}
      --do key:F11 "--do=log:^\\[video\\] fullscreen off$" --do placed:windowed
      --do whole:${CMAKE_CURRENT_BINARY_DIR}/window_shots/fullscreen_off_${label}_${path}.png --do key:F12
      --stderr "^\\[host\\] quit: F12$" --check "file:user/game.ini=^window=960x720\\nfullscreen=off$"
      -- ${program})
    set_tests_properties(e2e.window.fullscreen_off_gives_back_the_window_${label}_${path} PROPERTIES TIMEOUT 180)
  endforeach()
endforeach()

# Starting fullscreen: the window line says so, and the exit remembers it.
vexa_xvfb_test(window.fullscreen_start ${VEXA_PLAYER} --env PORT_FULLSCREEN=1
  --do "${VEXA_GAME_WINDOW}" --do sleep:1 --do key:F12
  --stderr "^\\[video\\] window 960x720 fullscreen aspect=4:3 " --no-stderr "\\[video\\] fullscreen:"
  --check "file:user/game.ini=^fullscreen=on$"
  -- ${T} --play software_frames 20)

vexa_xvfb_test(window.escape_then_quit ${VEXA_PLAYER}
  --do "${VEXA_GAME_WINDOW}" --do key:Escape --do "${VEXA_DIALOG}" --do key:Return
  --stderr "^\\[host\\] quit: Escape, confirmed$"
  -- ${T} --play software_frames 20)

# Escape in the dialog plays on (the frames go on, and F12 then quits); while the dialog is open
# no freeze is counted. The dialog stays open more than twice the stall, which lies far past the
# gap between two frames, on a loaded machine too.
vexa_xvfb_test(window.escape_plays_on ${VEXA_PLAYER} --env PORT_STALL_SECONDS=3
  --do "${VEXA_GAME_WINDOW}" --do key:Escape --do "${VEXA_DIALOG}" --do sleep:7 --do "${VEXA_DIALOG}" --do key:Escape
  --do sleep:2 --do "${VEXA_GAME_WINDOW}" --do key:F12
  --stderr "^\\[host\\] quit: F12$" --no-stderr "quit: Escape" --no-stderr "freeze"
  -- ${T} --play software_frames 30)

# Without the note in game.ini the notice is shown once in a box, and the note is written.
vexa_xvfb_test(window.notice_box --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR= --env SDL_GPU_DRIVER=vulkan
  --do "${VEXA_DIALOG}" --do key:Return --do "${VEXA_GAME_WINDOW}" --do key:F12
  --check "file:user/game.ini=^no_gpu_notice=shown$"
  -- ${T} --play software_frames 20)

# The game as a player starts it on the processor (PORT_GPU=0): its first frame opens the window,
# which shows the game's own frames, and the keys of the window act: F12 quits, through the event
# pump or the pad read, whichever sees it first.
add_test(NAME e2e.window.software_path_chosen COMMAND ${VEXA_XVFB} -s "-screen 0 1920x1080x24"
  ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/software_window_run.py $<TARGET_FILE:vexa-game>
  ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
set_tests_properties(e2e.window.software_path_chosen PROPERTIES RESOURCE_LOCK xvfb TIMEOUT 300)
vexa_xvfb_test(window.software_path_chosen_quits --env PORT_GPU=0 --env PORT_SAVE_DIR={tmp}/user
  --do "${VEXA_GAME_WINDOW}" --do key:F12
  --stderr "^\\[video\\] CPU frames scaled into X11 shared-memory images " --stderr "^(\\[host\\] quit: F12|\\[pad-host\\] quit)$"
  --no-stderr "No graphics driver" --check "file:user/game.ini=^window=960x720\\nfullscreen=off$"
  -- $<TARGET_FILE:vexa-game> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
# The same without a display: the player is told, and the run stops.
vexa_e2e_test(window.software_path_without_a_display --clean-env --env PORT_GPU=0 --env SDL_VIDEODRIVER=x11
  --env PORT_NO_DIALOG=1 --env PORT_SAVE_DIR=${CMAKE_CURRENT_BINARY_DIR}/software_path_without_a_display --exit 2
  --stderr "^\\[hal-sdl3\\] video init: " --stderr "^\\[host\\] The game could not open a window\\.$"
  -- $<TARGET_FILE:vexa-game> --disc ${VEXA_SYNTH_DISC_ROOT}/synth.iso)

# One second of a 1 kHz sine pushed without an audio device, copied to a raw file.
vexa_window_test(sound.sine_to_pcm_file --env PORT_HEADLESS=1 --env PORT_SND_PCM_OUT={tmp}/out.raw
  --stdout "^every push: no audio stream$" --check sox:out.raw
  -- ${T} sine_push)

# A fatal stop of a player run: the last presented frame, opaque, in the report; before any
# present, no picture and no wait for one.
vexa_window_test(picture.last_frame --exit 134 --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR= --env PORT_HEADLESS=1
  --check "picture:user/reports/*-trap/last_frame.png" --no-stderr "no last frame"
  -- ${T} --play present_then_trap 30)
vexa_window_test(picture.none_before_a_frame --exit 134 --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR=
  --env PORT_HEADLESS=1 --check "absent:user/reports/*-trap/last_frame.png" --check "file:user/reports/*-trap/report.txt=^kind: trap$"
  --no-stderr "no last frame"
  -- ${T} --play present_then_trap 0)
