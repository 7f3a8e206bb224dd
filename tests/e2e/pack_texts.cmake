# A gameplay pack whose manifest's version and author hold a forged line, terminal escapes and
# other controls: standard output, last-run.log and the report of a run that traps hold none of
# them raw, and the "plugins:" line shows the version escaped.
add_test(NAME e2e.pack_texts.printed_escaped COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pack_texts_run.py
  $<TARGET_FILE:plugin-pack-setup> $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}
  ${CMAKE_CURRENT_BINARY_DIR}/pack_texts_work)
set_tests_properties(e2e.pack_texts.printed_escaped PROPERTIES TIMEOUT 180 PASS_REGULAR_EXPRESSION "^ok")
# A plugin's log line: the text it chooses holds a forged line, a terminal escape, a C1 CSI and
# U+202E; standard error shows them escaped and holds no raw control.
vexa_e2e_test(pack_texts.plugin_log_line --clean-env --stdout "^plugin log line ok$"
  --stderr "^\\[port_plugin\\] a\\\\x0a\\x5bhost\\x5d forged\\\\x1b\\x5b2J\\\\u\\{9b\\}1m\\\\u\\{202e\\}evil 7$"
  --no-stderr "[\\x00-\\x09\\x0b-\\x1f\\x7f-\\x9f\\u061c\\u200e\\u200f\\u2028-\\u202e\\u2066-\\u2069\\ufffd]"
  -- $<TARGET_FILE:vexa-module-tests> plugin_log_line)
