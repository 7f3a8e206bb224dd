# Disc selection of player runs: the synthetic disc as an image and as a folder, and every refusal.
set(G $<TARGET_FILE:vexa-game>)
set(D ${VEXA_SYNTH_DISC_ROOT})
set(W ${CMAKE_CURRENT_BINARY_DIR}/disc_work)
file(MAKE_DIRECTORY ${W}/empty ${W}/default_ok ${W}/default_bad ${W}/ini_disc)
file(CREATE_LINK ${D}/synth ${W}/default_ok/disc SYMBOLIC)
file(CREATE_LINK ${D}/no_afs02 ${W}/default_bad/disc SYMBOLIC)
file(WRITE ${W}/ini_disc/game.ini "# Vexa Clash game settings\ndisc=${W}/gone.iso\n")
# A player run without dialogs, its settings and saves in a folder of its own (game.ini remembers
# the disc).
function(vexa_disc_test name)
  vexa_e2e_test(disc.${name} --clean-env --env PORT_NO_DIALOG=1 --env PORT_SAVE_DIR=${W}/${name} --env HOME=${W}
    ${ARGN})
endfunction()
string(REGEX REPLACE "([][.*+?()^$|\\\\])" "\\\\\\1" De "${D}")
string(REGEX REPLACE "([][.*+?()^$|\\\\])" "\\\\\\1" We "${W}")

# Accepted discs boot into the frame loop; PORT_BOOT_FRAMES=0 ends the run before its first frame.
vexa_disc_test(image_accepted --env PORT_BOOT_FRAMES=0 --exit 1 --stderr "^\\[host\\] disc: QXPT-90417 retail image \\(Redump\\)$"
  --stderr "^\\[host\\] player: settings ${We}/image_accepted/game\\.ini, saves ${We}/image_accepted, disc ${De}/synth\\.iso$"
  --stdout "^\\[boot\\] stopped at frame 0 \\(frame limit\\)" -- ${G} --disc ${D}/synth.iso)
vexa_disc_test(folder_accepted --env PORT_BOOT_FRAMES=0 --exit 1 --stderr "^\\[host\\] disc: QXPT-90417 disc folder \\(retail executable\\)$"
  --stderr "disc ${De}/synth//PS2$" --stdout "^\\[boot\\] stopped at frame 0 \\(frame limit\\)" -- ${G} --disc ${D}/synth/)
vexa_disc_test(relative_path_made_absolute --env PORT_BOOT_FRAMES=0 --exit 1 --cwd ${D}
  --stderr "disc ${De}/synth\\.iso$" --stderr "^\\[host\\] disc: QXPT-90417 retail image" -- ${G} --disc synth.iso)
vexa_disc_test(other_image_runs_unverified --env PORT_BOOT_FRAMES=0 --exit 1
  --stderr "^\\[host\\] disc: unrecognised QXPT-90417 image \\(retail executable, image SHA-256 [0-9a-f]{64}. data may differ, behaviour UNVERIFIED\\)$"
  --stdout "^\\[boot\\] stopped at frame 0 \\(frame limit\\)" -- ${G} --disc ${D}/other_image.iso)
vexa_disc_test(default_folder --env PORT_BOOT_FRAMES=0 --exit 1 --cwd ${W}/default_ok --stderr "disc disc/PS2$"
  --stderr "^\\[host\\] disc: QXPT-90417 disc folder" -- ${G} --play)
# A set PORT_DISC_DIR, even empty, means the disc was chosen already (the module then finds no
# disc in disc/PS2 and refuses to boot).
vexa_disc_test(preset_variable_skips_selection --env PORT_DISC_DIR= --cwd ${W}/empty --exit 2
  --stderr "^\\[host\\] player: .*, disc $" --no-stderr "\\[host\\] disc:"
  --stderr "^\\[boot\\] disc/PS2: cannot read its QXPT_904\\.17" -- ${G} --play)

set(msg_retail "only Vexa Clash \\(QXPT-90417, NTSC-U\\) is supported")
set(msg_patched "its QXPT_904\\.17 is not the retail QXPT-90417 executable \\(SHA-256 @PATCHED@\\)\\. Patched or other-region discs are not supported")
set(msg_pass "pass --disc with your QXPT-90417 disc image \\(\\.iso\\) or its extracted folder")
foreach(row
    "folder_without_ps2|${D}/no_ps2|Missing disc data in ${De}/no_ps2 \\(expected a PS2 folder\\) \\(--disc\\)"
    "missing_path|${W}/gone.iso|No disc found at ${We}/gone\\.iso \\(--disc\\): ${msg_pass}")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 text)
  vexa_disc_test(refused.${name} --exit 2 --stderr "^\\[host\\] ${text}$" --no-stderr "^\\[boot\\]"
    -- ${G} --disc ${path})
