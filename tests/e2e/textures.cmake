# Texture scenarios that end the run, and the BMP files ImageMagick wrote.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(textures.tmpbuff_overflow --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemTmpBuff: buffer 0 overflow \\(1 bytes, 524288 used\\)$" -- ${T} tmpbuff_overflow)
vexa_e2e_test(textures.tmpbuff_negative --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemTmpBuff: buffer 0 overflow \\(-1 bytes, 0 used\\)$" -- ${T} tmpbuff_negative)
vexa_e2e_test(textures.memory_handles_exhausted --clean-env --env PORT_NO_REPORTS=1 --exit 134
  --stderr "^flPS2GetSystemMemoryHandle: out of handles/memory \\(size 1\\)$" -- ${T} memory_handles_exhausted)

if(VEXA_PICTURE_FIXTURES)
  set(P ${VEXA_PICTURE_FIXTURES})
  vexa_e2e_test(textures.bmp_from_imagemagick --clean-env --stdout "^bmp fixtures ok$"
    --stderr "^plBMPSetContextFromImage: not 24-bit$"
    -- ${T} bmp_fixtures ${P}/pattern.ppm ${P}/truecolor.bmp ${P}/palette.bmp)
endif()
