# Report folders, fatal stops and the freeze watchdog, seen from outside: exit codes, "[host]"
# lines and the report folder a run leaves. Every run is a harness run (a PORT_ variable is set).
set(T $<TARGET_FILE:vexa-module-tests>)
set(VEXA_REPORTS_RUN ${CMAKE_CURRENT_SOURCE_DIR}/reports_run.py)

function(vexa_report_test name)
  add_test(NAME e2e.${name} COMMAND ${Python3_EXECUTABLE} ${VEXA_REPORTS_RUN} ${ARGN})
  vexa_run_timeout(e2e.${name} 120 ${ARGN})
endfunction()

# A trap before the first frame, report in ./save: every line of report.txt.
vexa_report_test(report.trap_default_folder --exit 134 --env PORT_HEADLESS=1 --report trap
  --stderr "^\\[host\\] wasm trap: Integer divide by zero\\n\\[host\\] trap report written to save/reports/[0-9]{8}-[0-9]{6}-trap$"
  --report-line "\\AVexa Clash native report\\nkind: trap\\nmessage: Integer divide by zero\\nframe: none \\(before the first frame\\)\\nbuild: ([0-9a-f]{7}|unknown)\\ntranslator: wasm2c\\ntime: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\nplayer: no \\(harness run\\)\\npacks enabled: none\\nsettings:\\n  PORT_HEADLESS=1\\n\\Z"
  -- ${T} divide_by_zero)

# PORT_SAVE_DIR moves it; the frame line names the last heartbeat; all PORT_ variables are listed.
vexa_report_test(report.save_dir_moves_it --exit 134 --env PORT_SAVE_DIR={tmp}/elsewhere "--env=PORT_OTHER=x y"
  --report trap --report-line "^frame: 3$" --report-line "^  PORT_SAVE_DIR=.*/elsewhere$" --report-line "^  PORT_OTHER=x y$"
  --stderr "trap report written to .*/elsewhere/reports/"
  -- ${T} frames_then_trap 3)

foreach(row "1|--no-report" "yes|--no-report" "0|--report;trap" "|--report;trap")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 value)
  list(SUBLIST parts 1 -1 expect)
  if(value STREQUAL "")
    set(label empty)
  else()
    set(label ${value})
  endif()
  vexa_report_test(report.no_reports_${label} --exit 134 --env PORT_NO_REPORTS=${value} ${expect}
    --stderr "^\\[host\\] wasm trap: Integer divide by zero$" -- ${T} divide_by_zero)
endforeach()

# A player run: game.ini and the saves taken at start go into the report.
vexa_report_test(report.player_run_files --exit 134
  --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR= --env PORT_HEADLESS=1
  --put "user/game.ini=# Vexa Clash game settings\nwindow=960x720\n" --put "user/slot1.sav=SAVEDATA" --put "user/notes.txt=x"
  --report trap --report-line "^player: yes$" --file game.ini --file saves/slot1.sav --absent saves/notes.txt
  -- ${T} --play divide_by_zero)

# With dialogs on but no display to show one, the stop still ends with its code and report.
vexa_report_test(report.player_run_dialog_without_display --exit 134 --timeout 120
  --env PORT_SAVE_DIR={tmp}/user --env PORT_DISC_DIR=
  --report trap --report-line "^player: yes$" -- ${T} --play frames_then_trap 4)

# The other fatal stops of the module.
vexa_report_test(report.abort --exit 134 --env PORT_HEADLESS=1 --report abort
  --report-line "^message: guest called abort\\(\\)$" -- ${T} abort)
vexa_report_test(report.stack_overflow --exit 134 --env PORT_HEADLESS=1 --report stack-overflow
  --report-line "^message: guest stack overflow \\(stack pointer 0x[0-9a-f]+\\)$" -- ${T} stack_overflow)

# Standard error in a file: the report carries the end of the log.
vexa_report_test(report.log_tail --exit 134 --env PORT_HEADLESS=1 --stderr-file --report trap --file game.log.tail
  -- ${T} frames_then_trap 2)

# The freeze watchdog: one second of no frames, the default of ten, and never.
vexa_report_test(report.freeze_after_stall --exit 3 --env PORT_STALL_SECONDS=1 --report freeze
  --stderr "^\\[host\\] freeze: no frame for 1 s at frame 5\\n\\[host\\] freeze report written to "
  --report-line "^kind: freeze\\nmessage: no frame for 1 s\\nframe: 5$"
  -- ${T} frames_then_stall 5 60)
vexa_report_test(report.freeze_default_ten_seconds --exit 3 --env PORT_HEADLESS=1 --report freeze
  --stderr "^\\[host\\] freeze: no frame for 10 s at frame 2$" -- ${T} frames_then_stall 2 60)
vexa_report_test(report.stall_zero_never_fires --exit 0 --env PORT_STALL_SECONDS=0 --no-report
  -- ${T} frames_then_stall 5 3)
