# Fighters' move chains played frame by frame on the synthetic characters; the per-frame trace
# (JSON lines) is left in the build folder.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(chars.character_moves --clean-env --stdout "^character moves ok$" --timeout 300
    -- $<TARGET_FILE:vexa-module-tests> character_moves ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_trace.jsonl)
endif()
