# The kana-kanji engine's dictionary on the synthetic disc (tools/make_kanji_dictionary.py),
# opened from the image and from the folder, its refused variants, and the fuzz run over the
# damaged files.
set(KANJI_ENGINE_HOLES "hole (FAskRom_|d_open|d_read|d_seek|d_close|d_write|open_dic|close_dic|read_head|read_index|read_page|write_page|read_temp|write_temp|flush_|load_page|init_page|init_temp|srch_page|page_fix|alloc_record|page_gc|hashfunc|srch_node|set_entry2|chk_entry2|set_entid_tab)")
foreach(source IN ITEMS image folder)
  if(source STREQUAL "image")
    set(disc_env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso)
  else()
    set(disc_env PORT_DISC_DIR=${VEXA_SYNTH_DISC_ROOT}/synth/PS2)
  endif()
  vexa_e2e_test(text_input.kanji_dictionary_from_the_${source} --clean-env --env ${disc_env}
    --stdout "^kanji dictionary ok$" --no-stdout "failed"
    --stderr "^\\[dic\\] DIC/SHORT\\.DIC refused: size$"
    --stderr "^\\[dic\\] DIC/HEADER\\.DIC refused: header$"
    --stderr "^\\[dic\\] DIC/MODE\\.DIC refused: header$"
    --stderr "^\\[dic\\] DIC/ORDER\\.DIC refused: index order$"
    --stderr "^\\[dic\\] DIC/NONE\\.DIC refused: not on the disc$"
    --stderr "^\\[dic\\] DIC/\\.\\./QXPT_904\\.17 refused: not on the disc$"
    --stderr "^\\[dic\\] the dictionary is read-only: writes are not kept$"
    --no-stderr "SYNTH\\.DIC refused"
    --no-stdout "${KANJI_ENGINE_HOLES}" --no-stderr "${KANJI_ENGINE_HOLES}"
    -- $<TARGET_FILE:vexa-module-tests> kanji_dic)
endforeach()
vexa_e2e_test(text_input.kanji_dictionary_fuzz --clean-env --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^kanji dictionary fuzz ok$" --no-stdout "failed"
  -- $<TARGET_FILE:vexa-module-tests> kanji_dic_fuzz)
