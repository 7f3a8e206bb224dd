# The dispatch-table generator: cells of functions the registry has are filled, tables it has are
# not written again, and transcriptions that would put a wrong name in a cell are refused.
set(C ${CMAKE_CURRENT_BINARY_DIR}/char_dispatch_cases)
file(MAKE_DIRECTORY ${C})
set(gen_dispatch ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_char_dispatch.py)
string(REPLACE ";" " " gen_dispatch_sh "${gen_dispatch}")
set(transcription ${CMAKE_SOURCE_DIR}/tools/char_dispatch_tables.txt)
file(WRITE ${C}/registry.txt
  "func pl_atck_move int32_t(PLW*)\ntable pl01_sp_tbl__449 placed int32_t(PLW*) 0\ntable t placed void() pl00_sp1\n")
vexa_e2e_test(char_dispatch.built_cells_filled_and_present_tables_kept --clean-env
  --stdout "^table pl00_np_tbl__184 placed int32_t\\(PLW\\*\\) \\?pl00_nml_p00 pl_atck_move \\?pl00_nml_p02 \\?pl00_nml_p03$"
  --stdout "^table pl00_sp_tbl__483 placed int32_t\\(PLW\\*\\) \\?pl00_sp0 pl00_sp1 \\?pl00_sp2"
  --stdout "^static_assert\\(port_data_size_pl2d_sp_tbl__529 == 4 \\* 19\\).$"
  --stdout "^table pl_move2_jmp placed int32_t\\(PLW\\*\\) pl00_nage pl01_nage "
  --stdout "^table pl03_jnage_tbl_k__598 placed int32_t\\(PLW\\*\\) \\?pl03_jnage0 \\?pl03_jnagek1 "
  --stdout "^table vs01_appear_tbl__72 4131016 int32_t\\(PLW\\*\\) \\?vs01_appear0_00202200 \\?vs01_appear1_00202250$"
  --stdout "^table pl0f_sp06_tbl 4130896 int32_t\\(PLW\\*\\) \\?pl0f_sp060 \\?pl0f_sp061$"
  --stdout "^table pl13_sp8_jp 3729552 int32_t\\(PLW\\*\\) \\?pl13_sp80 "
  --stdout "^alias pl0f_np_tbl pl0f_np_tbl__104$"
  --stdout "^table vs01_appear_tbl__66 placed int32_t\\(PLW\\*\\) \\?vs01_appear0 \\?vs01_appear1$"
  --stdout "^table pl00_spa_tbl__765 placed int32_t\\(PLW\\*\\) \\?pl00_spa0 \\?pl00_spa1 \\?pl00_spa2 \\?pl00_spa3 \\?pl00_spa4$"
  --stdout "^  \\?pl_suki_move \\?pl00_spa6 \\?pl00_spa7 \\?pl_suki_move$"
  --stdout "^static_assert\\(port_data_size_pl00_sp5_tbl__671 == 4 \\* 7\\).$"
  --stdout "^    \\{0x2b, 0x2d, \\{port_data_addr_pl2b_appear_tbl2__91, 3, "
  --stdout "^  \\?pl08_sp21 \\?pl08_sp22 \\?pl08_sp23 \\?pl08_sp24 \\?pl08_sp25 0 0$"
  --stdout "^table pl2f_sp0_lv0_jmp__699 placed int32_t\\(PLW\\*\\) \\?pl2f_sp000 \\?pl2f_sp001 \\?pl2f_sp002 \\?pl2f_sp003$"
  -- sh -c "${gen_dispatch_sh} ${transcription} ${C}/registry.txt ${C}/out_built && ! grep -q '^table pl01_sp_tbl__449 ' ${C}/out_built/char_dispatch_symbols.txt && cat ${C}/out_built/char_dispatch_symbols.txt ${C}/out_built/char_dispatch_tables.h")

