# PTX1 and PMD1 packs: the loaders' messages, damaged packs at the end of memory, and a pack of
# ImageMagick pictures read from a file.
set(T $<TARGET_FILE:vexa-module-tests>)

vexa_e2e_test(packs.messages --clean-env --stdout "^pack messages ok$"
  --stderr "^port_load_ptx: picture 0: bad format 0x23 / sizes$"
  --stderr "^port_load_ptx: picture 0: no free texture slot$"
  --stderr "^port_load_pmd: malformed at 0xd0$"
  --stderr "^port_free_pmd: 0x[0-9a-f]+ is not a loaded model$"
  -- ${T} pack_messages)
vexa_e2e_test(packs.damage --clean-env --stdout "^pack damage ok$" --timeout 900 -- ${T} pack_damage)

if(VEXA_PTX_FIXTURES)
  vexa_e2e_test(packs.ptx_imagemagick --clean-env --stdout "^ptx imagemagick ok$"
    --stderr "^port_load_ptx: picture 2: 16x16 not a 32..1024 power of two$"
    --stderr "^port_load_ptx: picture 3: 48x64 not a 32..1024 power of two$"
    -- ${T} ptx_imagemagick ${VEXA_PTX_FIXTURES})
endif()
