# Fighters' move chains played frame by frame on the synthetic characters; the per-frame trace
# (JSON lines) is left in the build folder.
if(VEXA_CHARACTER_FIXTURES)
  vexa_e2e_test(chars.character_moves --clean-env --stdout "^character moves ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0103 --clean-env --stdout "^character moves 0x01 and 0x03 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0103 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0103_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0209 --clean-env --stdout "^character moves 0x02 and 0x09 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0209 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0209_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0406 --clean-env --stdout "^character moves 0x04 and 0x06 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0406 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0406_trace.jsonl)
  vexa_e2e_test(chars.character_moves_07 --clean-env --stdout "^character moves 0x07 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_07 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_07_trace.jsonl)
  vexa_e2e_test(chars.character_moves_050a --clean-env --stdout "^character moves 0x05 and 0x0a ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_050a ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_050a_trace.jsonl)
  vexa_e2e_test(chars.character_moves_08 --clean-env --stdout "^character moves 0x08 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_08 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_08_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0b --clean-env --stdout "^character moves 0x0b ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0b ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0b_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0e --clean-env --stdout "^character moves 0x0e ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0e ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0e_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0d --clean-env --stdout "^character moves 0x0d ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0d ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0d_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1213 --clean-env --stdout "^character moves 0x12 and 0x13 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1213 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1213_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0c --clean-env --stdout "^character moves 0x0c ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0c ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0c_trace.jsonl)
  vexa_e2e_test(chars.character_moves_0f --clean-env --stdout "^character moves 0x0f ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_0f ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_0f_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1011 --clean-env --stdout "^character moves 0x10 and 0x11 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1011 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1011_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1415 --clean-env --stdout "^character moves 0x14 and 0x15 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1415 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1415_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1617 --clean-env --stdout "^character moves 0x16 and 0x17 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1617 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1617_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1819 --clean-env --stdout "^character moves 0x18 and 0x19 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1819 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1819_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1a1b --clean-env --stdout "^character moves 0x1a and 0x1b ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1a1b ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1a1b_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1c1d --clean-env --stdout "^character moves 0x1c and 0x1d ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1c1d ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1c1d_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1e --clean-env --stdout "^character moves 0x1e ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1e ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1e_trace.jsonl)
  vexa_e2e_test(chars.character_moves_1f20 --clean-env --stdout "^character moves 0x1f and 0x20 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_1f20 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_1f20_trace.jsonl)
  vexa_e2e_test(chars.character_moves_24 --clean-env --stdout "^character moves 0x24 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_24 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_24_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2526 --clean-env --stdout "^character moves 0x25 and 0x26 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2526 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2526_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2b2c --clean-env --stdout "^character moves 0x2b and 0x2c ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2b2c ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2b2c_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2829 --clean-env --stdout "^character moves 0x28 and 0x29 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2829 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2829_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2e2f --clean-env --stdout "^character moves 0x2e and 0x2f ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2e2f ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2e2f_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2327 --clean-env --stdout "^character moves 0x23 and 0x27 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2327 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2327_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2e --clean-env --stdout "^character moves 0x2e ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2e ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2e_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2122 --clean-env --stdout "^character moves 0x21 and 0x22 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2122 ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2122_trace.jsonl)
  vexa_e2e_test(chars.character_poses_2e2f --clean-env --stdout "^character poses 0x2e and 0x2f ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_poses_2e2f ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_poses_2e2f_trace.jsonl)
  vexa_e2e_test(chars.character_moves_292d --clean-env --stdout "^character moves 0x29-0x2d ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_292d ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_292d_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2e_grab --clean-env --stdout "^character moves 0x2e supers 12 and 13 ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2e_grab ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2e_grab_trace.jsonl)
  vexa_e2e_test(chars.character_moves_2a2d --clean-env --stdout "^character moves 0x2a and 0x2d ok$" --timeout 900
    -- $<TARGET_FILE:vexa-module-tests> character_moves_2a2d ${VEXA_CHARACTER_FIXTURES}
       ${CMAKE_CURRENT_BINARY_DIR}/character_moves_2a2d_trace.jsonl)
endif()
