# The command line of vexa-game: usage, errors, the run kind and the PORT_ variables it settles.
set(G $<TARGET_FILE:vexa-game>)
set(M $<TARGET_FILE:vexa-module-tests>)
set(S ${CMAKE_CURRENT_BINARY_DIR}/settings_work)
file(MAKE_DIRECTORY ${S}/with_disc)
file(CREATE_LINK ${VEXA_SYNTH_DISC_ROOT}/synth ${S}/with_disc/disc SYMBOLIC)
string(REGEX REPLACE "([][.*+?()^$|\\\\])" "\\\\\\1" Se "${S}")

foreach(flag --help -h)
  vexa_e2e_test(settings.usage${flag} --clean-env --no-harness
    --stdout "^Usage: vexa_game \\[--play\\] \\[--disc IMAGE\\.iso\\|DIR\\] \\[--save DIR\\] \\[options\\] \\[P70 capture\\]$"
    --stdout "^  --input both\\|keyboard\\|gamepad\\|split   devices that play. split: keyboard P1, first gamepad P2 \\(default both\\)$"
    --stdout "^  --settings DIR  the per-user folder itself, holding game\\.ini: no other folder is looked for, and a$"
    --stdout "^Settings: game\\.ini in --settings DIR, else in the per-user folder \\(\\./save with \\./save or \\./portable\\.txt, or PORT_SAVE_DIR\\)\\.\\n$"
    -- ${G} ${flag} --bogus)
endforeach()

# Each error exits 2 before anything else happens, also in a would-be player run (no dialog).
foreach(row
    "window_missing|--window|\\[host\\] --window needs a value"
    "window_three_conversions|--window 320x240x|\\[host\\] --window 320x240x: expected WxH, 320x240 to 7680x4320"
    "window_too_wide|--window 7681x4320|\\[host\\] --window 7681x4320: expected WxH, 320x240 to 7680x4320"
    "vsync_split|--vsync split|\\[host\\] --vsync split: expected on or off"
    "input_word|--input pads|\\[host\\] --input pads: expected both, keyboard, gamepad or split"
    "aspect_missing|--aspect|\\[host\\] --aspect needs a value"
    "render_scale_six|--render-scale 6|\\[host\\] --render-scale: expected auto, 1 to 5 or fit"
    "render_scale_missing|--render-scale|\\[host\\] --render-scale: expected auto, 1 to 5 or fit"
    "disc_missing|--disc|\\[host\\] --disc needs a value"
    "save_missing|--play --save|\\[host\\] --save needs a value"
    "unknown|--windowed 1|\\[host\\] unknown option --windowed \\(--help\\)"
    "unknown_before_help|--fast --help|\\[host\\] unknown option --fast \\(--help\\)")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 args)
  list(GET parts 2 text)
  separate_arguments(args)
  vexa_e2e_test(settings.error.${name} --clean-env --no-harness --env HOME=${S} --exit 2 --stderr "^${text}$"
    --no-stderr "\\[boot\\]" -- ${G} ${args})
endforeach()

# What reaches the module: vexa-module-tests' "environ" scenario lists its environment.
set(I ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
function(vexa_settings_env_test name)
  vexa_e2e_test(settings.env.${name} --clean-env --env PORT_NO_DIALOG=1 --env PORT_SAVE_DIR=${S}/${name}
    --env HOME=${S} ${ARGN})
endfunction()
vexa_settings_env_test(player_additions
  --stdout " PORT_BOOT_PAST_TITLE=1( |$)" --stdout " PORT_BOOT_FRAMES=4294967295( |$)" --stdout " PORT_GPU=1( |$)"
  --stdout " PORT_DISC_IMAGE=[^ ]*/synth\\.iso( |$)" --stdout " PORT_SAVE_DIR=[^ ]*/player_additions( |$)"
  -- ${M} --disc ${I} environ)
vexa_settings_env_test(existing_values_kept --env PORT_GPU=0 --env PORT_BOOT_FRAMES=5 --env PORT_FULLSCREEN=0
  --stdout " PORT_GPU=0( |$)" --stdout " PORT_BOOT_FRAMES=5( |$)" --stdout " PORT_FULLSCREEN=0( |$)"
  -- ${M} --disc ${I} --fullscreen on environ)
vexa_settings_env_test(options_to_variables
  --stdout " PORT_WINDOW_SIZE=320x240( |$)" --stdout " PORT_INPUT=split( |$)" --stdout " PORT_VSYNC=0( |$)"
  --stdout " PORT_ASPECT=stretch( |$)" --stdout " PORT_HIDPI=1( |$)"
  -- ${M} --window 320x240 --input split --vsync off --aspect stretch --hidpi on --disc ${I} environ)
# Single-dash words and plain names are the module's, in order, around the options.
vexa_settings_env_test(module_arguments_pass_through --stdout "^args \\[-x\\] \\[cap\\]$"
  -- ${M} --window 320x240 argv -x --disc ${I} cap)
# With PORT_HEADLESS=1 and no option the run is a harness run: nothing is added.
vexa_e2e_test(settings.env.harness_run --clean-env --env PORT_HEADLESS=1 --env HOME=${S}/harness_home
  --stdout "^environ 1 PORT_HEADLESS=1$" --no-stderr "\\[host\\] player:" -- ${M} environ)
# No PORT_ variable at all: a player run, with the settings folder under HOME and the disc in ./disc.
vexa_e2e_test(settings.env.no_port_variable_is_player_run --clean-env --no-harness --env HOME=${S}/home_np
  --cwd ${S}/with_disc
  --stderr "^\\[host\\] player: settings ${Se}/home_np/\\.local/share/vexa/game\\.ini, saves ${Se}/home_np/\\.local/share/vexa, disc disc/PS2$"
  -- ${M} environ)