endforeach()
# The host's check before the start and the module's own check read a disc alike: each row runs
# through `vexa-game --disc` and through the test module's disc_check scenario, and both must give
# the row's refusal. @P@ stands for the disc's path. A path "deny:NAME" is a private copy of the
# synthetic image that becomes unreadable after the executable's lookup (every open of it from the
# second on is refused), one copy per side so that parallel runs do not share the watch.
# The patched disc's digest is the build's: the tests read it when they run.
set(patched --digest PATCHED=${D}/patched.digests:elf)
set(deny_copies)
set(msg_unreadable "is not a disc image \\(ISO 9660\\) or cannot be read")
foreach(row
    "folder_without_elf|${D}/no_elf|@P@ has no QXPT_904\\.17: ${msg_retail}"
    "folder_without_afs02|${D}/no_afs02|@P@ has no PS2/AFS02\\.AFS: incomplete copy of the disc"
    "folder_patched|${D}/patched|@P@: ${msg_patched}"
    "image_without_elf|${D}/no_elf.iso|@P@ has no QXPT_904\\.17: ${msg_retail}"
    "image_without_afs02|${D}/no_afs02.iso|@P@ has no PS2/AFS02\\.AFS: incomplete image"
    "image_patched|${D}/patched.iso|@P@: ${msg_patched}"
    "image_other_volume_type|${D}/not_iso.iso|@P@ ${msg_unreadable}"
    "image_cut_in_descriptor|${D}/cut_descriptor.iso|@P@ ${msg_unreadable}"
    "image_cut_in_executable|${D}/cut_executable.iso|cannot read QXPT_904\\.17 in @P@"
    "image_unreadable_at_archive_lookup|deny:unreadable_at_archive|@P@ ${msg_unreadable}"
    "plain_file|${D}/synth.digests|@P@ ${msg_unreadable}")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 path)
  list(GET parts 2 text)
  foreach(side host module)
    set(run "")
    set(disc "${path}")
    if(path MATCHES "^deny:(.*)$")
      set(disc ${W}/${CMAKE_MATCH_1}.${side}.iso)
      list(APPEND deny_copies ${disc})
      set(run $<TARGET_FILE:vexa-deny-open> ${disc} 2 --)
    endif()
    string(REGEX REPLACE "([][.*+?()^$|\\\\])" "\\\\\\1" disc_re "${disc}")
    string(REPLACE "@P@" "${disc_re}" want "${text}")
    if(side STREQUAL host)
      vexa_disc_test(same_reading.${name}.host --exit 2 ${patched} --stderr "^\\[host\\] ${want} \\(--disc\\)$"
        --no-stderr "^\\[boot\\]" -- ${run} ${G} --disc ${disc})
    else()
      vexa_e2e_test(disc.same_reading.${name}.module --clean-env ${patched} --stdout "^check -1 ${want}$"
        -- ${run} $<TARGET_FILE:vexa-module-tests> disc_check ${disc})
    endif()
  endforeach()
endforeach()
add_executable(vexa-deny-open ${CMAKE_CURRENT_SOURCE_DIR}/deny_open.cpp)
# The private copies of the image are made once the build has made the image.
set(copy_commands)
foreach(copy IN LISTS deny_copies)
  list(APPEND copy_commands COMMAND ${CMAKE_COMMAND} -E copy ${D}/synth.iso ${copy})
endforeach()
add_custom_command(OUTPUT ${deny_copies}
  ${copy_commands}
  DEPENDS ${D}/synth.digests COMMENT "private copies of the synthetic image" VERBATIM)
add_custom_target(deny_open_discs ALL DEPENDS ${deny_copies})

vexa_disc_test(refused.default_folder_incomplete --cwd ${W}/default_bad --exit 2
  --stderr "^\\[host\\] disc has no PS2/AFS02\\.AFS: incomplete copy of the disc \\(the default \\./disc\\)$" -- ${G} --play)
vexa_e2e_test(disc.refused.game_ini_disc_gone --clean-env --env PORT_NO_DIALOG=1 --env PORT_SAVE_DIR=${W}/ini_disc
  --exit 2 --stderr "^\\[host\\] No disc found at ${We}/gone\\.iso \\(game\\.ini disc=\\): ${msg_pass}$" -- ${G} --play)
vexa_disc_test(refused.none_set --cwd ${W}/empty --exit 2 --stderr "^\\[host\\] No disc set: ${msg_pass}$"
  -- ${G} --play)
