# Texture packs and the render scale in harness runs of vexa-game on the synthetic disc, GPU path
# under Xvfb (and the software path): which packs are refused, used or passed over, as the log and
# the status file say, and the shot at render scale 2.
foreach(case packs software not_plain format2)
  add_test(NAME e2e.texpack.${case} COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE}
    ${CMAKE_CURRENT_SOURCE_DIR}/texpack_run.py ${case} $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
  set_tests_properties(e2e.texpack.${case} PROPERTIES TIMEOUT 180 RESOURCE_LOCK xvfb PASS_REGULAR_EXPRESSION "^ok")
endforeach()
