# The configure-time notice of a player's build without the retail disc digests (the notice's own
# script, run as the configure runs it).
set(notice_script ${CMAKE_SOURCE_DIR}/cmake/DigestNotice.cmake)
# Digests as a player's build is given them (any 64 hexadecimal digits do for the notice).
string(SHA256 elf_digest "executable")
string(SHA256 block_digest "data block")
string(SHA256 image_digest "image")
add_test(NAME e2e.configure.notice_without_digests
  COMMAND ${CMAKE_COMMAND} -DVEXA_TESTS=OFF -P ${notice_script})
set_tests_properties(e2e.configure.notice_without_digests PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION
  "holds no retail disc digests \\(VEXA_ELF_SHA256, VEXA_DATA_BLOCK_SHA256, VEXA_IMAGE_SHA256 not set\\), so it accepts no disc.*-DVEXA_ELF_SHA256=.*-DVEXA_DATA_BLOCK_SHA256=.*-DVEXA_IMAGE_SHA256=")
add_test(NAME e2e.configure.notice_without_image_digest
  COMMAND ${CMAKE_COMMAND} -DVEXA_TESTS=OFF -DVEXA_ELF_SHA256=${elf_digest}
          -DVEXA_DATA_BLOCK_SHA256=${block_digest} -P ${notice_script})
set_tests_properties(e2e.configure.notice_without_image_digest PROPERTIES TIMEOUT 300 PASS_REGULAR_EXPRESSION
  "no digest of the retail disc image \\(VEXA_IMAGE_SHA256 not set\\): discs are accepted")
# A test build (digests of the synthetic disc, or none given) and a player's build with all three
# print nothing.
foreach(row "test_build|-DVEXA_TESTS=ON" "all_digests|-DVEXA_TESTS=OFF;-DVEXA_ELF_SHA256=${elf_digest};-DVEXA_DATA_BLOCK_SHA256=${block_digest};-DVEXA_IMAGE_SHA256=${image_digest}")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(REMOVE_AT parts 0)
  add_test(NAME e2e.configure.no_notice_${name} COMMAND ${CMAKE_COMMAND} ${parts} -P ${notice_script})
  set_tests_properties(e2e.configure.no_notice_${name} PROPERTIES TIMEOUT 300 FAIL_REGULAR_EXPRESSION "Notice")
endforeach()
