# docs/texture-packs.md's example pack, as a maker makes it: the page's own commands dump the
# synthetic disc's textures and build examples/texture-pack-example with tools/hd_pack_index.py on
# a copy of the repository's layout, the launcher's import and install put it into a fresh save
# folder, and the title screen on the GPU path under Xvfb shows its picture where the game draws
# the texture it replaces.
add_test(NAME e2e.texture_pack_example.page_to_title
  COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/texture_pack_example_run.py
    ${CMAKE_SOURCE_DIR} $<TARGET_FILE:vexa-game> ${VEXA_SYNTH_DISC_ROOT}/synth.iso
    $<TARGET_FILE:plugin-pack-setup> ${CMAKE_CURRENT_BINARY_DIR}/texture_pack_example_work)
set_tests_properties(e2e.texture_pack_example.page_to_title PROPERTIES TIMEOUT 960 RESOURCE_LOCK xvfb)

# The page's tool on a small dump of its own: a sheet's squares and a whole texture's tile, and
# the refusals a maker meets.
add_test(NAME e2e.texture_pack_example.index_tool
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/hd_pack_index_check.py ${CMAKE_SOURCE_DIR}/tools/hd_pack_index.py)
set_tests_properties(e2e.texture_pack_example.index_tool PROPERTIES TIMEOUT 300)
