# Texture scenarios that end the run, and the BMP files ImageMagick wrote.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(textures.tmpbuff_overflow --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemTmpBuff: buffer 0 overflow \\(1 bytes, 524288 used\\)$" -- ${T} tmpbuff_overflow)
vexa_e2e_test(textures.tmpbuff_negative --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemTmpBuff: buffer 0 overflow \\(-1 bytes, 0 used\\)$" -- ${T} tmpbuff_negative)
vexa_e2e_test(textures.tmpbuff_before_start --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemTmpBuff: buffer 0 overflow \\(16 bytes, 0 used\\)$" -- ${T} tmpbuff_before_start)
vexa_e2e_test(textures.memory_handles_exhausted --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemMemoryHandle: out of handles/memory \\(size 1\\)$" -- ${T} memory_handles_exhausted)

if(VEXA_PICTURE_FIXTURES)
  set(P ${VEXA_PICTURE_FIXTURES})
  vexa_e2e_test(textures.bmp_from_imagemagick --clean-env --stdout "^bmp fixtures ok$"
    --stderr "^plBMPSetContextFromImage: not 24-bit$"
    -- ${T} bmp_fixtures ${P}/pattern.ppm ${P}/truecolor.bmp ${P}/palette.bmp)
endif()

set(VEXA_TEX_DUMP_DIR ${CMAKE_BINARY_DIR}/e2e-textures)
file(MAKE_DIRECTORY ${VEXA_TEX_DUMP_DIR})
vexa_e2e_test(textures.dump_lines_and_pixels --clean-env --env PORT_TEX_DUMP=${VEXA_TEX_DUMP_DIR}/dump
  --stdout "^p 1 flags 3 8x2 psm 0x0 size 64$" --stdout "^t 1 flags 3 32x32 psm 0x14 size 512$"
  --stdout "^dump matches$" -- ${T} tex_dump)
