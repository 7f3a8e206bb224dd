# The kana-kanji engine's candidates on the synthetic disc's side list (tools/make_kanji_dictionary.py):
# the lists of each reading merged into a segment and paged through the candidate window, and
# the fuzz run over random chains, lists, window states and previous words.
set(KANJI_CANDIDATE_HOLES "hole (kh_|take_kouho|exist_kouho|jiritu_makedisp|kouho_makedisp|first_makedisp|current_makedisp|sstrtom|setmean|kouho_set_num|create_kouho|null_kouho|raw_kouho|khmem_raw|unify_khmem|free_kouholists|init_univmem|ins_bsmem|hchar_addbsmem|setu_end|make_bsmem|inc_gun|next_gun|back_gun|select_tostr|select_subtostr|add_prevwd|clear_prevwd|prev_learn|raw_newwd|newwdlen|updwdlen|set_record|wd_learn|update_entid_rtime|meantosjis|to_ucode)")
vexa_e2e_test(text_input.kanji_candidates --clean-env --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^kanji candidates ok$" --no-stdout "failed"
  --stdout "^group 1 of 3: 8abf8e9a 8ac48e96 8aae8ea1 8ab78e9a 8ab482b6 8ab28e96$"
  --stdout "^group 3 of 3: 8aa3926e$"
  --stdout "^group 1 of 1: 918a 88a4 9795 8d8782a2$"
  --no-stdout "${KANJI_CANDIDATE_HOLES}" --no-stderr "${KANJI_CANDIDATE_HOLES}"
  -- $<TARGET_FILE:vexa-module-tests> kanji_candidates)
vexa_e2e_test(text_input.kanji_candidates_fuzz --clean-env --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso
  --stdout "^kanji candidates fuzz ok$" --no-stdout "failed"
  -- $<TARGET_FILE:vexa-module-tests> kanji_candidates_fuzz)
