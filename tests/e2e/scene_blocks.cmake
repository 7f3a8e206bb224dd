# Scene loading on blocks written by tools/make_scene_block.py: lists, trees and demo pictures.
add_test(NAME e2e.scene.blocks_written_by_the_tool
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/scene_blocks.py
    --program $<TARGET_FILE:vexa-module-tests> --work ${CMAKE_BINARY_DIR}/e2e-scene-blocks)
set_tests_properties(e2e.scene.blocks_written_by_the_tool PROPERTIES TIMEOUT 60)