# Each refusal: the real transcription with one more line, or a whole one written here.
file(READ ${transcription} real)
set(plain "attack 00 1:1 2:1 3:1 4:1\nmoves 00 5:17\n")
string(APPEND plain "throw 00 pl00_nage_tbl__1:1 = = =\nappear 00 pl00_appear_tbl__2:1\n")
foreach(c RANGE 1 47)
  math(EXPR hi "${c} / 16")
  math(EXPR lo "${c} % 16")
  string(SUBSTRING "0123456789abcdef" ${hi} 1 h)
  string(SUBSTRING "0123456789abcdef" ${lo} 1 l)
  string(APPEND plain "attack ${h}${l} 1:1 2:1 3:1 4:1\nmoves ${h}${l} 5:1\n")
  string(APPEND plain "throw ${h}${l} pl${h}${l}_nage_tbl__1:1 = = =\nappear ${h}${l} pl${h}${l}_appear_tbl__2:1\n")
endforeach()
file(WRITE ${C}/one_digit_move_past_15.txt "${plain}")
file(WRITE ${C}/missing_character.txt "attack 00 1:1 2:1 3:1 4:1\nmoves 00 5:1\n")
set(refusals
  "one_digit_move_past_15|move 16 of character 00 has no one-digit name"
  "missing_character|no attack line for 01 02")
foreach(row
    "cell_past_the_table|cell pl00_extra 00:np:4|00:np:4 is past the filled cells"
    "cell_of_a_missing_table|cell pl00_extra 00:air:0|00:air:0 is past the filled cells"
    "move_past_the_table|move pl00_sp1 00:11|move 11 of character 00 is past the filled cells"
    "move_of_another_character|move pl01_sp1 00:3|pl01_sp1 is not a move of character 00"
    "character_twice|moves 00 483:11|character 00 given twice"
    "bad_character|own-first 30|bad character '30'"
    "no_count|attack 00 184 185:4 186:2 187:2|bad table '184'"
    "step_past_the_table|step pl00_extra pl00_nage_tbl__827:3|cell 3 of pl00_nage_tbl__827 is past the filled cells"
    "step_of_an_unknown_table|step pl00_extra pl00_none_tbl__1:0|no throw, intro or step table 'pl00_none_tbl__1'"
    "step_given_twice|step pl02_extra pl02_nage_tbl__794:0|cell 0 of pl02_nage_tbl__794 given twice"
    "step_of_two_characters|step pl00_nage0 pl0d_nage_tbl__1162:1|pl00_nage0 is a step of the tables of characters 00 and 0d"
    "throw_twice|throw 00 pl00_x_tbl__1:1 = = =|character 00 given twice"
    "step_table_without_count|steps 01 pl01_sp0_tbl__1|bad step table 'pl01_sp0_tbl__1' .NAME:count."
    "step_table_twice|steps 01 pl00_sp0_tbl__488:5|table 'pl00_sp0_tbl__488' given twice"
    "place_of_an_unknown_table|at pl00_none_tbl__1 3655552|no table 'pl00_none_tbl__1' to place"
    "place_given_twice|at pl0f_sp06_tbl 3655552|table 'pl0f_sp06_tbl' placed twice"
    "place_without_address|at pl00_sp0_tbl__488 here|at TABLE ADDRESS .ALIAS."
    "shared_stem_without_number|steps 01 vs10_appear_tbl:2|'vs10_appear_tbl' shares its stem"
    "table_name_without_tbl_jp_or_jmp|steps 01 pl01_sp0_jmq__1:1|bad table name 'pl01_sp0_jmq__1'")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(GET parts 1 line)
  list(GET parts 2 message)
  file(WRITE ${C}/${label}.txt "${real}${line}\n")
  list(APPEND refusals "${label}|${message}")
endforeach()
foreach(row IN LISTS refusals)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(GET parts 1 message)
  vexa_e2e_test(char_dispatch.refuses_${label} --clean-env --exit 1 --stderr "^gen_char_dispatch: .*${message}"
    -- ${gen_dispatch} ${C}/${label}.txt ${C}/registry.txt ${C}/out_${label})
endforeach()
# A copy of a dispatcher table in the registry would keep its cells waiting.
file(WRITE ${C}/copied_dispatcher.txt "table pl_mv08_jmp placed int32_t(PLW*) ?pl00_special\n")
vexa_e2e_test(char_dispatch.refuses_a_copied_dispatcher_table --clean-env --exit 1
  --stderr "^gen_char_dispatch: .*pl_mv08_jmp is written from .*: drop its line"
  -- ${gen_dispatch} ${transcription} ${C}/copied_dispatcher.txt ${C}/out_copied)
