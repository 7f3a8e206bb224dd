// The census of the fighters' handler tables: each table's cells, in order, written out by hand
// from the move lists (not from the transcription the generator reads), against the tables boot
// fills. A cell in the wrong place, a table of the wrong length or a step left waiting all show
// here.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"

namespace {

// One expected table: its guest address, its size in bytes, its registered name with the suffix,
// and its handler names in cell order. No count is stored; ROW ends the list with a nullptr and
// census counts up to it. Twenty pointers therefore hold at most nineteen names. Two tables of
// 0x0d, pl0d_sp_tbl__494 and pl0d_sp0e_tbl__1010, use all nineteen, and one more name in either
// would be an excess initializer and fail to compile, so a longer table needs a wider array here
// first.
struct census_row {
  uint32_t address, size;
  const char* name;
  const char* cells[20];
};

// The table name is a registry macro, so it is pasted here at once.
#define ROW(table, ...) {port_data_addr_##table, port_data_size_##table, #table, {__VA_ARGS__, nullptr}}

// Place matters within a row: the name at position i is compared with cell i, so names can't be
// sorted and repeats can't be dropped. In pl00_sp_tbl__483 pl00_sp1 stands at index 1 and again at
// index 9. Whole rows are checked independently, so moving one changes no more than the case
// numbers. The number after the double underscore is part of the name and has to stay:
// pl00_sp_tbl__186 and pl00_sp_tbl__483 are different tables.
const census_row character_00[] = {
    ROW(pl00_win_tbl__42, "pl00_win0", "pl00_win1", "pl00_win2", "pl00_win3"),
    ROW(pl00_appear_tbl__65, "pl00_appear0", "pl00_appear1", "pl00_appear2"),
    ROW(vs01_appear_tbl__66, "vs01_appear0", "vs01_appear1"),
    ROW(vs09_appear_tbl__67, "vs09_appear0", "vs09_appear1"),
    ROW(vs10_appear_tbl__68, "vs10_appear0", "vs10_appear1"),
    ROW(vs13_appear_tbl__69, "vs13_appear0", "vs13_appear1", "vs13_appear2", "vs13_appear3", "vs13_appear4"),
    ROW(pl00_np_tbl__184, "pl00_nml_p00", "pl_atck_move", "pl00_nml_p02", "pl00_nml_p03"),
    ROW(pl00_nk_tbl__185, "pl00_nml_k00", "pl_atck_move", "pl00_nml_k02", "pl00_nml_k03"),
    ROW(pl00_sp_tbl__186, "pl00_sit_p00", "pl_atck_move"),
    ROW(pl00_sk_tbl__187, "pl00_sit_k00", "pl_atck_move"),
    ROW(pl00_sp_tbl__483, "pl00_sp0", "pl00_sp1", "pl00_sp2", "pl00_sp3", "pl00_sp4", "pl00_sp5", "pl00_sp6",
        "pl00_sp7", "pl00_sp8", "pl00_sp1", "pl00_spa"),
    ROW(pl00_sp0_tbl__488, "pl00_sp00", "pl00_sp01", "pl00_sp02", "pl00_sp03", "pl_suki_move"),
    ROW(pl00_sp1_tbl__519, "pl00_sp10", "pl00_sp11", "pl_suki_move"),
    ROW(pl00_sp2_tbl__544, "pl00_sp20", "pl00_sp21", "pl00_sp22", "pl00_sp23", "pl_suki_move"),
    ROW(pl00_sp3_tbl__579, "pl00_sp30", "pl00_sp31", "pl00_sp32", "pl00_sp33", "pl_suki_move"),
    ROW(pl00_sp4_tbl__638, "pl00_sp40", "pl00_sp41", "pl00_sp42", "pl00_sp43"),
    ROW(pl00_sp5_tbl__671, "pl00_sp50", "pl00_sp51", "pl00_sp52", "pl00_sp53", "pl00_sp54", "pl00_sp55",
        "pl_suki_move"),
    ROW(pl00_sp6_tbl__717, "pl00_sp60", "pl_suki_move"),
    ROW(pl00_sp7_tbl__729, "pl00_sp70", "pl00_sp71", "pl00_sp72", "pl00_sp73", "pl_suki_move"),
    ROW(pl00_sp8_tbl__756, "pl00_sp80", "pl_suki_move"),
    ROW(pl00_spa_tbl__765, "pl00_spa0", "pl00_spa1", "pl00_spa2", "pl00_spa3", "pl00_spa4", "pl_suki_move",
        "pl00_spa6", "pl00_spa7", "pl_suki_move"),
    ROW(pl00_nage_tbl__827, "pl00_nage0", "pl00_nage1", "pl00_nage2"),
};

// The fifteen cells of pl01_sp_tbl__449 name pl01_spb three times, at indexes 11, 12 and 13,
// before pl01_spe at 14, which is why no step tables for an spc or spd appear below. A routine can
// also sit in two tables: pl01_nage02 closes both pl01_nage_tbl__955 and pl01_nage_tbl1__956, and
// both cells must then hold the same slot.
const census_row character_01[] = {
    ROW(pl01_win_tbl__42, "pl01_win0", "pl01_win1", "pl01_win2", "pl01_win3"),
    ROW(pl01_appear_tbl__70, "pl01_appear0", "pl01_appear1", "pl01_appear2"),
    ROW(vs00_appear_tbl__71, "vs00_appear0", "vs00_appear1", "vs00_appear2", "vs00_appear3", "vs00_appear4"),
    ROW(vs12_appear_tbl__72, "vs12_appear0", "vs12_appear1"),
    ROW(pl01_np_tbl__160, "pl01_nml_p00", "pl_atck_move"),
    ROW(pl01_nk_tbl__161, "pl01_nml_k00", "pl_atck_move"),
    ROW(pl01_sp_tbl__162, "pl01_sit_p00", "pl_atck_move"),
    ROW(pl01_sk_tbl__163, "pl01_sit_k00", "pl_atck_move"),
    ROW(pl01_sp_tbl__449, "pl01_sp0", "pl01_sp1", "pl01_sp2", "pl01_sp3", "pl01_sp4", "pl01_sp5", "pl01_sp6",
        "pl01_sp7", "pl01_sp8", "pl01_sp9", "pl01_spa", "pl01_spb", "pl01_spb", "pl01_spb", "pl01_spe"),
    ROW(pl01_sp0_tbl__454, "pl01_sp00", "pl01_sp01", "pl01_sp02", "pl01_sp03", "pl_suki_move"),
    ROW(pl01_sp1_tbl__489, "pl01_sp10", "pl01_sp11", "pl_suki_move"),
    ROW(pl01_sp2_tbl__504, "pl01_sp20", "pl01_sp21", "pl01_sp22", "pl01_sp23", "pl_suki_move"),
    ROW(pl01_sp3_tbl__539, "pl01_sp30", "pl01_sp31", "pl01_sp32", "pl01_sp33", "pl01_sp34"),
    ROW(pl01_sp4_tbl__605, "pl01_sp40", "pl01_sp41", "pl01_sp42", "pl01_sp43", "pl01_sp44", "pl01_sp45",
        "pl_suki_move"),
    ROW(pl01_sp5_tbl__676, "pl01_sp50", "pl01_sp51", "pl01_sp52", "pl01_sp53", "pl01_sp54", "pl01_sp55",
        "pl_suki_move"),
    ROW(pl01_sp6_tbl__734, "pl01_sp60", "pl01_sp61"),
    ROW(pl01_sp7_tbl__755, "pl01_sp70", "pl_suki_move"),
    ROW(pl01_sp8_tbl__767, "pl01_sp80", "pl01_sp81", "pl01_sp82", "pl01_sp83"),
    ROW(pl01_sp9_tbl__794, "pl01_sp90", "pl01_sp91", "pl01_sp92", "pl01_sp93", "pl01_sp94", "pl01_sp95",
        "pl01_sp96", "pl01_sp97", "pl_suki_move"),
    ROW(pl01_spa_tbl__856, "pl01_spa0", "pl01_spa1", "pl01_spa2", "pl01_spa3"),
    ROW(pl01_spb_tbl__889, "pl01_spb0", "pl01_spb1", "pl01_spb2", "pl_suki_move"),
    ROW(pl01_spe_tbl__922, "pl01_spe0", "pl01_spe1", "pl01_spe2", "pl01_spe3", "pl_suki_move"),
    ROW(pl01_nage_tbl__955, "pl01_nage00", "pl01_nage01", "pl01_nage02"),
    ROW(pl01_nage_tbl1__956, "pl01_nage10", "pl01_nage11", "pl01_nage02"),
    ROW(pl01_jnage_tbl__957, "pl01_jnage0", "pl01_jnage1", "pl01_jnage2", "pl01_jnage3", "pl01_jnage4",
        "pl_suki_move"),
};

// pl_suki_move isn't always the closing cell. In pl03_nk_tbl__114 it stands at index 4 of seven,
// with pl03_nml_k05 and pl03_nml_k06 after it, so a row can't be cut off at that name. The two air
// grab tables share their first step, pl03_jnage0, and differ from the second cell on.
const census_row character_03[] = {
    ROW(pl03_win_tbl__42, "pl03_win0", "pl03_win1", "pl03_win2", "pl03_win3"),
    ROW(pl03_appear_tbl__65, "pl03_appear0", "pl03_appear1", "pl03_appear2"),
    ROW(pl03_appear_tbl19__66, "pl03_appear190", "pl03_appear191"),
    ROW(pl03_np_tbl__113, "pl03_nml_p00", "pl_atck_move"),
    ROW(pl03_nk_tbl__114, "pl03_nml_k00", "pl_atck_move", "pl03_nml_k02", "pl03_nml_k03", "pl_suki_move",
        "pl03_nml_k05", "pl03_nml_k06"),
    ROW(pl03_sp_tbl__115, "pl03_sit_p00", "pl_atck_move"),
    ROW(pl03_sk_tbl__116, "pl03_sit_k00", "pl_atck_move"),
    ROW(pl03_sp_tbl__371, "pl03_sp0", "pl03_sp1", "pl03_sp2", "pl03_sp3", "pl03_sp4", "pl03_sp5", "pl03_sp6"),
    ROW(pl03_sp0_tbl__376, "pl03_sp00", "pl03_sp01", "pl03_sp02", "pl03_sp03"),
    ROW(pl03_sp1_tbl__408, "pl03_sp10", "pl03_sp11", "pl_suki_move"),
    ROW(pl03_sp2_tbl__423, "pl03_sp20", "pl03_sp21", "pl03_sp22", "pl03_sp23", "pl03_sp24", "pl03_sp25",
        "pl03_sp26", "pl03_sp27", "pl03_sp28", "pl03_sp29"),
    ROW(pl03_sp3_tbl__503, "pl03_sp30", "pl03_sp31", "pl03_sp32", "pl03_sp33", "pl03_sp34", "pl_suki_move"),
    ROW(pl03_sp4_tbl__538, "pl03_sp40", "pl_suki_move"),
    ROW(pl03_sp5_tbl__550, "pl03_sp50", "pl03_sp51", "pl03_sp52", "pl03_sp53", "pl03_sp54", "pl_suki_move"),
    ROW(pl03_sp6_tbl__583, "pl03_sp60", "pl_suki_move"),
    ROW(pl03_nage_tbl__596, "pl03_nage0", "pl03_nage1", "pl03_nage2", "pl03_nage3", "pl03_nage4", "pl03_nage5",
        "pl_suki_move"),
    ROW(pl03_jnage_tbl__597, "pl03_jnage0", "pl03_jnage1", "pl03_jnage2"),
    ROW(pl03_jnage_tbl_k__598, "pl03_jnage0", "pl03_jnagek1", "pl03_jnagek2", "pl03_jnagek3", "pl_suki_move"),
};

// The grabs of 0x02 are spread over three levels: pl02_nage_tbl__794 has two cells,
// pl02_nage_mov_tbl__811 names three routines, and each of those has a step table of its own. A
// table may be as small as one cell: nage_wenla_tbl__816 lists wenla_mv00 alone and has to measure
// four bytes. The extra level is written out because the census doesn't follow a routine to its
// table; a table without a row here isn't looked at.
const census_row character_02[] = {
    ROW(pl02_win_tbl__42, "pl02_win0", "pl02_win1", "pl02_win2", "pl02_win3"),
    ROW(pl02_appear_tbl__69, "pl02_app_int", "pl02_app_mov"),
    ROW(app_move_tbl__100, "type00_app", "type01_app", "type02_app", "type03_app", "type04_app"),
    ROW(type02_app_tbl__143, "ty02_app00", "ty02_app01", "ty02_app02", "ty02_app03", "ty02_app04", "ty02_app05"),
    ROW(pl02_np_tbl__234, "pl02_nml_p00", "pl_atck_move"),
    ROW(pl02_nk_tbl__235, "pl02_nml_k00", "pl_atck_move", "pl02_nml_k02", "pl02_nml_k03", "pl02_nml_k04",
        "pl02_nml_k05"),
    ROW(pl02_sp_tbl__236, "pl02_sit_p00", "pl_atck_move"),
    ROW(pl02_sk_tbl__237, "pl02_sit_k00", "pl_atck_move", "pl02_sit_k02", "pl02_sit_k03"),
    ROW(pl02_jatck_tbl__238, "pl02_jatck00", "pl02_jatck01", "pl02_jatck02"),
    ROW(pl02_sp_tbl__560, "pl02_sp0", "pl02_sp1", "pl02_sp2", "pl02_sp3", "pl02_sp4", "pl02_sp5", "pl02_sp6"),
    ROW(pl02_sp0_tbl__565, "pl02_sp00", "pl02_sp01", "pl02_sp02", "pl02_sp03"),
    ROW(pl02_sp1_tbl__597, "pl02_sp10", "pl_suki_move"),
    ROW(pl02_sp2_tbl__606, "pl02_sp20", "pl02_sp21", "pl_suki_move"),
    ROW(pl02_sp3_tbl__621, "pl02_sp30", "pl02_sp31", "pl02_sp32", "pl02_sp33", "pl02_sp34", "pl02_sp35",
        "pl02_sp36"),
    ROW(pl02_sp4_tbl__671, "pl02_sp40", "pl02_sp41", "pl02_sp42", "pl_suki_move"),
    ROW(pl02_sp5_tbl__736, "pl02_sp50", "pl02_sp51", "pl02_sp52", "pl02_sp53", "pl02_sp54", "pl02_sp55",
        "pl_suki_move"),
    ROW(pl02_sp6_tbl__781, "pl02_sp60", "pl_suki_move"),
    ROW(pl02_nage_tbl__794, "pl02_nage_int", "pl02_nage_mov"),
    ROW(pl02_nage_mov_tbl__811, "nage_wenla", "nage_pomwit", "nage_tormel"),
    ROW(nage_wenla_tbl__816, "wenla_mv00"),
    ROW(nage_pomwit_tbl__835, "pomwit_mv00", "pomwit_mv01"),
    ROW(nage_tormel_tbl__864, "tormel_mv00"),
};

// The ten cells of pl09_sp_tbl__361 hold eight routines: pl09_sp1 fills indexes 1 and 2, and
// pl09_sp7 fills 7 and 8. The step tables below accordingly go from sp1 to sp3 and from sp7 to
// sp9. Most win rows elsewhere have four cells, but the one here has five and so must measure
// twenty bytes.
const census_row character_09[] = {
    ROW(pl09_win_tbl__42, "pl09_win0", "pl09_win1", "pl09_win2", "pl09_win3", "pl09_win4"),
    ROW(pl09_appear_tbl__78, "pl09_appear0", "pl09_appear1"),
    ROW(pl09_np_tbl__103, "pl09_nml_p00", "pl_atck_move"),
    ROW(pl09_nk_tbl__104, "pl09_nml_k00", "pl_atck_move", "pl09_nml_k02"),
    ROW(pl09_sp_tbl__105, "pl09_sit_p00", "pl_atck_move"),
    ROW(pl09_sk_tbl__106, "pl09_sit_k00", "pl_atck_move"),
    ROW(pl09_sp_tbl__361, "pl09_sp0", "pl09_sp1", "pl09_sp1", "pl09_sp3", "pl09_sp4", "pl09_sp5", "pl09_sp6",
        "pl09_sp7", "pl09_sp7", "pl09_sp9"),
    ROW(pl09_sp0_tbl__377, "pl09_sp00", "pl09_sp01", "pl09_sp02", "pl09_sp03", "pl09_sp04", "pl09_sp05"),
    ROW(pl09_sp1_tbl__430, "pl09_sp10", "pl09_sp11", "pl09_sp12"),
    ROW(pl09_sp3_tbl__464, "pl09_sp30", "pl09_sp31", "pl09_sp32", "pl09_sp33", "pl09_sp34"),
    ROW(pl09_sp4_tbl__513, "pl09_sp40", "pl_suki_move"),
    ROW(pl09_sp5_tbl__522, "pl09_sp50", "pl09_sp51", "pl09_sp52", "pl09_sp53", "pl09_sp54", "pl09_sp55",
        "pl09_sp56", "pl09_sp57", "pl09_sp58", "pl09_sp59"),
    ROW(pl09_sp6_tbl__601, "pl09_sp60", "pl09_sp61", "pl09_sp62", "pl09_sp63", "pl09_sp64", "pl09_sp65",
        "pl09_sp66"),
    ROW(pl09_sp7_tbl__652, "pl09_sp70", "pl09_sp71", "pl09_sp72", "pl09_sp73"),
    ROW(pl09_sp9_tbl__691, "pl09_sp90", "pl09_sp91", "pl09_sp92", "pl09_sp93", "pl09_sp94", "pl09_sp95"),
    ROW(pl09_nage_tbl__740, "pl09_nage00", "pl09_nage01", "pl_suki_move"),
    ROW(pl09_nage_tbl1__741, "pl09_nage10", "pl09_nage11", "pl09_nage12", "pl09_nage13", "pl_suki_move"),
};

// Base names can mislead here. type01_app_tbl__101 and type01_app_tbl__138 differ by suffix alone,
// and the second one holds the ty02 steps. Several handlers carry a longer suffix, as
// type00_app_001CD710 does, because the plain name type00_app already belongs to a routine in the
// tables of 0x02; without the suffix the lookup would be for that other handler. pl04_sp4_tbl__584
// has its own first step and then borrows pl04_sp31 and pl04_sp32 from the table before it.
const census_row character_04[] = {
    ROW(pl04_win_tbl__42, "pl04_win0", "pl04_win1", "pl04_win2", "pl04_win3"),
    ROW(pl04_appear_tbl__66, "pl04_app_int", "pl04_app_mov"),
    ROW(app_move_tbl__84, "type00_app_001CD710", "type01_app_001CD790", "type02_app_001CD9F0"),
    ROW(type01_app_tbl__101, "ty01_app00", "ty01_app01", "ty01_app02", "ty01_app03"),
    ROW(type01_app_tbl__138, "ty02_app00_001CDA10", "ty02_app01_001CDA80", "ty02_app02_001CDC30",
        "ty02_app03_001CDCE0", "ty02_app04_001CDD40"),
    ROW(pl04_np_tbl__188, "pl04_nml_p00", "pl_atck_move"),
    ROW(pl04_nk_tbl__189, "pl04_nml_k00", "pl_atck_move"),
    ROW(pl04_sp_tbl__190, "pl04_sit_p00", "pl_atck_move"),
    ROW(pl04_sk_tbl__191, "pl04_sit_k00", "pl_atck_move"),
    ROW(pl04_nage_tbl__963, "pl04_nage_int", "pl04_nage_mov"),
    ROW(pl04_nage_mov_tbl__978, "nage_vosk", "nage_halbrin", "nage_seplo"),
    ROW(nage_halbrin_tbl__995, "nage_halbrin00", "nage_halbrin01", "nage_halbrin02", "nage_halbrin03",
        "pl_suki_move"),
    ROW(nage_seplo_tbl__1024, "nage_seplo00", "nage_seplo01"),
    ROW(pl04_sp_tbl__431, "pl04_sp0", "pl04_sp1", "pl04_sp2", "pl04_sp3", "pl04_sp4", "pl04_sp5", "pl04_sp6",
        "pl04_sp7", "pl04_sp8", "pl04_sp9"),
    ROW(pl04_sp0_tbl__436, "pl04_sp00", "pl04_sp01", "pl_suki_move"),
    ROW(pl04_sp1_tbl__451, "pl04_sp10", "pl04_sp11", "pl04_sp12", "pl04_sp13", "pl04_sp14", "pl04_sp15",
        "pl04_sp16"),
    ROW(pl04_sp2_tbl__521, "pl04_sp20", "pl04_sp21", "pl04_sp22", "pl_suki_move"),
    ROW(pl04_sp3_tbl__548, "pl04_sp30", "pl04_sp31", "pl04_sp32", "pl_suki_move"),
    ROW(pl04_sp4_tbl__584, "pl04_sp40", "pl04_sp31", "pl04_sp32", "pl_suki_move"),
    ROW(pl04_sp5_tbl__593, "pl04_sp50", "pl04_sp51", "pl04_sp52", "pl04_sp53", "pl04_sp54", "pl04_sp55",
        "pl04_sp56", "pl04_sp57", "pl04_sp58", "pl04_sp59", "pl04_sp5a", "pl_suki_move"),
    ROW(pl04_sp6_tbl__706, "pl04_sp60", "pl04_sp61", "pl04_sp62", "pl04_sp63", "pl04_sp64", "pl04_sp65",
        "pl04_sp66", "pl04_sp67", "pl04_sp68"),
    ROW(pl04_sp7_tbl__765, "pl04_sp70", "pl04_sp71", "pl04_sp72", "pl04_sp73", "pl04_sp74", "pl04_sp75",
        "pl04_sp76", "pl04_sp77", "pl04_sp78"),
    ROW(pl04_sp8_tbl__830, "pl04_sp80", "pl04_sp81", "pl04_sp82", "pl04_sp83", "pl04_sp84", "pl04_sp85",
        "pl04_sp86", "pl04_sp87", "pl04_sp88", "pl04_sp89", "pl04_sp8a", "pl04_sp8b", "pl04_sp8c", "pl04_sp8d",
        "pl04_sp8e", "pl04_sp8f"),
    ROW(pl04_sp9_tbl__938, "pl04_sp90", "pl04_sp91", "pl04_sp92", "pl_suki_move"),
};

// pl_suki_move stands inside two of these rows, at index 2 of pl06_sp5_tbl__697 and at index 4 of
// pl06_sp6_tbl__753, with further steps behind it. The numbers in the names still match the
// positions there: pl06_sp53 is at index 3 and pl06_sp65 at index 5. Dropping the shared name
// would shift the rest of the row by one and fail both the size check and the cells after it.
const census_row character_06[] = {
    ROW(pl06_win_tbl__42, "pl06_win0", "pl06_win1", "pl06_win2", "pl06_win3"),
    ROW(pl06_appear_tbl__65, "pl06_app_int", "pl06_app_mov"),
    ROW(pl06_np_tbl__91, "pl06_nml_p00", "pl_atck_move"),
    ROW(pl06_nk_tbl__92, "pl06_nml_k00", "pl_atck_move"),
    ROW(pl06_sp_tbl__93, "pl06_sit_p00", "pl_atck_move"),
    ROW(pl06_sk_tbl__94, "pl06_sit_k00", "pl_atck_move"),
    ROW(pl06_jatck_tbl__95, "pl06_jatck00"),
    ROW(pl06_sp_tbl__355, "pl06_sp0", "pl06_sp1", "pl06_sp2", "pl06_sp3", "pl06_sp4", "pl06_sp5", "pl06_sp6",
        "pl06_sp7"),
    ROW(pl06_sp0_tbl__360, "pl06_sp00", "pl06_sp01", "pl06_sp02", "pl06_sp03", "pl06_sp04", "pl06_sp05",
        "pl_suki_move"),
    ROW(pl06_sp1_tbl__420, "pl06_sp10", "pl06_sp11", "pl06_sp12", "pl06_sp13", "pl06_sp14", "pl_suki_move"),
    ROW(pl06_sp2_tbl__458, "pl06_sp20", "pl06_sp21", "pl_suki_move"),
    ROW(pl06_sp3_tbl__476, "pl06_sp30", "pl06_sp31", "pl06_sp32", "pl06_sp33"),
    ROW(pl06_sp4_tbl__551, "pl06_sp40", "pl06_sp41", "pl06_sp42", "pl06_sp43", "pl06_sp44", "pl06_sp45",
        "pl06_sp46", "pl06_sp47", "pl06_sp48", "pl06_sp49", "pl06_sp4a", "pl06_sp4b", "pl06_sp4c"),
    ROW(pl06_sp5_tbl__697, "pl06_sp50", "pl06_sp51", "pl_suki_move", "pl06_sp53", "pl06_sp54", "pl06_sp55",
        "pl06_sp56"),
    ROW(pl06_sp6_tbl__753, "pl06_sp60", "pl06_sp61", "pl06_sp62", "pl06_sp63", "pl_suki_move", "pl06_sp65",
        "pl06_sp66", "pl06_sp67", "pl06_sp68", "pl06_sp69", "pl06_sp6a"),
    ROW(pl06_sp7_tbl__851, "pl06_sp70", "pl_suki_move"),
    ROW(pl06_nage_tbl__864, "pl06_nage_int", "pl06_nage_mov"),
    ROW(pl06_nage_mov_tbl__876, "nage_gundaf", "nage_ritmo"),
    ROW(nage_ritmo_tbl__891, "nage_ritmo00", "nage_ritmo01"),
};

// The digits in a step's name are no guide to its index here. pl07_sp6_tbl__676 runs pl07_sp60,
// pl07_sp601, pl07_sp602 and then pl07_sp61, so that last one is at index 3, and its seventh cell
// is pl07_sp04, taken from special 0. pl07_sp9_tbl__803 likewise ends in pl07_sp84. The crouching
// punch also has a second step of its own, pl07_sit_p01, where many of its neighbours have
// pl_atck_move.
const census_row character_07[] = {
    ROW(pl07_win_tbl__42, "pl07_win0", "pl07_win1", "pl07_win2", "pl07_win3"),
    ROW(pl07_appear_tbl__65, "pl07_appear0", "pl07_appear1"),
    ROW(pl07_np_tbl__87, "pl07_nml_p00", "pl_atck_move"),
    ROW(pl07_nk_tbl__88, "pl07_nml_k00", "pl_atck_move"),
    ROW(pl07_sp_tbl__89, "pl07_sit_p00", "pl07_sit_p01"),
    ROW(pl07_sk_tbl__90, "pl07_sit_k00", "pl_atck_move"),
    ROW(pl07_nage_tbl__847, "pl07_nage00", "pl07_nage01", "pl_suki_move"),
    ROW(pl07_nage_tbl1__848, "pl07_K_nage0", "pl07_K_nage1", "pl07_K_nage2", "pl07_K_nage3"),
    ROW(pl07_sp_tbl__330, "pl07_sp0", "pl07_sp1", "pl07_sp2", "pl07_sp3", "pl07_sp4", "pl07_sp5", "pl07_sp6",
        "pl07_sp7", "pl07_sp8", "pl07_sp9", "pl07_spa"),
    ROW(pl07_sp0_tbl__339, "pl07_sp00", "pl07_sp01", "pl07_sp02", "pl07_sp03", "pl07_sp04"),
    ROW(pl07_sp1_tbl__388, "pl07_sp10", "pl07_sp11", "pl07_sp12", "pl07_sp13", "pl07_sp14", "pl07_sp15",
        "pl07_sp16"),
    ROW(pl07_sp2_tbl__445, "pl07_sp20", "pl07_sp21"),
    ROW(pl07_sp3_tbl__462, "pl07_sp30", "pl07_sp31", "pl07_sp32", "pl07_sp33"),
    ROW(pl07_sp4_tbl__502, "pl07_sp40", "pl07_sp41", "pl07_sp42", "pl07_sp43", "pl07_sp44", "pl07_sp45",
        "pl07_sp46", "pl07_sp47", "pl07_sp48"),
    ROW(pl07_sp5_tbl__603, "pl07_sp50", "pl07_sp51", "pl07_sp52", "pl07_sp53"),
    ROW(pl07_sp6_tbl__676, "pl07_sp60", "pl07_sp601", "pl07_sp602", "pl07_sp61", "pl07_sp62", "pl07_sp63",
        "pl07_sp04"),
    ROW(pl07_sp7_tbl__730, "pl07_sp70", "pl07_sp71", "pl07_sp72", "pl07_sp73", "pl_suki_move"),
    ROW(pl07_sp8_tbl__769, "pl07_sp80", "pl07_sp81", "pl07_sp82", "pl07_sp83", "pl07_sp84"),
    ROW(pl07_sp9_tbl__803, "pl07_sp90", "pl07_sp91", "pl07_sp92", "pl07_sp93", "pl07_sp84"),
    ROW(pl07_spa_tbl__838, "pl07_spa0", "pl_suki_move"),
};

// win_move_tbl__57 spreads two routines over six cells, in the order type0, type1, type0, type1,
// type0, type0, so the pattern breaks at the last cell and can't be written as a plain
// alternation. In pl05_sp_tbl__509 pl05_sp3 stands at indexes 3, 11 and 12. pl05_sp7_tbl__687
// starts with two steps of its own and goes on with pl05_sp32 and pl05_sp33.
const census_row character_05[] = {
    ROW(pl05_win_tbl__42, "pl05_win0", "pl05_win1", "pl05_win2"),
    ROW(win_move_tbl__57, "type0_win", "type1_win", "type0_win", "type1_win", "type0_win", "type0_win"),
    ROW(pl05_appear_tbl__84, "pl05_app_int", "pl05_app_mov"),
    ROW(pl05_np_tbl__106, "pl05_nml_p00", "pl_atck_move"),
    ROW(pl05_nk_tbl__107, "pl05_nml_k00", "pl_atck_move"),
    ROW(pl05_sp_tbl__108, "pl05_sit_p00", "pl_atck_move"),
    ROW(pl05_sk_tbl__109, "pl05_sit_k00", "pl_atck_move", "pl05_sit_k02"),
    ROW(pl05_jatck_tbl__110, "pl05_jatck00"),
    ROW(pl05_sp_tbl__509, "pl05_sp0", "pl05_sp1", "pl05_sp2", "pl05_sp3", "pl05_sp4", "pl05_sp5", "pl05_sp6",
        "pl05_sp7", "pl05_sp8", "pl05_sp9", "pl05_spa", "pl05_sp3", "pl05_sp3", "pl05_spd"),
    ROW(pl05_sp0_tbl__514, "pl05_sp00", "pl05_sp01", "pl_suki_move"),
    ROW(pl05_sp1_tbl__529, "pl05_sp10", "pl05_sp11", "pl05_sp12", "pl_suki_move"),
    ROW(pl05_sp2_tbl__550, "pl05_sp20", "pl05_sp21", "pl05_sp22", "pl_suki_move"),
    ROW(pl05_sp3_tbl__571, "pl05_sp30", "pl05_sp31", "pl05_sp32", "pl05_sp33", "pl_suki_move"),
    ROW(pl05_sp4_tbl__618, "pl05_sp40", "pl_suki_move"),
    ROW(pl05_sp5_tbl__627, "pl05_sp50", "pl05_sp51"),
    ROW(pl05_sp6_tbl__653, "pl05_sp60", "pl05_sp61", "pl05_sp62", "pl05_sp63", "pl05_sp64", "pl_suki_move"),
    ROW(pl05_sp7_tbl__687, "pl05_sp70", "pl05_sp71", "pl05_sp32", "pl05_sp33", "pl_suki_move"),
    ROW(pl05_sp8_tbl__712, "pl05_sp80", "pl05_sp81", "pl05_sp82", "pl05_sp83", "pl05_sp84", "pl_suki_move"),
    ROW(pl05_sp9_tbl__745, "pl05_sp90", "pl05_sp91", "pl05_sp92", "pl05_sp93", "pl05_sp94", "pl_suki_move"),
    ROW(pl05_spa_tbl__778, "pl05_spa0", "pl05_spa1", "pl05_spa2", "pl05_spa3", "pl05_spa4", "pl_suki_move"),
    ROW(pl05_spd_tbl__811, "pl05_spd0", "pl05_spd1", "pl_suki_move"),
    ROW(pl05_P_nage_tbl__832, "pl05_P_nage0", "pl05_P_nage1", "pl05_P_nage2", "pl_suki_move"),
    ROW(pl05_K_nage_tbl__833, "pl05_K_nage0", "pl05_K_nage1", "pl05_K_nage2"),
};

// app_move_tbl__84_0038D250 needs its longer suffix, since app_move_tbl__84 is already the name of
// a table of 0x04. In pl0a_sp_tbl__537 the routine pl0a_sp03 is named four times, at indexes 1, 3,
// 4 and 13, so fifteen cells lead to twelve different routines. pl0a_sk_tbl__208 has pl_atck_move
// twice, at 1 and 4, around two steps of its own.
const census_row character_0a[] = {
    ROW(pl0a_win_tbl__42, "pl0a_win0", "pl0a_win1", "pl0a_win2", "pl0a_win3"),
    ROW(pl0a_appear_tbl__66, "pl0a_app_int", "pl0a_app_mov"),
    ROW(app_move_tbl__84_0038D250, "type00_app_001E1C20", "type01_app_001E1DD0", "type02_app_001E1F40",
        "type00_app_001E1C20"),
    ROW(type00_app_tbl__89, "ty00_app00_001E1C40", "ty00_app01_001E1C60", "ty00_app02", "ty00_app03"),
    ROW(type01_app_tbl__125, "ty01_app00_001E1DF0", "ty01_app01_001E1E10", "ty01_app02_001E1E50",
        "ty01_app03_001E1ED0"),
    ROW(type02_app_tbl__153, "ty02_app00_001E1F60", "ty02_app01_001E2020", "ty02_app02_001E2090",
        "ty02_app03_001E20E0", "ty02_app04_001E2130", "ty02_app05_001E21E0", "ty02_app06"),
    ROW(pl0a_np_tbl__205, "pl0a_nml_p00", "pl_atck_move"),
    ROW(pl0a_nk_tbl__206, "pl0a_nml_k00", "pl_atck_move"),
    ROW(pl0a_sp_tbl__207, "pl0a_sit_p00", "pl_atck_move"),
    ROW(pl0a_sk_tbl__208, "pl0a_sit_k00", "pl_atck_move", "pl0a_sit_k02", "pl0a_sit_k03", "pl_atck_move"),
    ROW(pl0a_jatck_tbl__209, "pl0a_jatck00", "pl0a_jatck01"),
    ROW(pl0a_nage_tbl__1189, "pl0a_nage_int", "pl0a_nage_mov"),
    ROW(pl0a_nage_mov_tbl__1201, "nage_dead", "nage_death"),
    ROW(nage_dead_tbl__1206, "dead_mv00"),
    ROW(nage_death_tbl__1219, "death_mv00"),
    ROW(pl0a_sp_tbl__537, "pl0a_sp00", "pl0a_sp03", "pl0a_sp02", "pl0a_sp03", "pl0a_sp03", "pl0a_sp05",
        "pl0a_sp06", "pl0a_sp07", "pl0a_sp08", "pl0a_sp09", "pl0a_sp0a", "pl0a_sp0b", "pl0a_sp0c", "pl0a_sp03",
        "pl0a_sp0e"),
    ROW(pl0a_sp00_tbl__542, "pl0a_sp000", "pl0a_sp001", "pl0a_sp002", "pl_suki_move"),
    ROW(pl0a_sp02_tbl__581, "pl0a_sp020", "pl_suki_move"),
    ROW(pl0a_sp03_tbl__590, "pl0a_sp030", "pl0a_sp031", "pl0a_sp032", "pl0a_sp033", "pl0a_sp034", "pl0a_sp035"),
    ROW(pl0a_sp05_tbl__657, "pl0a_sp050", "pl0a_sp051", "pl0a_sp052", "pl0a_sp053"),
    ROW(pl0a_sp06_tbl__695, "pl0a_sp060", "pl0a_sp061", "pl0a_sp062", "pl0a_sp063", "pl0a_sp064", "pl0a_sp065",
        "pl0a_sp066", "pl0a_sp067", "pl0a_sp068", "pl0a_sp069", "pl_suki_move"),
    ROW(pl0a_sp07_tbl__776, "pl0a_sp070", "pl0a_sp071", "pl0a_sp072", "pl0a_sp073", "pl_suki_move"),
    ROW(pl0a_sp08_tbl__849, "pl0a_sp080", "pl0a_sp081", "pl0a_sp082", "pl0a_sp083", "pl0a_sp084", "pl0a_sp085",
        "pl0a_sp086", "pl_suki_move"),
    ROW(pl0a_sp09_tbl__946, "pl0a_sp090", "pl0a_sp091", "pl_suki_move"),
    ROW(pl0a_sp0a_tbl__961, "pl0a_sp0a0", "pl0a_sp0a1", "pl0a_sp0a2", "pl0a_sp0a3"),
    ROW(pl0a_sp0b_tbl__1008, "pl0a_sp0b0", "pl0a_sp0b1", "pl0a_sp0b2", "pl0a_sp0b3", "pl0a_sp0b4", "pl0a_sp0b5",
        "pl0a_sp0b6", "pl0a_sp0b7", "pl_suki_move", "pl0a_sp0b9"),
    ROW(pl0a_sp0c_tbl__1090, "pl0a_sp0c0", "pl0a_sp0c1", "pl0a_sp0c2", "pl0a_sp0c3"),
    ROW(pl0a_sp0e_tbl__1137, "pl0a_sp0e0", "pl0a_sp0e1", "pl0a_sp0e2", "pl0a_sp0e3", "pl0a_sp0e4", "pl0a_sp0e5"),
};

// pl08_sp_tbl__518 names pl08_sp2 at indexes 2 and 13, so both specials run the dive. The dive's
// own table, pl08_sp2_tbl__557, has no row here; the test for 0x08 checks its twelve cells by
// hand. The wall jump steps kabe_jmp0 to kabe_jmp3 open both that table and pl08_sp4_tbl__773.
// Several rows end in pl08_suki_sit instead of pl_suki_move, and the two aren't interchangeable,
// because each name has to resolve to the slot in the cell.
const census_row character_08[] = {
    ROW(pl08_win_tbl__38, "pl08_win0", "pl08_win1", "pl08_win2"),
    ROW(win_move_tbl__60, "type0_win_001DA560", "type0_win_001DA560", "type0_win_001DA560", "type3_win",
        "type4_win"),
    ROW(type3_win_tbl__73, "type3_win00", "type3_win01", "type3_win02", "type3_win03"),
    ROW(pl08_appear_tbl__114, "pl08_app_int", "pl08_app_mov"),
    ROW(app_move_tbl__142, "type00_app_001DA930", "type01_app_001DA9B0", "type02_app_001DAA30",
        "type03_app_001DAAE0"),
    ROW(type00_app_tbl__147, "ty00_app00", "ty00_app01", "pl_suki_move"),
    ROW(pl08_np_tbl__196, "pl08_nml_p00", "pl_atck_move"),
    ROW(pl08_nk_tbl__197, "pl08_nml_k00", "pl_atck_move", "pl08_nml_k02", "pl08_nml_k03", "pl_suki_move",
        "pl08_nml_k05", "pl08_nml_k06", "pl_suki_move"),
    ROW(pl08_sp_tbl__198, "pl08_sit_p00", "pl_atck_move"),
    ROW(pl08_sk_tbl__199, "pl08_sit_k00", "pl_atck_move", "pl08_sit_k02"),
    ROW(pl08_nage_tbl__1350, "pl08_nage_int", "pl08_nage_mov"),
    ROW(pl08_nage_mov_tbl__1374, "nage_zelfa", "nage_star", "nage_namvo", "nage_namvo2"),
    ROW(nage_zelfa_tbl__1379, "zelfa_mv00", "zelfa_mv01"),
    ROW(nage_star_tbl__1401, "star_mv00", "star_mv01"),
    ROW(nage_namvo_tbl__1419, "namvo_mv00", "namvo_mv01"),
    ROW(nage_namvo2_tbl__1437, "namvo2_mv00"),
    ROW(pl08_sp_tbl__518, "pl08_sp0", "pl08_sp1", "pl08_sp2", "pl08_sp3", "pl08_sp4", "pl08_sp5", "pl08_sp6",
        "pl08_sp7", "pl08_sp8", "pl08_sp9", "pl08_spa", "pl08_spb", "pl08_spc", "pl08_sp2", "pl08_spe"),
    ROW(pl08_sp0_tbl__523, "pl08_sp00", "pl_suki_move"),
    ROW(pl08_sp1_tbl__532, "pl08_sp10", "pl08_sp11", "pl08_sp12", "pl08_suki_sit"),
    ROW(pl08_sp3_tbl__723, "pl08_sp30", "pl08_sp31", "pl08_sp32", "pl08_sp33", "pl08_sp34", "pl08_sp35",
        "pl_suki_move"),
    ROW(pl08_sp4_tbl__773, "kabe_jmp0", "kabe_jmp1", "kabe_jmp2", "kabe_jmp3", "pl08_sp40", "pl08_sp41",
        "pl08_sp42", "pl08_suki_sit"),
    ROW(pl08_sp5_tbl__823, "pl08_sp50", "pl08_sp51", "pl08_sp52", "pl08_suki_sit"),
    ROW(pl08_sp6_tbl__848, "pl08_sp60", "pl08_sp61", "pl08_sp62", "pl08_sp63", "pl08_sp64", "pl08_sp65",
        "pl08_sp66", "pl08_sp67", "pl08_sp68"),
    ROW(pl08_sp7_tbl__971, "pl08_sp70", "pl08_sp71", "pl08_sp72", "pl08_sp73", "pl08_sp74", "pl08_sp75",
        "pl08_sp76", "pl08_sp77", "pl08_sp78", "pl08_sp79", "pl08_sp7a", "pl08_sp7b", "pl_suki_move", "pl08_sp7d",
        "pl08_sp7e"),
    ROW(pl08_sp8_tbl__1090, "pl08_sp80", "pl08_sp81", "pl08_sp82", "pl08_sp83", "pl08_sp84", "pl08_suki_sit"),
    ROW(pl08_sp9_tbl__1127, "pl08_sp90", "pl08_sp91", "pl08_sp92", "pl08_sp93", "pl08_sp94", "pl08_sp95",
        "pl08_sp96"),
    ROW(pl08_spa_tbl__1178, "pl08_spa0", "pl08_spa1", "pl08_spa2", "pl08_spa3", "pl08_spa4", "pl08_spa5",
        "pl08_spa6", "pl08_spa7"),
    ROW(pl08_spb_tbl__1250, "pl08_spb0", "pl08_spb1", "pl08_spb2", "pl08_spb3", "pl08_spb4", "pl08_spb5",
        "pl_suki_move"),
    ROW(pl08_spc_tbl__1296, "pl08_spc0", "pl08_spc1", "pl08_spc2", "pl_suki_move"),
    ROW(pl08_spe_tbl__1321, "pl08_spe0", "pl08_spe1", "pl08_spe2", "pl08_suki_sit"),
};

// pl0b_sp1_tbl__540 and pl0b_sp1_tbl__910 share a base name, yet the second holds the steps of
// spc, so go by the suffix and the cells. pl0b_sp23 closes three tables of different length, at
// index 3 of special 2, index 2 of special 4 and index 6 of special 6. In win3_jp__65 win_1000
// takes four of the six cells, at 1, 3, 4 and 5.
const census_row character_0b[] = {
    ROW(pl0b_win_tbl__42, "pl0b_win0", "pl0b_win1", "pl0b_win2", "pl0b_win3"),
    ROW(win3_jp__65, "win_0000", "win_1000", "win_2000", "win_1000", "win_1000", "win_1000"),
    ROW(pl0b_appear_tbl__106, "pl0b_appear0", "pl0b_appear1"),
    ROW(pl0b_appear_bizo_tbl__107, "pl0b_appear10", "pl0b_appear11", "pl0b_appear12", "pl0b_appear13",
        "pl0b_appear14"),
    ROW(pl0b_appear_vs26_tbl__108, "pl0b_appear20", "pl0b_appear21", "pl0b_appear22", "pl0b_appear23"),
    ROW(pl0b_np_tbl__194, "pl0b_nml_p00", "pl_atck_move"),
    ROW(pl0b_nk_tbl__195, "pl0b_nml_k00", "pl0b_nml_k01"),
    ROW(pl0b_sp_tbl__196, "pl0b_sit_p00", "pl_atck_move"),
    ROW(pl0b_sk_tbl__197, "pl0b_sit_k00", "pl_atck_move"),
    ROW(pl0b_nage_tbl__1134, "pl0b_nage00", "pl0b_nage01", "pl0b_nage02", "pl0b_nage03", "pl0b_nage04",
        "pl0b_nage05", "pl0b_nage06", "pl_suki_move"),
    ROW(pl0b_nage_tbl1__1135, "pl0b_nage10", "pl0b_nage11", "pl0b_nage12", "pl0b_nage13", "pl_suki_move"),
    ROW(pl0b_sp_tbl__502, "pl0b_sp0", "pl0b_sp1", "pl0b_sp2", "pl0b_sp3", "pl0b_sp4", "pl0b_sp5", "pl0b_sp6",
        "pl0b_sp7", "pl0b_sp8", "pl0b_sp9", "pl0b_spa", "pl0b_spb", "pl0b_spc", "pl0b_spd", "pl0b_spe"),
    ROW(pl0b_sp0_tbl__511, "pl0b_sp00", "pl0b_sp01", "pl0b_sp02", "pl_suki_move"),
    ROW(pl0b_sp1_tbl__540, "pl0b_sp10", "pl0b_sp11", "pl0b_sp12", "pl0b_sp13"),
    ROW(pl0b_sp2_tbl__579, "pl0b_sp20", "pl0b_sp21", "pl0b_sp22", "pl0b_sp23"),
    ROW(pl0b_sp3_tbl__615, "pl0b_sp30", "pl_suki_move"),
    ROW(pl0b_sp4_tbl__624, "pl0b_sp40", "pl0b_sp41", "pl0b_sp23"),
    ROW(pl0b_sp5_tbl__658, "pl0b_sp50", "pl0b_sp51", "pl0b_sp52", "pl0b_sp53", "pl_suki_move"),
    ROW(pl0b_sp6_tbl__686, "pl0b_sp60", "pl0b_sp61", "pl0b_sp62", "pl0b_sp63", "pl0b_sp64", "pl0b_sp65",
        "pl0b_sp23"),
    ROW(pl0b_sp7_tbl__755, "pl0b_sp70", "pl0b_sp71", "pl0b_sp72", "pl0b_sp73", "pl0b_sp74"),
    ROW(pl0b_sp8_tbl__799, "pl0b_sp80", "pl0b_sp81", "pl0b_sp82", "pl_suki_move"),
    ROW(pl0b_sp9_tbl__829, "pl0b_sp90", "pl0b_sp91", "pl0b_sp92"),
    ROW(pl0b_spa_tbl__855, "pl0b_spa0", "pl0b_spa1", "pl0b_spa2", "pl0b_spa3", "pl_suki_move"),
    ROW(pl0b_spb_tbl__883, "pl0b_spb0", "pl0b_spb1", "pl0b_spb2", "pl_suki_move"),
    ROW(pl0b_sp1_tbl__910, "pl0b_spc0", "pl0b_spc1", "pl0b_spc2", "pl0b_spc3", "pl_suki_move"),
    ROW(pl0b_spd_tbl__953, "pl0b_spd0", "pl0b_spd1", "pl0b_spd2", "pl0b_spd3"),
    ROW(pl0b_spe_tbl__988, "pl0b_spe0", "pl0b_spe1", "pl0b_spe2", "pl0b_spe3", "pl0b_spe4", "pl0b_spe5",
        "pl0b_spe6", "pl0b_spe7", "pl0b_spe8", "pl0b_spe9", "pl0b_spea"),
};

// Written from the move lists; move 3's follow-up tables keep the game's pl16_ names.
const census_row character_0c[] = {
    ROW(pl0c_win_tbl__42, "pl0c_win0", "pl0c_win1", "pl0c_win2", "pl0c_win3"),
    ROW(pl0c_appear_tbl__66, "pl0c_appear0", "pl0c_appear1"),
    ROW(pl0c_appear_wux_tbl__67, "pl0c_appear10", "pl0c_appear11", "pl0c_appear12", "pl0c_appear13"),
    ROW(pl0c_np_tbl__118, "pl0c_nml_p00", "pl_atck_move"),
    ROW(pl0c_nk_tbl__119, "pl0c_nml_k00", "pl_atck_move"),
    ROW(pl0c_sp_tbl__120, "pl0c_sit_p00", "pl_atck_move"),
    ROW(pl0c_sk_tbl__121, "pl0c_sit_k00", "pl_atck_move"),
    ROW(pl0c_nage_tbl__1057, "pl0c_nage00", "pl0c_nage01", "pl0c_nage02", "pl0c_nage03", "pl0c_nage04",
        "pl0c_nage05", "pl_suki_move"),
    ROW(pl0c_nage_tbl1__1058, "pl0c_nage10", "pl0c_nage11", "pl0c_nage12", "pl0c_nage13", "pl_suki_move"),
    ROW(pl0c_jnage_tbl__1059, "pl0c_jnage00", "pl0c_jnage01", "pl0c_jnage02", "pl0c_jnage03"),
    ROW(pl0c_jnage_tbl1__1060, "pl0c_jnage10", "pl0c_jnage11", "pl0c_jnage12", "pl0c_jnage13", "pl0c_jnage14",
        "pl0c_suki_sit"),
    ROW(pl0c_sp_tbl__371, "pl0c_sp0", "pl0c_sp1", "pl0c_sp2", "pl0c_sp3", "pl0c_sp4", "pl0c_sp5", "pl0c_sp6",
        "pl0c_sp7", "pl0c_sp5", "pl0c_sp5", "pl0c_spa"),
    ROW(pl0c_sp0_tbl__380, "pl0c_sp00", "pl0c_sp01", "pl0c_sp02", "pl0c_sp03", "pl0c_sp04", "pl0c_sp05",
        "pl_suki_move"),
    ROW(pl0c_sp1_tbl__444, "pl0c_sp10", "pl0c_sp11", "pl0c_sp12", "pl_suki_move"),
    ROW(pl0c_sp2_tbl__476, "pl0c_sp20", "pl0c_sp21", "pl0c_sp22", "pl0c_sp23", "pl0c_sp24", "pl0c_sp25",
        "pl0c_sp26"),
    ROW(pl0c_sp3_tbl__545, "pl0c_sp30", "pl0c_sp31", "pl0c_sp32", "pl0c_sp33", "pl0c_bruvo", "pl0c_tavik",
        "pl0c_gorno", "pl0c_miss", "pl0c_strike"),
    ROW(pl16_bruvo_tbl__628, "pl0c_bruvo0", "pl0c_bruvo1", "pl0c_bruvo2", "pl0c_bruvo3", "pl0c_bruvo4",
        "pl0c_suki_sit"),
    ROW(pl16_tavik_tbl__672, "pl0c_tavik0", "pl0c_tavik1", "pl0c_tavik2", "pl0c_tavik3", "pl0c_tavik4"),
    ROW(pl16_gorno_tbl__719, "pl0c_gorno0", "pl0c_gorno1", "pl0c_gorno2"),
    ROW(pl16_miss_tbl__746, "pl0c_mis0", "pl0c_mis1"),
    ROW(pl16_str_tbl__765, "pl0c_str00", "pl0c_str01", "pl0c_str02", "pl0c_str03", "pl0c_suki_sit"),
    ROW(pl0c_sp4_tbl__800, "pl0c_sp40", "pl0c_sp41"),
    ROW(pl0c_sp5_tbl__816, "pl0c_sp50", "pl0c_sp51", "pl0c_sp52", "pl0c_sp53", "pl0c_suki_sit"),
    ROW(pl0c_sp6_tbl__851, "pl0c_sp60", "pl0c_sp61", "pl0c_sp62", "pl0c_sp63", "pl0c_sp64", "pl0c_sp65",
        "pl0c_sp66", "pl0c_sp67", "pl0c_sp68", "pl_suki_move"),
    ROW(pl0c_sp7_tbl__938, "pl0c_sp70", "pl0c_sp71", "pl0c_sp72", "pl0c_sp73", "pl0c_sp74", "pl0c_sp75",
        "pl0c_sp76", "pl_suki_move"),
    ROW(pl0c_spa_tbl__1011, "pl0c_spa0", "pl0c_spa1", "pl0c_spa2", "pl0c_spa3", "pl0c_spa4", "pl_suki_move"),
};

// Cell positions here follow the hexadecimal digits of the names: pl0d_sp12 is at index 18, which
// is 0x12, and pl0d_sp0e11 is at index 17, which is 0x11. The gap before pl0d_sp12 is filled by
// pl0d_sp08 at 15, 16 and 17, besides its own place at 8. The rows for __494 and __1010 each have
// nineteen names, the most a census_row can take, and so expect 76 bytes.
const census_row character_0d[] = {
    ROW(pl0d_win_tbl__42, "pl0d_win0", "pl0d_win1", "pl0d_win2", "pl0d_win3"),
    ROW(pl0d_appear_tbl__68, "pl0d_appear0", "pl0d_appear1"),
    ROW(pl0d_np_tbl__106, "pl0d_nml_p00", "pl_atck_move", "pl0d_nml_p02"),
    ROW(pl0d_nk_tbl__107, "pl0d_nml_k00", "pl_atck_move"),
    ROW(pl0d_sp_tbl__108, "pl0d_sit_p00", "pl_atck_move"),
    ROW(pl0d_sk_tbl__109, "pl0d_sit_k00", "pl_atck_move"),
    ROW(pl0d_jatck_tbl__110, "pl0d_jatck00", "pl0d_jatck01"),
    ROW(pl0d_sp_tbl__494, "pl0d_sp00", "pl0d_sp01", "pl0d_sp02", "pl0d_sp03", "pl0d_sp04", "pl0d_sp05", "pl0d_sp06",
        "pl0d_sp07", "pl0d_sp08", "pl0d_sp09", "pl0d_sp0a", "pl0d_sp0b", "pl0d_sp0c", "pl0d_sp0d", "pl0d_sp0e",
        "pl0d_sp08", "pl0d_sp08", "pl0d_sp08", "pl0d_sp12"),
    ROW(pl0d_nage_tbl__1162, "pl0d_nage0", "pl0d_nage1", "pl0d_nage2"),
    ROW(pl0d_sp00_tbl__499, "pl0d_sp000", "pl0d_sp001", "pl0d_sp002", "pl0d_sp003", "pl_suki_move"),
    ROW(pl0d_sp01_tbl__530, "pl0d_sp010", "pl0d_sp011", "pl_suki_move"),
    ROW(pl0d_sp02_tbl__545, "pl0d_sp020", "pl0d_sp021", "pl0d_sp022", "pl0d_sp023", "pl0d_suki_sit"),
    ROW(pl0d_sp03_tbl__580, "pl0d_sp030", "pl0d_sp031", "pl0d_sp032", "pl0d_sp033", "pl0d_suki_sit"),
    ROW(pl0d_sp04_tbl__636, "pl0d_sp040", "pl0d_sp041", "pl0d_sp042", "pl0d_sp043", "pl0d_suki_sit"),
    ROW(pl0d_sp05_tbl__675, "pl0d_sp050", "pl0d_sp051", "pl0d_sp052", "pl0d_sp053"),
    ROW(pl0d_sp06_tbl__706, "pl0d_sp060", "pl_suki_move"),
    ROW(pl0d_sp07_tbl__715, "pl0d_sp070", "pl0d_sp071", "pl0d_sp072", "pl0d_sp073", "pl0d_sp074", "pl0d_sp075",
        "pl_suki_move"),
    ROW(pl0d_sp08_tbl__773, "pl0d_sp080", "pl0d_sp081", "pl0d_sp082", "pl0d_sp083"),
    ROW(pl0d_sp09_tbl__819, "pl0d_sp090", "pl0d_sp091", "pl0d_sp092", "pl0d_sp093", "pl0d_sp094", "pl0d_suki_sit"),
    ROW(pl0d_sp0a_tbl__874, "pl0d_sp0a0", "pl0d_sp0a1", "pl0d_sp0a2", "pl_suki_move"),
    ROW(pl0d_sp0b_tbl__895, "pl0d_sp0b0", "pl0d_sp0b1", "pl0d_sp0b2", "pl0d_sp0b3", "pl0d_sp0b4", "pl0d_sp0b5",
        "pl_suki_move", "pl0d_sp0b7"),
    ROW(pl0d_sp0c_tbl__971, "pl0d_sp0c0", "pl0d_sp0c1"),
    ROW(pl0d_sp0d_tbl__989, "pl0d_sp0d0", "pl0d_sp0d1"),
    ROW(pl0d_sp0e_tbl__1010, "pl0d_sp0e0", "pl0d_sp0e1", "pl0d_sp0e2", "pl0d_sp0e3", "pl0d_sp0e4", "pl0d_suki_sit",
        "pl0d_sp0e6", "pl0d_sp0e7", "pl0d_suki_sit", "pl0d_sp0e9", "pl_suki_move", "pl_suki_move", "pl0d_sp0ec",
        "pl0d_sp0ed", "pl0d_sp0ee", "pl0d_sp0ef", "pl_suki_move", "pl0d_sp0e11", "pl0d_suki_sit"),
    ROW(pl0d_sp12_tbl__1149, "pl0d_sp120", "pl_suki_move"),
};

// Two pairs of tables share a base name: pl0e_sp0_tbl__498 and __573 hold the steps of specials 0
// and 1, and pl0e_sp03_tbl__624 and __1056 those of 3 and 0x0d. pl0e_sp0c0_tbl__1033 repeats
// pl0e_sp070_tbl__897 cell for cell except at index 7, where pl0e_sp0c5 stands in place of
// pl0e_sp075; a copy between the two rows has to keep that one difference.
const census_row character_0e[] = {
    ROW(pl0e_win_tbl__47, "pl0e_win0", "pl0e_win1", "pl0e_win2", "pl0e_win3"),
    ROW(pl0e_appear_tbl__92, "pl0e_appear0", "pl0e_appear1", "pl0e_appear2"),
    ROW(pl0e_np_tbl__126, "pl0e_nml_p00", "pl_atck_move"),
    ROW(pl0e_nk_tbl__127, "pl0e_nml_k00", "pl_atck_move"),
    ROW(pl0e_sp_tbl__128, "pl0e_sit_p00", "pl_atck_move"),
    ROW(pl0e_sk_tbl__129, "pl0e_sit_k00", "pl_atck_move"),
    ROW(pl0e_jatck_tbl__130, "pl0e_jatck00", "pl0e_jatck01", "pl0e_jatck02", "pl0e_jatck03"),
    ROW(rate_run_tbl__1171, "rate0e_run0", "rate0e_run1", "rate0e_run2", "rate0e_run3", "rate0e_run4",
        "rate0e_run5"),
    ROW(pl0e_nage_tbl__1307, "pl0e_nage00", "pl0e_nage01", "pl0e_nage02", "pl_suki_move"),
    ROW(pl0e_nage_tbl1__1308, "pl0e_nage10", "pl0e_nage11", "pl0e_nage12", "pl0e_nage13", "pl0e_nage14",
        "pl_suki_move"),
    ROW(pl0e_jnage_tbl__1309, "pl0e_jnage0", "pl0e_sp045", "pl0e_sp046", "pl0e_sp047", "pl0e_jnage4",
        "pl0e_jnage5", "pl0e_sp04a", "pl_suki_move"),
    ROW(pl0e_sp_tbl__483, "pl0e_sp00", "pl0e_sp01", "pl0e_sp02", "pl0e_sp03", "pl0e_sp04", "pl0e_sp05", "pl0e_sp06",
        "pl0e_sp07", "pl0e_sp03", "pl0e_sp09", "pl0e_sp0a", "pl0e_sp03", "pl0e_sp0c", "pl0e_sp0d", "pl0e_sp0e"),
    ROW(pl0e_sp0_tbl__498, "pl0e_sp000", "pl0e_sp001", "pl0e_sp002", "pl0e_sp003", "pl_suki_move"),
    ROW(pl0e_sp0_tbl__573, "pl0e_sp010", "pl0e_sp011", "pl_suki_move"),
    ROW(pl0e_sp020_tbl__590, "pl0e_sp020", "pl0e_sp021", "pl0e_sp022", "pl_suki_move"),
    ROW(pl0e_sp03_tbl__624, "pl0e_sp030", "pl0e_sp031", "pl0e_sp032", "pl0e_sp033", "pl0e_sp034", "pl0e_sp035"),
    ROW(pl0e_sp040_tbl__682, "pl0e_sp040", "pl0e_sp041", "pl0e_sp042", "pl0e_sp043", "pl0e_sp044", "pl0e_sp045",
        "pl0e_sp046", "pl0e_sp047", "pl0e_sp048", "pl0e_sp049", "pl0e_sp04a", "pl_suki_move", "pl0e_sp04c"),
    ROW(pl0e_sp050_tbl__777, "pl0e_sp050", "pl0e_sp051", "pl0e_sp052", "pl_suki_move"),
    ROW(pl0e_sp060_tbl__816, "pl0e_sp060", "pl0e_sp061", "pl0e_sp06105", "pl0e_sp062", "pl0e_sp063", "pl0e_sp064",
        "pl0e_sp065", "pl_suki_move"),
    ROW(pl0e_sp070_tbl__897, "pl0e_sp070", "pl0e_sp07005", "pl0e_sp07006", "pl0e_sp071", "pl0e_sp072", "pl0e_sp073",
        "pl0e_sp074", "pl0e_sp075", "pl0e_sp076", "pl0e_sp077", "pl_suki_move"),
    ROW(pl0e_sp09_tbl__527, "pl0e_sp090", "pl0e_sp091", "pl0e_sp092", "pl0e_sp093", "pl0e_sp094", "pl_suki_move"),
    ROW(pl0e_sp0a0_tbl__1005, "pl0e_sp0a0", "pl0e_sp0a1", "pl0e_sp0a2", "pl0e_sp0a3"),
    ROW(pl0e_sp0c0_tbl__1033, "pl0e_sp070", "pl0e_sp07005", "pl0e_sp07006", "pl0e_sp071", "pl0e_sp072", "pl0e_sp073",
        "pl0e_sp074", "pl0e_sp0c5", "pl0e_sp076", "pl0e_sp077", "pl_suki_move"),
    ROW(pl0e_sp03_tbl__1056, "pl0e_sp0d0", "pl0e_sp0d1", "pl0e_sp0d2", "pl0e_sp0d3", "pl0e_sp0d4", "pl0e_sp0d5",
        "pl0e_sp034", "pl0e_sp035"),
    ROW(pl0e_sp0e_tbl__1107, "pl0e_sp0e0", "pl0e_sp0e1", "pl0e_sp0e2", "pl0e_sp0e3", "pl0e_sp0e4", "pl0e_sp0e5"),
};

// A grab again goes through two small tables before its steps: pl1e_nage_tbl__995, then
// pl1e_nage_mov_tbl__1013 with two routines, then the gomsi and vostran tables of three and two
// cells. The opening table has three cells named int, mov00 and mov10, so the last digits aren't a
// running count. The thirteen specials are all different, and each has a step table below.
const census_row character_1e[] = {
    ROW(pl1e_win_tbl__38, "pl1e_win0", "pl1e_win1", "pl1e_win2", "pl1e_win3", "pl1e_win4"),
    ROW(pl1e_appear_tbl__108, "pl1e_app_int", "pl1e_app_mov00", "pl1e_app_mov10"),
    ROW(pl1e_np_tbl__140, "pl1e_nml_p00", "pl_atck_move"),
    ROW(pl1e_nk_tbl__141, "pl1e_nml_k00", "pl_atck_move", "pl1e_nml_k02"),
    ROW(pl1e_sp_tbl__142, "pl1e_sit_p00", "pl_atck_move", "pl1e_sit_p02"),
    ROW(pl1e_sk_tbl__143, "pl1e_sit_k00", "pl_atck_move"),
    ROW(pl1e_nage_tbl__995, "pl1e_nage_int", "pl1e_nage_mov"),
    ROW(pl1e_nage_mov_tbl__1013, "nage_gomsi", "nage_vostran"),
    ROW(nage_gomsi_tbl__1018, "gomsi_mv00", "gomsi_mv01", "gomsi_mv02"),
    ROW(nage_vostran_tbl__1047, "vostran_mv00", "vostran_mv01"),
    ROW(pl1e_sp_tbl__454, "pl1e_sp0", "pl1e_sp1", "pl1e_sp2", "pl1e_sp3", "pl1e_sp4", "pl1e_sp5", "pl1e_sp6",
        "pl1e_sp7", "pl1e_sp8", "pl1e_sp9", "pl1e_spa", "pl1e_spb", "pl1e_spc"),
    ROW(pl1e_sp0_tbl__459, "pl1e_sp00", "pl_suki_move"),
    ROW(pl1e_sp1_tbl__468, "pl1e_sp10", "pl1e_sp11", "pl1e_sp12", "pl1e_sp13"),
    ROW(pl1e_sp2_tbl__504, "pl1e_sp20", "pl1e_sp21", "pl1e_sp22", "pl1e_sp23", "pl1e_sp24", "pl1e_sp25",
        "pl_suki_move"),
    ROW(pl1e_sp3_tbl__559, "pl1e_sp30", "pl1e_sp31", "pl_suki_move"),
    ROW(pl1e_sp4_tbl__574, "pl1e_sp40", "pl1e_sp41", "pl1e_sp42", "pl1e_sp43", "pl1e_sp44"),
    ROW(pl1e_sp5_tbl__609, "pl1e_sp50", "pl1e_sp51", "pl_suki_move"),
    ROW(pl1e_sp6_tbl__624, "pl1e_sp60", "pl1e_sp61", "pl1e_sp62", "pl1e_sp63", "pl1e_sp64", "pl1e_sp65",
        "pl1e_sp66"),
    ROW(pl1e_sp7_tbl__726, "pl1e_sp70", "pl1e_sp71", "pl1e_sp72"),
    ROW(pl1e_sp8_tbl__753, "pl1e_sp80", "pl1e_sp81", "pl1e_sp82"),
    ROW(pl1e_sp9_tbl__778, "pl1e_sp90", "pl1e_sp91", "pl1e_sp92", "pl1e_sp93", "pl_suki_move"),
    ROW(pl1e_spa_tbl__812, "pl1e_spa0", "pl1e_spa1", "pl1e_spa2"),
    ROW(pl1e_spb_tbl__859, "pl1e_spb0", "pl1e_spb1", "pl1e_spb2", "pl1e_spb3", "pl1e_spb4", "pl1e_spb5",
        "pl1e_spb6", "pl1e_spb7", "pl1e_spb8", "pl1e_spb9", "pl1e_spba", "pl_suki_move"),
    ROW(pl1e_spc_tbl__969, "pl1e_spc0", "pl1e_spc1", "pl1e_spc2"),
};

// The companion's phase, routine and step tables; the routine table's last three cells are empty.
const census_row companion_1e[] = {
    ROW(pet1e_jmp_tbl__48, "pet1e_int", "pet1e_mov", "pet1e_die", "pet1e_ers"),
    ROW(pet1e_mv_jmp__59, "pet1e_mv00", "pet1e_mv01", "pet1e_mv02", "pet1e_mv03", "pet1e_mv04", "pet1e_mv05",
        "pet1e_mv06", "pet1e_mv07", "pet1e_mv08", "pet1e_mv09", "pet1e_mv0a", "pet1e_mv0b", "pet1e_mv0c", "0",
        "0", "0"),
    ROW(pet1e_mv00_jmp__72, "mv00_00", "mv00_01"),
    ROW(pet1e_mv01_jmp__117, "mv01_00", "mv01_01"),
    ROW(pet1e_mv02_jmp__137, "mv02_00", "mv02_01"),
    ROW(pet1e_mv03_jmp__168, "mv03_00", "mv03_01", "mv03_02"),
    ROW(pet1e_mv04_jmp__217, "mv04_00", "mv04_01", "mv04_02"),
    ROW(pet1e_mv05_jmp__246, "mv05_00", "mv05_01", "mv05_02"),
    ROW(pet1e_mv06_jmp__280, "mv06_00", "mv06_01", "mv06_02"),
    ROW(pet1e_mv07_jmp__306, "mv07_00", "mv07_01", "mv07_02", "mv07_03"),
    ROW(pet1e_mv08_jmp__331, "mv08_00", "mv08_01", "mv08_02", "mv08_03"),
    ROW(pet1e_mv09_jmp__356, "mv09_00", "mv09_01", "mv09_02"),
    ROW(pet1e_mv0a_jmp__379, "mv0a_00", "mv0a_01", "mv0a_02", "mv0a_03"),
    ROW(pet1e_mv0b_jmp__423, "mv0b_00", "mv0b_01"),
    ROW(pet1e_mv0c_jmp__445, "mv0c_00", "mv0c_01", "mv0c_02", "mv0c_03"),
};

// Two characters can share one array, because census takes each row by itself and knows nothing of
// owners. vs04_appear_tbl__76 and vs27_appear_tbl__77 differ in their first three cells and both
// end in pl23_sp71 and pl23_appear2, so a step of a special is used in an opening as well.
// pl23_sp7_tbl__688 holds pl23_sp80 and pl23_sp81 in spite of its own number.
const census_row characters_23_27[] = {
    ROW(pl23_win_tbl__42, "pl23_win0", "pl23_win1", "pl23_win2", "pl23_win3", "pl23_win4"),
    ROW(vs04_appear_tbl__76, "vs04_appear0_00238EB0", "vs04_appear1_00238F20", "vs04_appear2_002390A0", "pl23_sp71",
        "pl23_appear2"),
    ROW(vs27_appear_tbl__77, "vs27_appear0", "vs27_appear1", "vs27_appear2", "pl23_sp71", "pl23_appear2"),
    ROW(pl23_np_tbl__165, "pl23_nml_p00", "pl23_nml_p01"),
    ROW(pl23_nage_tbl__705, "pl23_nage0", "pl23_nage1", "pl23_nage2", "pl23_nage3", "pl23_nage4"),
    ROW(pl23_sp5_tbl__554, "pl23_sp50", "pl23_sp51", "pl23_sp52", "pl23_sp53", "pl23_sp54", "pl23_sp55",
        "pl_suki_move", "pl23_sp57"),
    ROW(pl23_sp7_tbl__688, "pl23_sp80", "pl23_sp81"),
    ROW(pl27_win_tbl__42, "pl27_win0", "pl27_win1", "pl27_win2", "pl27_win3"),
    ROW(pl27_appear_tbl__66, "pl27_appear0", "pl27_appear1", "pl27_appear2", "pl27_appear3", "pl27_appear4",
        "pl27_appear5"),
    ROW(vs23_appear_tbl__68, "vs23_appear0", "vs23_appear1", "vs23_appear2", "vs23_appear3", "pl27_appear5"),
    ROW(pl27_sk_tbl__174, "pl27_sit_k00", "pl27_sit_k01"),
    ROW(pl27_sp6_tbl__595, "pl27_sp60", "pl27_sp61", "pl27_sp62", "pl27_sp63", "pl27_sp64", "pl27_sp65", "pl27_sp66",
        "pl27_sp67", "pl27_sp68", "pl27_sp69", "pl27_sp6a", "pl27_sp6b", "pl27_sp6c", "pl_suki_move"),
    ROW(pl27_sp9_tbl__755, "pl27_sp90", "pl27_sp91"),
};

// Special 4 of 0x1f has one more level than the others: cells 1 to 3 of pl1f_sp4_tbl__447 are
// pl1f_sp41, pl1f_sp42 and pl1f_sp43, and each of these names has a table of three or four steps.
// In pl20_sp_tbl__403 two routines cover ten of fifteen cells: pl20_sp0 at 0 to 3, and pl20_sp5 at
// 5, 9, 10, 11, 13 and 14.
const census_row characters_1f_20[] = {
    ROW(pl1f_win_tbl__42, "pl1f_win0", "pl1f_win1", "pl1f_win2", "pl1f_win3"),
    ROW(pl1f_appear_tbl__72, "pl1f_appear0", "pl1f_appear1", "pl1f_appear2"),
    ROW(pl1f_np_tbl__99, "pl1f_nml_p00", "pl_atck_move", "pl1f_nml_p02"),
    ROW(pl1f_nage_tbl__827, "pl1f_nage0", "pl1f_nage1", "pl_suki_move"),
    ROW(pl1f_sp_tbl__345, "pl1f_sp0", "pl1f_sp1", "pl1f_sp2", "pl1f_sp3", "pl1f_sp4", "pl1f_sp5", "pl1f_sp6",
        "pl1f_sp7", "pl1f_sp8"),
    ROW(pl1f_sp4_tbl__447, "pl1f_sp40", "pl1f_sp41", "pl1f_sp42", "pl1f_sp43"),
    ROW(pl1f_sp41_tbl__458, "pl1f_sp410", "pl1f_sp411", "pl1f_sp412"),
    ROW(pl1f_sp42_tbl__492, "pl1f_sp420", "pl1f_sp421", "pl1f_sp422"),
    ROW(pl1f_sp43_tbl__528, "pl1f_sp430", "pl1f_sp431", "pl1f_sp432", "pl_suki_move"),
    ROW(pl1f_sp5_tbl__566, "pl1f_sp50", "pl1f_sp51", "pl1f_sp52", "pl_suki_move", "pl1f_sp54", "pl_suki_move",
        "pl1f_sp56", "pl1f_sp57"),
    ROW(pl1f_sp6_tbl__630, "pl1f_sp60", "pl1f_sp61", "pl1f_sp62", "pl1f_sp63", "pl1f_sp64", "pl1f_sp65",
        "pl1f_sp66", "pl1f_sp67", "pl_suki_move"),
    ROW(pl1f_sp7_tbl__746, "pl1f_sp70", "pl1f_sp71", "pl1f_sp72", "pl1f_sp73", "pl1f_sp74", "pl1f_sp75",
        "pl_suki_move"),
    ROW(pl1f_sp8_tbl__814, "pl1f_sp80", "pl_suki_move"),
    ROW(pl20_win_tbl__42, "pl20_win0", "pl20_win1", "pl20_win2", "pl20_win3"),
    ROW(pl20_appear_tbl__75, "pl20_appear0", "pl20_appear1"),
    ROW(pl20_jatck_tbl__100, "pl20_jatck00"),
    ROW(pl20_nage_tbl__704, "pl20_nage0", "pl20_nage1"),
    ROW(pl20_nage_tbl1__706, "pl20_nage10", "pl20_nage11"),
    ROW(pl20_sp_tbl__403, "pl20_sp0", "pl20_sp0", "pl20_sp0", "pl20_sp0", "pl20_sp4", "pl20_sp5", "pl20_sp6",
        "pl20_sp7", "pl20_sp8", "pl20_sp5", "pl20_sp5", "pl20_sp5", "pl20_spc", "pl20_sp5", "pl20_sp5"),
    ROW(pl20_sp0_tbl__412, "pl20_sp00", "pl20_sp01", "pl20_sp02", "pl20_sp03"),
    ROW(pl20_sp4_tbl__472, "pl20_sp40", "pl20_sp41", "pl20_sp42", "pl20_sp43", "pl_suki_move"),
    ROW(pl20_sp5_tbl__507, "pl20_sp50", "pl20_sp51", "pl20_sp52", "pl_suki_move"),
    ROW(pl20_sp6_tbl__530, "pl20_sp60", "pl20_sp61", "pl20_sp62", "pl20_sp63", "pl_suki_move"),
    ROW(pl20_sp7_tbl__560, "pl20_sp70", "pl20_sp71", "pl20_sp72", "pl20_sp73", "pl20_sp74", "pl_suki_move"),
    ROW(pl20_sp8_tbl__593, "pl20_sp80", "pl20_sp81", "pl20_sp82", "pl20_sp83", "pl20_sp84", "pl20_sp85",
        "pl_suki_move"),
    ROW(pl20_spc_tbl__669, "pl20_spc0", "pl20_spc1", "pl20_spc2", "pl20_spc3", "pl_suki_move"),
};

// pl21_spb_tbl__798 is the row where a slip is easiest. It has eighteen cells: pl21_spb0 to
// pl21_spb2, then pl21_spb3 and pl21_spb4 in turn from index 3 to index 13, with pl21_spb3 on the
// odd places and so also last, then the four f steps at 14 to 17. Leaving out one pair would give
// 64 bytes instead of 72. The vs09 names have a suffix because 0x00's tables use the plain ones.
const census_row characters_21_22[] = {
    ROW(pl21_np_tbl__170, "pl21_nml_p00", "pl21_nml_p01"),
    ROW(pl21_nk_tbl__171, "pl21_nml_k00", "pl21_nml_k01"),
    ROW(pl21_sp_tbl__172, "pl21_sit_p00", "pl21_sit_p01"),
    ROW(pl21_sk_tbl__173, "pl21_sit_k00", "pl21_sit_k01"),
    ROW(pl21_sp_tbl__469, "pl21_sp0", "pl21_sp1", "pl21_sp2", "pl21_sp3", "pl21_sp4", "pl21_sp5", "pl21_sp6",
        "pl21_sp7", "pl21_sp8", "pl21_sp8", "pl21_spa", "pl21_spb", "pl21_spc"),
    ROW(pl21_nage_tbl__929, "pl21_nage0", "pl21_nage1", "pl21_nage2", "pl21_nage3"),
    ROW(pl21_win_tbl__42, "pl21_win0", "pl21_win1", "pl21_win2", "pl21_win3"),
    ROW(pl21_appear_tbl__77, "pl21_appear0", "pl21_appear1", "pl21_appear2"),
    ROW(vs09_appear_tbl__78, "vs09_appear0_002333E0", "vs09_appear1_00233400", "vs09_appear2"),
    ROW(vs1c_appear_tbl__79, "vs1c_appear0", "vs1c_appear1", "vs1c_appear2", "pl21_appear2"),
    ROW(vs22_appear_tbl__80, "vs22_appear0", "vs22_appear1", "pl21_appear2"),
    ROW(pl21_sp0_tbl__474, "pl21_sp00", "pl21_sp01", "pl21_sp02", "pl21_sp03", "pl_suki_move"),
    ROW(pl21_sp1_tbl__520, "pl21_sp10", "pl21_sp11", "pl_suki_move"),
    ROW(pl21_sp2_tbl__535, "pl21_sp20", "pl21_sp21", "pl21_sp22", "pl_suki_move"),
    ROW(pl21_sp3_tbl__564, "pl21_sp30", "pl21_sp31", "pl_suki_move"),
    ROW(pl21_sp4_tbl__579, "pl21_sp40", "pl21_sp41", "pl21_sp42", "pl21_sp43"),
    ROW(pl21_sp5_tbl__612, "pl21_sp50", "pl21_sp51", "pl21_sp52", "pl21_sp53", "pl21_sp54", "pl21_sp55",
        "pl_suki_move"),
    ROW(pl21_sp6_tbl__665, "pl21_sp60", "pl21_sp61"),
    ROW(pl21_sp7_tbl__692, "pl21_sp70", "pl21_sp71", "pl21_sp72", "pl21_sp73", "pl21_sp74", "pl21_sp75",
        "pl21_sp76", "pl_suki_move"),
    ROW(pl21_sp8_tbl__746, "pl21_sp80", "pl21_sp81", "pl21_sp82"),
    ROW(pl21_spa_tbl__776, "pl21_spa0", "pl21_spa1", "pl_suki_move"),
    ROW(pl21_spb_tbl__798, "pl21_spb0", "pl21_spb1", "pl21_spb2", "pl21_spb3", "pl21_spb4", "pl21_spb3",
        "pl21_spb4", "pl21_spb3", "pl21_spb4", "pl21_spb3", "pl21_spb4", "pl21_spb3", "pl21_spb4", "pl21_spb3",
        "pl21_spb_f0", "pl21_spb_f1", "pl21_spb_f2", "pl21_spb_f3"),
    ROW(pl21_spc_tbl__895, "pl21_spc0", "pl21_spc1", "pl21_spc2", "pl21_spc3", "pl_suki_move"),
    ROW(pl22_np_tbl__142, "pl22_nml_p00", "pl_atck_move"),
    ROW(pl22_nk_tbl__143, "pl22_nml_k00", "pl_atck_move", "pl22_nml_k02", "pl22_nml_k03"),
    ROW(pl22_sp_tbl__144, "pl22_sit_p00", "pl_atck_move"),
    ROW(pl22_sk_tbl__145, "pl22_sit_k00", "pl_atck_move", "pl22_sit_k02"),
    ROW(pl22_sp_tbl__411, "pl22_sp0", "pl22_sp1", "pl22_sp2", "pl22_sp3", "pl22_sp4", "pl22_sp5", "pl22_sp6",
        "pl22_sp7", "pl22_sp8", "pl22_sp9"),
    ROW(pl22_nage_tbl__825, "pl22_nage0", "pl22_nage1", "pl22_nage2"),
    ROW(pl22_K_nage_tbl__826, "pl22_K_nage0", "pl22_K_nage1", "pl22_K_nage2", "pl_suki_move"),
    ROW(pl22_appear_tbl__66, "pl22_appear0", "pl22_appear1", "pl22_appear2", "pl22_appear3"),
    ROW(vs14_appear_tbl__67, "vs14_appear0", "vs14_appear1", "pl22_appear1", "pl22_appear2", "pl22_appear3"),
    ROW(pl22_sp0_tbl__416, "pl22_sp00", "pl22_sp01", "pl22_sp02", "pl22_sp03", "pl_suki_move"),
    ROW(pl22_sp1_tbl__456, "pl22_sp10", "pl22_sp11"),
    ROW(pl22_sp2_tbl__477, "pl22_sp20", "pl22_sp21", "pl22_sp22", "pl22_sp23", "pl_suki_move"),
    ROW(pl22_sp3_tbl__524, "pl22_sp30", "pl22_sp31", "pl22_sp32", "pl22_sp33"),
    ROW(pl22_sp4_tbl__561, "pl22_sp40", "pl22_sp41", "pl22_sp42", "pl22_sp43", "pl22_sp44", "pl22_sp45",
        "pl22_sp46", "pl22_sp47", "pl_suki_move"),
    ROW(pl22_sp5_tbl__643, "pl22_sp50", "pl_suki_move"),
    ROW(pl22_sp6_tbl__652, "pl22_sp60", "pl22_sp61", "pl22_sp62", "pl22_sp63"),
    ROW(pl22_sp7_tbl__722, "pl22_sp70", "pl22_sp71", "pl22_sp72", "pl_suki_move"),
    ROW(pl22_sp8_tbl__752, "pl22_sp80", "pl22_sp81", "pl22_sp82", "pl22_sp83", "pl22_sp84", "pl_suki_move"),
    ROW(pl22_sp9_tbl__794, "pl22_sp90", "pl22_sp91", "pl22_sp92", "pl22_sp93", "pl_suki_move"),
};

// The normals of 0x24 call no shared pl_atck_move; their cells are the character's own steps, up
// to seven for the standing punch. pl_suki_move stands before the last step in two tables, at
// index 13 of pl24_sp1_tbl__568 with pl24_sp1e behind it, and at index 5 of pl24_spa_tbl__1275
// with pl24_spa6 behind it.
const census_row character_24[] = {
    ROW(pl24_np_tbl__155, "pl24_nml_p00", "pl24_nml_p01", "pl24_nml_p02", "pl24_nml_p03", "pl24_nml_p04",
        "pl24_nml_p05", "pl24_nml_p06"),
    ROW(pl24_nk_tbl__156, "pl24_nml_k00", "pl24_nml_k01", "pl24_nml_k02"),
    ROW(pl24_sp_tbl__157, "pl24_sit_p00", "pl24_sit_p01"),
    ROW(pl24_sk_tbl__158, "pl24_sit_k00", "pl24_sit_k01"),
    ROW(pl24_sp_tbl__539, "pl24_sp0", "pl24_sp1", "pl24_sp2", "pl24_sp3", "pl24_sp4", "pl24_sp5", "pl24_sp6",
        "pl24_sp7", "pl24_sp8", "pl24_sp9", "pl24_spa"),
    ROW(pl24_nage_tbl00__1377, "pl24_nage00", "pl24_nage01", "pl_suki_move"),
    ROW(pl24_nage_tbl10__1378, "pl24_nage10", "pl24_nage11", "pl24_nage12", "pl24_nage13"),
    ROW(pl24_win_tbl__42, "pl24_win0", "pl24_win1", "pl24_win2", "pl24_win3", "pl24_win4"),
    ROW(pl24_appear_tbl__86, "pl24_appear0", "pl24_appear1", "pl24_appear2"),
    ROW(vs28_appear_tbl__88, "vs28_appear0", "vs28_appear1", "vs28_appear2", "vs28_appear3", "pl24_appear2"),
    ROW(vs17_appear_tbl__87, "vs17_appear0", "vs17_appear1"),
    ROW(pl24_sp0_tbl__544, "pl24_sp00", "pl24_sp01", "pl_suki_move"),
    ROW(pl24_sp1_tbl__568, "pl24_sp10", "pl24_sp11", "pl24_sp12", "pl24_sp13", "pl24_sp14", "pl24_sp15",
        "pl24_sp16", "pl24_sp17", "pl24_sp18", "pl24_sp19", "pl24_sp1a", "pl24_sp1b", "pl24_sp1c", "pl_suki_move",
        "pl24_sp1e"),
    ROW(pl24_sp2_tbl__744, "pl24_sp20", "pl24_sp21", "pl24_sp22", "pl24_sp23", "pl24_sp24", "pl24_sp25",
        "pl24_sp26", "pl24_sp27", "pl24_sp28", "pl_suki_move"),
    ROW(pl24_sp3_tbl__838, "pl24_sp30", "pl24_sp31", "pl24_sp32", "pl24_sp33", "pl24_sp34", "pl24_sp35",
        "pl24_sp36", "pl24_sp37", "pl24_sp38", "pl_suki_move"),
    ROW(pl24_sp4_tbl__933, "pl24_sp40", "pl24_sp41", "pl24_sp42", "pl24_sp43", "pl_suki_move"),
    ROW(pl24_sp5_tbl__970, "pl24_sp50", "pl24_sp51", "pl24_sp52", "pl24_sp53", "pl24_sp54", "pl_suki_move"),
    ROW(pl24_sp6_tbl__1011, "pl24_sp60", "pl24_sp61", "pl24_sp62", "pl24_sp63", "pl24_sp64", "pl24_sp65",
        "pl24_sp66", "pl24_sp67", "pl24_sp68", "pl24_sp69", "pl24_sp6a", "pl24_sp6b", "pl_suki_move"),
    ROW(pl24_sp7_tbl__1162, "pl24_sp70", "pl24_sp71", "pl24_sp72", "pl24_sp73", "pl24_sp74", "pl24_sp75",
        "pl24_sp76", "pl_suki_move"),
    ROW(pl24_sp8_tbl__1224, "pl24_sp80", "pl24_sp81", "pl_suki_move"),
    ROW(pl24_sp9_tbl__1242, "pl24_sp90", "pl24_sp91", "pl24_sp92", "pl24_sp93", "pl_suki_move"),
    ROW(pl24_spa_tbl__1275, "pl24_spa0", "pl24_spa1", "pl24_spa2", "pl24_spa3", "pl24_spa4", "pl_suki_move",
        "pl24_spa6"),
};

// pl25_nml_k02 is the third cell of both the standing and the crouching kick table, so the
// crouching row ends in a name from the standing set on purpose. In pl25_sp4_tbl__498 one step,
// pl25_sp44, follows pl_suki_move. The twelve specials have no repeats, and each has a step table
// here.
const census_row character_25[] = {
    ROW(pl25_win_tbl__42, "pl25_win0", "pl25_win1", "pl25_win2", "pl25_win3"),
    ROW(pl25_appear_tbl__72, "pl25_appear0", "pl25_appear1", "pl25_appear2"),
    ROW(pl25_np_tbl__97, "pl25_nml_p00", "pl25_nml_p01"),
    ROW(pl25_nk_tbl__98, "pl25_nml_k00", "pl25_nml_k01", "pl25_nml_k02"),
    ROW(pl25_sp_tbl__99, "pl25_sit_p00", "pl25_sit_p01"),
    ROW(pl25_sk_tbl__100, "pl25_sit_k00", "pl25_sit_k01", "pl25_nml_k02"),
    ROW(pl25_nage_tbl__866, "pl25_nage0", "pl25_nage1", "pl25_nage2"),
    ROW(pl25_sp_tbl__407,
        "pl25_sp0", "pl25_sp1", "pl25_sp2", "pl25_sp3", "pl25_sp4", "pl25_sp5", "pl25_sp6", "pl25_sp7",
        "pl25_sp8", "pl25_sp9", "pl25_spa", "pl25_spb"),
    ROW(pl25_sp0_tbl__412, "pl25_sp00", "pl25_sp01", "pl_suki_move"),
    ROW(pl25_sp1_tbl__427, "pl25_sp10", "pl25_sp11", "pl25_sp12", "pl_suki_move"),
    ROW(pl25_sp2_tbl__448, "pl25_sp20", "pl25_sp21", "pl25_sp22", "pl_suki_move"),
    ROW(pl25_sp3_tbl__471, "pl25_sp30", "pl25_sp31", "pl25_sp32", "pl_suki_move"),
    ROW(pl25_sp4_tbl__498, "pl25_sp40", "pl25_sp41", "pl25_sp42", "pl_suki_move", "pl25_sp44"),
    ROW(pl25_sp5_tbl__556, "pl25_sp50", "pl25_sp51", "pl25_sp52", "pl25_sp53", "pl_suki_move"),
    ROW(pl25_sp6_tbl__587,
        "pl25_sp60", "pl25_sp61", "pl25_sp62", "pl25_sp63", "pl25_sp64", "pl25_sp65", "pl25_sp66",
        "pl_suki_move"),
    ROW(pl25_sp7_tbl__640,
        "pl25_sp70", "pl25_sp71", "pl25_sp72", "pl25_sp73", "pl25_sp74", "pl25_sp75", "pl25_sp76", "pl25_sp77",
        "pl25_sp78", "pl_suki_move"),
    ROW(pl25_sp8_tbl__727, "pl25_sp80", "pl25_sp81"),
    ROW(pl25_sp9_tbl__748, "pl25_sp90", "pl25_sp91", "pl25_sp92", "pl25_sp93", "pl25_sp94", "pl_suki_move"),
    ROW(pl25_spa_tbl__786, "pl25_spa0", "pl25_spa1", "pl25_spa2", "pl_suki_move"),
    ROW(pl25_spb_tbl__813,
        "pl25_spb0", "pl25_spb1", "pl25_spb2", "pl25_spb3", "pl25_spb4", "pl25_spb5", "pl_suki_move"),
};

// Both the plain and the air grab of 0x26 have a table, of three and four cells, next to the
// two-cell air attack table. Where a row ends without pl_suki_move, as pl26_sp3_tbl__579 and
// pl26_sp4_tbl__623 do, the table is complete at sixteen bytes; adding the shared step for
// symmetry would make the size check ask for twenty.
const census_row character_26[] = {
    ROW(pl26_win_tbl__42, "pl26_win0", "pl26_win1", "pl26_win2", "pl26_win3"),
    ROW(pl26_appear_tbl__66, "pl26_appear0", "pl26_appear1", "pl26_appear2"),
    ROW(pl26_np_tbl__98, "pl26_nml_p00", "pl26_nml_p01", "pl26_nml_p02"),
    ROW(pl26_nk_tbl__99, "pl26_nml_k00", "pl26_nml_k01", "pl26_nml_k02"),
    ROW(pl26_sp_tbl__100, "pl26_sit_p00", "pl26_sit_p01"),
    ROW(pl26_sk_tbl__101, "pl26_sit_k00", "pl26_sit_k01"),
    ROW(pl26_jatck_tbl__102, "pl26_jatck00", "pl26_jatck01"),
    ROW(pl26_nage_tbl__988, "pl26_nage0", "pl26_nage1", "pl26_nage2"),
    ROW(pl26_jnage_tbl__989, "pl26_jnage0", "pl26_jnage1", "pl26_jnage2", "pl26_jnage3"),
    ROW(pl26_sp_tbl__439,
        "pl26_sp0", "pl26_sp1", "pl26_sp2", "pl26_sp3", "pl26_sp4", "pl26_sp5", "pl26_sp6", "pl26_sp7",
        "pl26_sp8", "pl26_sp9", "pl26_spa"),
    ROW(pl26_sp0_tbl__444, "pl26_sp00", "pl26_sp01", "pl_suki_move"),
    ROW(pl26_sp1_tbl__459, "pl26_sp10", "pl26_sp11", "pl26_sp12", "pl26_sp13", "pl26_sp14", "pl_suki_move"),
    ROW(pl26_sp2_tbl__534, "pl26_sp20", "pl26_sp21", "pl26_sp22", "pl26_sp23", "pl26_sp24", "pl_suki_move"),
    ROW(pl26_sp3_tbl__579, "pl26_sp30", "pl26_sp31", "pl26_sp32", "pl26_sp33"),
    ROW(pl26_sp4_tbl__623, "pl26_sp40", "pl26_sp41", "pl26_sp42", "pl26_sp43"),
    ROW(pl26_sp5_tbl__654, "pl26_sp50", "pl26_sp51", "pl26_sp52", "pl_suki_move"),
    ROW(pl26_sp6_tbl__691,
        "pl26_sp60", "pl26_sp61", "pl26_sp62", "pl26_sp63", "pl26_sp64", "pl26_sp65", "pl_suki_move"),
    ROW(pl26_sp7_tbl__778,
        "pl26_sp70", "pl26_sp71", "pl26_sp72", "pl26_sp73", "pl26_sp74", "pl26_sp75", "pl_suki_move"),
    ROW(pl26_sp8_tbl__867,
        "pl26_sp80", "pl26_sp81", "pl26_sp82", "pl26_sp83", "pl26_sp84", "pl26_sp85", "pl_suki_move"),
    ROW(pl26_sp9_tbl__930, "pl26_sp90", "pl_suki_move"),
    ROW(pl26_spa_tbl__939, "pl26_spa0", "pl26_spa1", "pl26_spa2", "pl26_spa3", "pl26_spa4", "pl_suki_move"),
};

// The tables of 0x2b and 0x2c that hold only their own steps (the crouching punches, 0x2c's air
// table and the specials 1, 3 and 6 of 0x2b and 3 and 7 of 0x2c hold the shared routines of
// fighters 0x29-0x2d).
const census_row character_2b[] = {
    ROW(pl2b_win_tbl__42, "pl2b_win0", "pl2b_win1", "pl2b_win2", "pl2b_win3", "pl2b_win4"),
    ROW(pl2b_appear_tbl__90, "pl2b_appear0", "pl2b_appear1", "pl2b_appear2", "pl2b_appear3", "pl2b_appear4"),
    ROW(pl2b_appear_tbl2__91, "pl2b_appear10", "pl2b_appear11", "pl2b_appear12"),
    ROW(pl2b_np_tbl__167, "pl2b_nml_p00", "pl_atck_move", "pl2b_nml_p02"),
    ROW(pl2b_nk_tbl__168, "pl2b_nml_k00", "pl_atck_move", "pl2b_nml_k02", "pl2b_nml_k03"),
    ROW(pl2b_sk_tbl__170, "pl2b_sit_k00", "pl_atck_move", "pl2b_sit_k02"),
    ROW(pl2b_nage_tbl__660, "pl2b_nage0", "pl2b_nage1", "pl2b_nage2"),
    ROW(pl2b_sp_tbl__420, "pl2b_sp0", "pl2b_sp1", "pl2b_sp2", "pl2b_sp3", "pl2b_sp4", "pl2b_sp5", "pl2b_sp6",
        "pl2b_sp7"),
    ROW(pl2b_sp0_tbl__425, "pl2b_sp00", "pl2b_sp01", "pl2b_sp02", "pl2b_sp03", "pl_suki_move"),
    ROW(pl2b_sp2_tbl__484, "pl2b_sp20", "pl2b_sp21", "pl2b_sp22", "pl_suki_move"),
    ROW(pl2b_sp4_tbl__521,
        "pl2b_sp40", "pl2b_sp41", "pl2b_sp42", "pl2b_sp43", "pl2b_sp44", "pl2b_sp45", "pl2b_sp46", "pl_suki_move"),
    ROW(pl2b_sp5_tbl__580, "pl2b_sp50", "pl2b_sp51", "pl2b_sp52", "pl2b_sp53", "pl2b_sp54"),
    ROW(pl2b_sp7_tbl__626, "pl2b_sp70", "pl2b_sp71", "pl2b_sp72", "pl2b_sp73", "pl_suki_move"),
};

// The two openings, pl2c_appear_tbl__98 and vs02_appear_tbl__99, end in the same step,
// pl2c_appear2, while the first two steps of the second are named with a longer suffix. The
// standing punch and kick run to eight and seven cells, with pl_atck_move at index 1 and the
// character's own steps going on after it.
const census_row character_2c[] = {
    ROW(pl2c_win_tbl__42, "pl2c_win0", "pl2c_win1", "pl2c_win2", "pl2c_win3", "pl2c_win4"),
    ROW(pl2c_appear_tbl__98, "pl2c_appear0", "pl2c_appear1", "pl2c_appear2"),
    ROW(vs02_appear_tbl__99, "vs02_appear0_00255BF0", "vs02_appear1_00255C30", "pl2c_appear2"),
    ROW(pl2c_appear_mov_tbl__121, "pl2c_appear00", "pl2c_appear10", "pl2c_appear20"),
    ROW(pl2c_np_tbl__201,
        "pl2c_nml_p00", "pl_atck_move", "pl2c_nml_p02", "pl2c_nml_p03", "pl2c_nml_p04", "pl2c_nml_p05", "pl2c_nml_p06",
        "pl2c_nml_p07"),
    ROW(pl2c_nk_tbl__202,
        "pl2c_nml_k00", "pl_atck_move", "pl2c_nml_k02", "pl2c_nml_k03", "pl2c_nml_k04", "pl2c_nml_k05", "pl2c_nml_k06"),
    ROW(pl2c_sk_tbl__204, "pl2c_sit_k00", "pl_atck_move", "pl2c_sit_k02"),
    ROW(pl2c_nage_tbl__1085, "pl2c_nage0", "pl2c_nage1", "pl2c_nage2"),
    ROW(pl2c_sp_tbl__668,
        "pl2c_sp0", "pl2c_sp1", "pl2c_sp2", "pl2c_sp3", "pl2c_sp4", "pl2c_sp5", "pl2c_sp6", "pl2c_sp7", "pl2c_sp8",
        "pl2c_sp9", "pl2c_spa"),
    ROW(pl2c_sp0_tbl__673, "pl2c_sp00", "pl2c_sp01", "pl_suki_move"),
    ROW(pl2c_sp1_tbl__700, "pl2c_sp10", "pl2c_sp11", "pl2c_sp12", "pl_suki_move"),
    ROW(pl2c_sp2_tbl__736,
        "pl2c_sp20", "pl2c_sp21", "pl2c_sp22", "pl2c_sp23", "pl2c_sp24", "pl2c_sp25", "pl2c_sp26", "pl_suki_move"),
    ROW(pl2c_sp4_tbl__818, "pl2c_sp40", "pl2c_sp41", "pl2c_sp42", "pl_suki_move"),
    ROW(pl2c_sp5_tbl__843, "pl2c_sp50", "pl2c_sp51", "pl2c_sp52", "pl2c_sp53", "pl2c_sp54", "pl_suki_move"),
    ROW(pl2c_sp6_tbl__892, "pl2c_sp60", "pl2c_sp61", "pl2c_sp62", "pl2c_sp63"),
    ROW(pl2c_sp8_tbl__934, "pl2c_sp80", "pl2c_sp81", "pl2c_sp82", "pl2c_sp83", "pl_suki_move"),
    ROW(pl2c_sp9_tbl__961,
        "pl2c_sp90", "pl2c_sp91", "pl2c_sp92", "pl2c_sp93", "pl2c_sp94", "pl2c_sp95", "pl2c_sp96", "pl2c_sp97",
        "pl2c_sp98", "pl2c_sp99", "pl2c_sp9a", "pl_suki_move"),
    ROW(pl2c_spa_tbl__1048, "pl2c_spa0", "pl2c_spa1", "pl2c_spa2", "pl2c_spa3", "pl_suki_move"),
};

// Apart from pl_suki_move, the cells here all belong to 0x28 itself; even the second steps of the
// normals are its own, such as pl28_nml_p01. Specials 6 and 7 are the short form seen throughout
// the census, one step and then pl_suki_move, and so take eight bytes each.
const census_row character_28[] = {
    ROW(pl28_win_tbl__42, "pl28_win0", "pl28_win1", "pl28_win2", "pl28_win3", "pl28_win4"),
    ROW(pl28_appear_tbl__87, "pl28_appear0", "pl28_appear1", "pl28_appear2", "pl28_appear3"),
    ROW(pl28_np_tbl__130, "pl28_nml_p00", "pl28_nml_p01", "pl28_nml_p02"),
    ROW(pl28_nk_tbl__131, "pl28_nml_k00", "pl28_nml_k01", "pl28_nml_k02"),
    ROW(pl28_sp_tbl__132, "pl28_sit_p00", "pl28_sit_p01", "pl28_sit_p02"),
    ROW(pl28_sk_tbl__133, "pl28_sit_k00", "pl28_sit_k01"),
    ROW(pl28_nage_tbl__577, "pl28_nage0", "pl28_nage1", "pl28_nage2"),
    ROW(pl28_sp_tbl__390, "pl28_sp0", "pl28_sp1", "pl28_sp2", "pl28_sp3", "pl28_sp4", "pl28_sp5", "pl28_sp6", "pl28_sp7"),
    ROW(pl28_sp0_tbl__395, "pl28_sp00", "pl28_sp01", "pl_suki_move"),
    ROW(pl28_sp1_tbl__410, "pl28_sp10", "pl28_sp11", "pl_suki_move"),
    ROW(pl28_sp2_tbl__425, "pl28_sp20", "pl28_sp21", "pl28_sp22", "pl28_sp23", "pl_suki_move"),
    ROW(pl28_sp3_tbl__454, "pl28_sp30", "pl28_sp31", "pl28_sp32", "pl_suki_move"),
    ROW(pl28_sp4_tbl__479, "pl28_sp40", "pl28_sp41", "pl28_sp42", "pl28_sp43", "pl_suki_move"),
    ROW(pl28_sp5_tbl__506,
        "pl28_sp50", "pl28_sp51", "pl28_sp52", "pl28_sp53", "pl28_sp54", "pl28_sp55", "pl28_sp56", "pl_suki_move"),
    ROW(pl28_sp6_tbl__555, "pl28_sp60", "pl_suki_move"),
    ROW(pl28_sp7_tbl__564, "pl28_sp70", "pl_suki_move"),
};

// The cells of 0x29's second table (its standing punch, crouching kick and taunt start) come with
// another unit and are left out here.
const census_row character_29[] = {
    ROW(pl29_win_tbl__42, "pl29_win0", "pl29_win1", "pl29_win2", "pl29_win3"),
    ROW(win_move_tbl__72, "pl29_win_type0", "pl29_win_type1", "pl29_win_type2", "pl29_win_type3"),
    ROW(pl29_appear_tbl__137, "pl29_appear0", "pl29_appear1", "pl29_appear2"),
    ROW(vs16_appear_tbl__138, "vs16_appear0", "vs16_appear1", "vs16_appear2", "vs16_appear3"),
    ROW(pl29_nk_tbl__209, "pl29_nml_k00", "pl29_nml_k01", "pl29_nml_k02"),
    ROW(pl29_sp_tbl__210, "pl29_sit_p00", "pl29_sit_p01", "pl29_sit_p02"),
    ROW(pl29_nage_tbl__1224, "pl29_nage0", "pl29_nage1", "pl29_nage2"),
    ROW(pl29_sp_tbl__538,
        "pl29_sp0", "pl29_sp1", "pl29_sp2", "pl29_sp3", "pl29_sp4", "pl29_sp5", "pl29_sp6", "pl29_sp7",
        "pl29_sp8", "pl29_sp9", "pl29_spa", "pl29_spb"),
    ROW(pl29_sp0_tbl__552, "pl29_sp00", "pl29_sp01", "pl29_suki_move"),
    ROW(pl29_sp1_tbl__570, "pl29_sp10", "pl29_sp11", "pl29_sp12", "pl29_sp13", "pl29_suki_move"),
    ROW(pl29_sp2_tbl__607, "pl29_sp20", "pl29_sp21", "pl29_sp22", "pl29_sp23", "pl29_suki_move", "pl29_sp24"),
    ROW(pl29_sp3_tbl__669, "pl29_sp30", "pl29_sp31", "pl29_sp32", "pl29_sp33", "pl29_sp34", "pl29_suki_move"),
    ROW(pl29_sp4_tbl__772,
        "pl29_sp40", "pl29_sp41", "pl29_suki_move", "pl29_sp42", "pl29_sp43", "pl29_sp44", "pl29_sp45", "pl29_sp46"),
    ROW(pl29_sp5_tbl__896,
        "pl29_sp50", "pl29_sp51", "pl_suki_move", "pl29_sp52", "pl29_sp53", "pl29_sp54", "pl29_suki_move"),
    ROW(pl29_sp6_tbl__939,
        "pl29_sp60", "pl29_sp61", "pl29_sp62", "pl29_sp63", "pl29_sp64", "pl29_sp65", "pl29_suki_move"),
    ROW(pl29_sp7_tbl__1009,
        "pl29_sp70", "pl29_sp71", "pl29_sp72", "pl29_sp73", "pl29_sp74", "pl29_sp75", "pl29_suki_move", "pl29_sp76",
        "pl29_sp77", "pl29_sp78"),
    ROW(pl29_sp8_tbl__1092,
        "pl29_sp80", "pl29_sp81", "pl29_sp82", "pl29_sp83", "pl29_sp84", "pl29_sp85", "pl_suki_move"),
    ROW(pl29_sp9_tbl__1145, "pl29_sp90", "pl29_sp91", "pl29_suki_move"),
    ROW(pl29_spb_tbl__1176, "pl29_spb0", "pl29_spb1", "pl29_spb2", "pl29_spb3", "pl29_suki_move"),
};

// A row can be left out of an array without failing a test, since census walks the rows it is
// given and not the registry. This array therefore speaks for the ten tables it names, five of
// each character, and for nothing else. The two-cell gap between pl2d_sp0b5 and pl2d_sp0b7 is one
// cell of pl_suki_move, at index 6.
const census_row characters_2a_2d[] = {
    ROW(pl2a_win_tbl__42, "pl2a_win0", "pl2a_win1", "pl2a_win2", "pl2a_win3", "pl2a_win4", "pl2a_win5", "pl2a_win6"),
    ROW(vs2f_appear_tbl__117, "vs2f_appear0", "vs2f_appear1", "vs2f_appear2", "vs2f_appear3", "vs2f_appear4",
        "vs2f_appear5"),
    ROW(pl2a_np_tbl__194, "pl2a_nml_p00", "pl2a_nml_p01", "pl2a_nml_p02"),
    ROW(pl2a_sp4_tbl__751, "pl2a_sp40", "pl2a_sp41", "pl2a_sp42", "pl2a_sp43", "pl2a_sp44", "pl2a_sp45",
        "pl_suki_move"),
    ROW(pl2a_sp7_tbl__969, "pl2a_sp70", "pl2a_sp71", "pl2a_sp72", "pl2a_sp73", "pl2a_sp74", "pl2a_sp75",
        "pl2a_sp76", "pl2a_sp77", "pl2a_sp78", "pl2a_sp79", "pl2a_sp7a", "pl2a_sp7b"),
    ROW(pl2d_win_tbl__44, "pl2d_win0", "pl2d_win1", "pl2d_win2", "pl2d_win3", "pl2d_win4", "pl2d_win5"),
    ROW(pl2d_np_tbl__109, "pl2d_nml_p00", "pl_atck_move", "pl2d_nml_p02", "pl2d_nml_p03"),
    ROW(pl2d_sp02_tbl__580, "pl2d_sp020", "pl2d_sp021", "pl2d_sp022", "pl2d_sp023", "pl2d_suki_sit"),
    ROW(pl2d_sp0b_tbl__943, "pl2d_sp0b0", "pl2d_sp0b1", "pl2d_sp0b2", "pl2d_sp0b3", "pl2d_sp0b4", "pl2d_sp0b5",
        "pl_suki_move", "pl2d_sp0b7"),
    ROW(pl2d_sp0e_tbl__1045, "pl2d_sp0e0", "pl_suki_move", "pl2d_sp0e2", "pl2d_sp0e3", "pl_suki_move"),
};

// Compares handwritten rows with the tables in guest memory. For each row it checks the size, then
// that the name leads to the same address as the registry macro, then each cell against the slot
// its function has under that name. The checks are EXPECTs, so one wrong cell doesn't hide the
// next. The caller passes the count, because an array handed over as a pointer has lost its
// length.
void census(const census_row* rows, uint32_t count) {
  // The cells get their handler slots from this fixup list, so it has to be applied before the
  // first read; otherwise the comparison would be with whatever the image held earlier. It runs at
  // each call, including twice within a test that takes two arrays, so applying the list again
  // must leave the cells as they were.
  port_apply_fixups(port_fixup_list1);
  for (uint32_t t = 0; t < count; t++) {
    // A reference avoids copying the twenty name pointers of a row.
    const census_row& r = rows[t];
    // Marks which table the following checks belong to. The size and address checks have no cell
    // of their own, so the row's name and index are what identifies them. The index starts from
    // zero in each call, which means that in a test with two arrays the name, not the number,
    // tells them apart.
    CASE(r.name, t);
    // Counts the names up to the nullptr that ROW adds. A cell meant to be empty is written as the
    // string "0", which is a real pointer and is counted: the companion's routine table has
    // thirteen names and three of these, giving sixteen. A nullptr in that place would end the row
    // early.
    uint32_t cells = 0;
    while (r.cells[cells] != nullptr) cells++;
    // The registry gives bytes and a cell is four of them, so the four win steps of 0x00 expect
    // 16. This is the check that notices a table longer than its row, because the cell loop below
    // runs on the handwritten count and would never reach an extra cell.
    EXPECT_EQ(r.size, 4 * cells);
    // The address is known in two ways, by the macro at compile time and by the name at run time.
    // Both have to agree, or code that looks a table up by name would read different cells from
    // the ones compared here.
    EXPECT_EQ(port_data_symbol_address(r.name), r.address);
    // A guest address is a plain 32-bit number and can't be dereferenced; port_at gives the host
    // pointer for it. Cells are read as 32-bit slots, not as host function pointers, which may be
    // wider.
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    // Runs on the number of names, so an index is always valid for r.cells.
    for (uint32_t i = 0; i < cells; i++) {
      // Puts row and cell into one number: cell 2 of row 3 is case 302. With at most nineteen
      // names in a row, the cell part stays below 100 and two cells of one array never share a
      // number. The label also replaces the table's name with the handler's.
      CASE(r.cells[i], t * 100 + i);
      // The text is compared, not the pointer, since equal string literals needn't share an
      // address. The check has to come before the name lookup, because "0" names no function and
      // would fail the test for a known handler.
      if (strcmp(r.cells[i], "0") == 0) {  // a cell meant to stay empty
        // An empty cell has to read as zero. The continue after it skips the checks that need a
        // function, so a handler that turns up in such a cell fails here.
        EXPECT_EQ(slots[i], 0u);
        continue;
      }
      // The expected value comes from the name at run time. Slot numbers are thus never written
      // down in the census, and a change in how they are handed out needs no edit to the rows.
      uint32_t want = port_function_slot(r.cells[i]);
      // Zero is what an empty cell holds, so an unknown name must be ruled out first. Suppose a
      // name is misspelt and its lookup gives 0 while the cell is still 0: the comparison on the
      // next line would pass, and this check is what fails.
      EXPECT_TRUE(want != 0);
      // This catches two steps that have changed places. Both names would still be known and the
      // size would still be right, but each cell would hold the other one's slot.
      EXPECT_EQ(slots[i], want);
      // A hole is a cell still waiting for its handler, and it has a name for as long as it waits;
      // nullptr means that nothing is pending. The lookup goes by the cell's address, not by its
      // value, so it is a separate question from whether the slot matches.
      EXPECT_TRUE(port_cell_hole_name(&slots[i]) == nullptr);
    }
  }
  // Clears the label, so that a check made after the census isn't reported under the last
  // handler's name. It matters where a test goes on after census returns, as those for 0x08 and
  // for 0x21 and 0x22 do.
  CASE(nullptr, 0);
}

}  // namespace

// The row count is worked out where the array's type is still known; inside census the parameter
// is a pointer, and the same division there would give a wrong number. New rows in the array are
// picked up without a change here.
TEST(move_tables_census, character_00_holds_the_functions_its_move_set_names) {
  census(character_00, sizeof character_00 / sizeof character_00[0]);
}

// Covers a routine the census can't see, since the census starts from table cells. The name must
// lead to a function, the function must be the one linked in, and its slot must be absent from the
// tables listed for 0x00. If the routine were ever put into a cell, the last loop would fail.
TEST(move_tables_census, the_special_3_landing_is_a_named_function_of_no_table) {
  const port_guest_symbol* s = port_guest_symbol_find("pl00_sp3_e");
  EXPECT_TRUE(s != nullptr);
  // An EXPECT lets the test go on after a failure, so without this return a missing symbol would
  // be dereferenced on the next line.
  if (s == nullptr) return;
  // The symbol table is not limited to functions, and the value of another kind of symbol would
  // not be a slot. The kind is therefore settled before the value is compared with one.
  EXPECT_EQ(s->kind, port_guest_symbol_function);
  // port_slot_of starts from the C++ function and the symbol from its guest name; equality ties
  // the name to that very function. Taking the address also means the test won't build if the
  // function is removed or renamed.
  EXPECT_EQ(s->value, port_slot_of(&pl00_sp3_e));
  // Uses the census rows as a list of table places; the handwritten cell names aren't consulted.
  for (const census_row& r : character_00) {
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    // The bound comes from the registered size, so the full table is searched even if its row
    // listed fewer names. pl00_sp3_tbl__579 has 20 bytes, which gives five cells, and none of the
    // five may hold the landing's slot.
    for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
  }
}

// Two arrays in one test: a failure in the first doesn't stop the second from being checked, and
// the prefix of the handler's name tells which character it belongs to.
TEST(move_tables_census, characters_01_and_03_hold_the_functions_their_move_sets_name) {
  census(character_01, sizeof character_01 / sizeof character_01[0]);
  census(character_03, sizeof character_03 / sizeof character_03[0]);
}

// The same proof as for the landing of 0x00, here against the tables of 0x03. The function's value
// is checked from both sides, by name and by address, before the search, because searching the
// cells for a wrong number would succeed and prove nothing.
TEST(move_tables_census, the_special_2_rate_of_0x03_is_a_named_function_of_no_table) {
  const port_guest_symbol* s = port_guest_symbol_find("pl03_sp2_rate");
  EXPECT_TRUE(s != nullptr);
  if (s == nullptr) return;
  // Ends the test early, as the remaining checks all read through the symbol.
  EXPECT_EQ(s->kind, port_guest_symbol_function);
  EXPECT_EQ(s->value, port_slot_of(&pl03_sp2_rate));
  for (const census_row& r : character_03) {
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    // Inequality is expected for each cell by itself, so if the slot does turn up, the failure
    // count shows in how many places.
    for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
  }
}

// Character 0x01's landing and height rule and 0x0e's mark placement: named functions of the
// guest symbol table that no table holds.
TEST(move_tables_census, routines_of_no_table_resolve_by_name) {
  // One routine to look up, with the slot of the linked function and a flag that says whether the
  // tables of 0x01 should be searched for it.
  struct row {
    const char* name;
    uint32_t slot;
    bool of_01;
  };
  // The slots are taken from the functions when the test runs, so this array can't be a table of
  // constants like the censuses above. The flag is false for pos_set_00, which belongs to 0x0e; a
  // search of 0x01's tables would say nothing about it.
  const row rows[] = {{"pl01_sp3_e", port_slot_of(&pl01_sp3_e), true},
                      {"pl01_sp42_1", port_slot_of(&pl01_sp42_1), true},
                      {"pos_set_00", port_slot_of(&pos_set_00), false}};
  for (const row& r : rows) {
    CASE(r.name, 0);
    const port_guest_symbol* s = port_guest_symbol_find(r.name);
    // An ASSERT rather than an EXPECT, so a missing symbol ends the test and the lines below need
    // no null guard. The routines later in the list are then not looked at.
    ASSERT_TRUE(s != nullptr);
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    // Excludes zero, the value of an empty cell. If both the slot and the symbol's value were 0,
    // the comparison on the next line would hold without showing that a function exists.
    EXPECT_TRUE(r.slot != 0);
    EXPECT_EQ(s->value, r.slot);
    // The slot can be had by two lookups, through the symbol record and directly by function name.
    // Here both are held to the same number, so that callers of either one reach the same
    // function.
    EXPECT_EQ(port_function_slot(r.name), r.slot);
    // For a routine of another character the work is done once its name resolves; the table search
    // below is for 0x01.
    if (!r.of_01) continue;
    // Named c because r is already the routine being looked for in the outer loop.
    for (const census_row& c : character_01) {
      const uint32_t* slots = port_at<const uint32_t>(c.address);
      for (uint32_t i = 0; i < c.size / 4; i++) EXPECT_TRUE(slots[i] != r.slot);
    }
  }
  CASE(nullptr, 0);
}

// The arrays are independent of each other and of their order in the file, where 0x03 comes before
// 0x02. Each call applies the fixups itself, so neither relies on the other having run.
TEST(move_tables_census, characters_02_and_09_hold_the_functions_their_move_sets_name) {
  census(character_02, sizeof character_02 / sizeof character_02[0]);
  census(character_09, sizeof character_09 / sizeof character_09[0]);
}

// pl09_jump_sub is a plain helper with no cell of its own, so neither the size checks nor the cell
// checks of the census would notice if its guest name stopped resolving. This test holds on to
// that name and to its absence from the listed tables.
TEST(move_tables_census, the_jump_routine_of_0x09_is_a_named_function_of_no_table) {
  const port_guest_symbol* s = port_guest_symbol_find("pl09_jump_sub");
  EXPECT_TRUE(s != nullptr);
  if (s == nullptr) return;
  EXPECT_EQ(s->kind, port_guest_symbol_function);
  // If the name were bound to a different function, the kind would still be right; it is this
  // comparison that fails then.
  EXPECT_EQ(s->value, port_slot_of(&pl09_jump_sub));
  for (const census_row& r : character_09) {
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
  }
}

// Both characters have handlers in the middle of a row that belong to another special or are
// shared, so a pass here also shows that one function keeps one slot wherever it is used.
TEST(move_tables_census, characters_04_and_06_hold_the_functions_their_move_sets_name) {
  census(character_04, sizeof character_04 / sizeof character_04[0]);
  census(character_06, sizeof character_06 / sizeof character_06[0]);
}

// Here the position, not the number in the name, decides what a cell must hold, as special 6 shows
// with pl07_sp61 at index 3.
TEST(move_tables_census, character_07_holds_the_functions_its_move_set_names) {
  census(character_07, sizeof character_07 / sizeof character_07[0]);
}

// Two routines go through the same steps in one loop. Unlike the tests for a single routine, a
// symbol that isn't found is passed over rather than ending the test, so the second name is still
// checked when the first is missing.
TEST(move_tables_census, the_rebound_routines_of_0x07_are_named_functions_of_no_table) {
  const char* names[] = {"pl07_bound_rate", "pl07_bound2_rate"};
  // Runs parallel to the names above: entry k of one belongs to entry k of the other, so both
  // lists have to be changed together and in the same order.
  const uint32_t slots[] = {port_slot_of(&pl07_bound_rate), port_slot_of(&pl07_bound2_rate)};
  // The bound is written out and must match the length of both lists. A third name added without
  // raising it would compile and never be checked.
  for (int32_t k = 0; k < 2; k++) {
    CASE(names[k], k);
    const port_guest_symbol* s = port_guest_symbol_find(names[k]);
    EXPECT_TRUE(s != nullptr);
    // Goes on with the next name instead of leaving the test, which also means that the label is
    // still cleared at the end.
    if (s == nullptr) continue;
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    EXPECT_EQ(s->value, slots[k]);
    for (const census_row& r : character_07) {
      // Called cells because slots is taken by the expected values above.
      const uint32_t* cells = port_at<const uint32_t>(r.address);
      for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(cells[i] != s->value);
    }
  }
  CASE(nullptr, 0);
}

// The repeats in these two characters, pl05_sp3 three times and pl0a_sp03 four times, are checked
// cell by cell, so each of those places must hold the same slot.
TEST(move_tables_census, characters_05_and_0a_hold_the_functions_their_move_sets_name) {
  census(character_05, sizeof character_05 / sizeof character_05[0]);
  census(character_0a, sizeof character_0a / sizeof character_0a[0]);
}

// The dive table of specials 2 and 13: ten steps, then two cells that hold no handler.
TEST(move_tables_census, character_08_holds_the_functions_its_move_set_names) {
  // Covers the rows of 0x08; the lines after it deal with the one table that is written out in
  // this test instead.
  census(character_08, sizeof character_08 / sizeof character_08[0]);
  // The census has already applied the list, and doing it here again keeps the dive table's part
  // independent of that call.
  port_apply_fixups(port_fixup_list1);
  // The ten steps in cell order. The first four are the wall jump steps that also open
  // pl08_sp4_tbl__773, and from index 4 on come the dive's own, so pl08_sp20 is at index 4 and
  // pl08_sp25 at index 9.
  const char* dive[] = {"kabe_jmp0", "kabe_jmp1", "kabe_jmp2", "kabe_jmp3", "pl08_sp20", "pl08_sp21",
                        "pl08_sp22", "pl08_sp23", "pl08_sp24", "pl08_sp25"};
  // 48 bytes are twelve cells, two more than there are steps. The size is checked against the
  // whole table, including the empty ones.
  EXPECT_EQ(port_data_size_pl08_sp2_tbl__557, 48u);
  const uint32_t* slots = port_at<const uint32_t>(port_data_addr_pl08_sp2_tbl__557);
  // Ten is the length of the list of steps, not of the table; running to twelve would read past
  // the end of the list.
  for (uint32_t i = 0; i < 10; i++) EXPECT_EQ(slots[i], port_function_slot(dive[i]));
  // These two cells belong to the table and must stay zero. A handler put there would change
  // neither the size nor the ten steps, so nothing above would notice it.
  EXPECT_EQ(slots[10], 0u);
  EXPECT_EQ(slots[11], 0u);
}

// The two landings are found by name and known as functions, and the tables listed for 0x08 must
// not hold them. Their slots are taken from the symbol itself, so the test needs no declaration of
// the functions.
TEST(move_tables_census, the_dive_landings_of_0x08_are_named_functions_of_no_table) {
  static const char* const landings[] = {"pl08_sp2_to_land", "pl08_sp6_to_land"};
  for (const char* name : landings) {
    const port_guest_symbol* s = port_guest_symbol_find(name);
    EXPECT_TRUE(s != nullptr);
    // Skips to the other landing, so that one missing name doesn't hide the state of the second.
    if (s == nullptr) continue;
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    for (const census_row& r : character_08) {
      const uint32_t* slots = port_at<const uint32_t>(r.address);
      for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
    }
  }
}

// Three tables share pl0b_sp23 and two share the base name pl0b_sp1_tbl; the census keeps them
// apart by suffix and looks each one up on its own.
TEST(move_tables_census, character_0b_holds_the_functions_its_move_set_names) {
  census(character_0b, sizeof character_0b / sizeof character_0b[0]);
}

// Six small tables stand where the game has them, each also found under its unsuffixed name; the
// landing of move 14 is a named function of no table.
TEST(move_tables_census, the_small_tables_of_0x0b_stand_at_their_places) {
  // A table's second name, the guest address written out by hand, and the address the registry has
  // under the suffixed name. Two sources of the same number are needed, because comparing the
  // registry with itself could not show that a table had moved.
  struct row {
    const char* alias;
    uint32_t address, suffixed;
  } rows[] = {
      {"pl0b_appear_tbl", 4130656, port_data_addr_pl0b_appear_tbl__106},
      {"pl0b_np_tbl", 4130664, port_data_addr_pl0b_np_tbl__194},
      {"pl0b_nk_tbl", 4130672, port_data_addr_pl0b_nk_tbl__195},
      {"pl0b_sp_tbl__196", 4130680, port_data_addr_pl0b_sp_tbl__196},
      {"pl0b_sk_tbl", 4130688, port_data_addr_pl0b_sk_tbl__197},
      {"pl0b_sp3_tbl", 4130704, port_data_addr_pl0b_sp3_tbl__615},
  };
  // Most of these tables have two cells and lie eight bytes apart, so a table that grew by a cell
  // would reach into the next one: pl0b_appear_tbl at 4130656 ends exactly where pl0b_np_tbl
  // begins, at 4130664.
  for (const row& r : rows) {
    // The address serves as the case number, so a failure can be matched to its line in the list
    // directly.
    CASE(r.alias, r.address);
    // Fails if the table has been given another place, even when its cells are still right and the
    // census passes.
    EXPECT_EQ(r.suffixed, r.address);
    // The name in the list must reach the same table as the suffixed one. The crouching punch
    // keeps its suffix, pl0b_sp_tbl__196, because pl0b_sp_tbl__502 has the same base name and the
    // bare name could mean either.
    EXPECT_EQ(port_data_symbol_address(r.alias), r.address);
  }
  CASE(nullptr, 0);
  // The second half of the test turns from tables to a function. It comes after the label is
  // cleared, so its checks don't appear under the last table's name.
  const port_guest_symbol* s = port_guest_symbol_find("pl0b_spe_land_set");
  EXPECT_TRUE(s != nullptr);
  // Nothing but checks on this symbol follows, so leaving here skips no other work.
  if (s == nullptr) return;
  EXPECT_EQ(s->kind, port_guest_symbol_function);
  EXPECT_EQ(s->value, port_slot_of(&pl0b_spe_land_set));
  // This r is a census row; the r of the loop above was the local struct and has gone out of
  // scope.
  for (const census_row& r : character_0b) {
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
  }
}

// Where a table's base name starts with pl16_, its cells still name pl0c_ functions, so the lookup
// of the table and the lookup of its handlers use different prefixes.
TEST(move_tables_census, character_0c_holds_the_functions_its_move_set_names) {
  census(character_0c, sizeof character_0c / sizeof character_0c[0]);
}

// Seven small tables stand where the game has them, each also found under its unsuffixed name.
TEST(move_tables_census, the_small_tables_of_0x0c_stand_at_their_places) {
  // Has the same three parts as the list for 0x0b, and is declared inside the test so that the two
  // can share a name without meeting.
  struct row {
    const char* alias;
    uint32_t address, suffixed;
  } rows[] = {
      {"pl0c_appear_tbl", 4130712, port_data_addr_pl0c_appear_tbl__66},
      {"pl0c_np_tbl", 4130720, port_data_addr_pl0c_np_tbl__118},
      {"pl0c_nk_tbl", 4130728, port_data_addr_pl0c_nk_tbl__119},
      {"pl0c_sp_tbl__120", 4130736, port_data_addr_pl0c_sp_tbl__120},
      {"pl0c_sk_tbl", 4130744, port_data_addr_pl0c_sk_tbl__121},
      {"pl16_miss_tbl", 4130752, port_data_addr_pl16_miss_tbl__746},
      {"pl0c_sp4_tbl", 4130760, port_data_addr_pl0c_sp4_tbl__800},
  };
  // The seven addresses go up by eight from 4130712 to 4130760, one two-cell table after another.
  // The first of them follows directly on pl0b_sp3_tbl at 4130704, so the lists of the two
  // characters describe one unbroken run from there.
  for (const row& r : rows) {
    CASE(r.alias, r.address);
    // The registered constant is compared with the literal before the name is tried, which
    // separates a table that moved from a name that is missing: in the second case only the next
    // check fails.
    EXPECT_EQ(r.suffixed, r.address);
    EXPECT_EQ(port_data_symbol_address(r.alias), r.address);
  }
  CASE(nullptr, 0);
}

// The cells no step selects are named functions all the same.
TEST(move_tables_census, the_unselected_steps_of_0x0c_are_reachable_by_name) {
  // Unlike the landings, these three do stand in tables: pl0c_sp25 at index 5 of special 2,
  // pl0c_str03 at index 3 of the strike, and pl0c_sp53 at index 3 of special 5. The test therefore
  // makes no search for their absence; it asks for a named function with a slot.
  static const char* const names[] = {"pl0c_sp25", "pl0c_str03", "pl0c_sp53"};
  for (const char* name : names) {
    CASE(name, 0);
    const port_guest_symbol* s = port_guest_symbol_find(name);
    EXPECT_TRUE(s != nullptr);
    // The label is set anew for each name, so passing over one here leaves nothing behind for the
    // next.
    if (s == nullptr) continue;
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    // A name could be registered while its function has no slot yet, and the kind alone would not
    // show that.
    EXPECT_TRUE(s->value != 0);
  }
  CASE(nullptr, 0);
}

// This census works at the limit of census_row, as two of its rows have nineteen names and the
// closing nullptr takes the twentieth place.
TEST(move_tables_census, character_0d_holds_the_functions_its_move_set_names) {
  census(character_0d, sizeof character_0d / sizeof character_0d[0]);
}

// Eleven small tables stand where the game has them, each also found under its unsuffixed name
// (the crouching punch's keeps its suffix); the landings, grab ends and follow-up checks are
// named functions of no table.
TEST(move_tables_census, the_small_tables_of_0x0d_stand_at_their_places) {
  // The list has two groups. Nine tables run on from 4130768 in steps of eight, and the last two,
  // for specials 8 and 0x0e, lie in another range at 3726352 and 3726448. Those two are longer,
  // with four and nineteen cells.
  struct row {
    const char* alias;
    uint32_t address, suffixed;
  } rows[] = {
      {"pl0d_appear_tbl", 4130768, port_data_addr_pl0d_appear_tbl__68},
      {"pl0d_nk_tbl", 4130776, port_data_addr_pl0d_nk_tbl__107},
      {"pl0d_sp_tbl__108", 4130784, port_data_addr_pl0d_sp_tbl__108},
      {"pl0d_sk_tbl", 4130792, port_data_addr_pl0d_sk_tbl__109},
      {"pl0d_jatck_tbl", 4130800, port_data_addr_pl0d_jatck_tbl__110},
      {"pl0d_sp06_tbl", 4130808, port_data_addr_pl0d_sp06_tbl__706},
      {"pl0d_sp0c_tbl", 4130816, port_data_addr_pl0d_sp0c_tbl__971},
      {"pl0d_sp0d_tbl", 4130824, port_data_addr_pl0d_sp0d_tbl__989},
      {"pl0d_sp12_tbl", 4130832, port_data_addr_pl0d_sp12_tbl__1149},
      {"pl0d_sp08_tbl", 3726352, port_data_addr_pl0d_sp08_tbl__773},
      {"pl0d_sp0e_tbl", 3726448, port_data_addr_pl0d_sp0e_tbl__1010},
  };
  // The order of the list doesn't matter to the checks. Following the addresses makes a gap easy
  // to see: 4130832 for pl0d_sp12_tbl is the ninth step from 4130768, counting the first.
  for (const row& r : rows) {
    CASE(r.alias, r.address);
    // Both sides are numbers known at compile time, so no fixup is needed for this part; the
    // fixups come later, before the cells are read.
    EXPECT_EQ(r.suffixed, r.address);
    EXPECT_EQ(port_data_symbol_address(r.alias), r.address);
  }
  CASE(nullptr, 0);
  // Seven routines that are reached other than through a cell. They are given by name alone, so
  // the test asks whether each is a function and absent from the tables, not which C++ function
  // stands behind it.
  const char* named[] = {"pl0d_sp03_e",   "pl0d_sp4_land_set", "pl0d_sp09_land_set", "pl0d_sp0b3_ok",
                         "pl0d_sp0b3_ng", "pl0d_sp0e_p_check", "pl0d_sp0e_k_check"};
  // The first half of the test compares addresses and reads no cell, but the search below does, so
  // the slots have to be in place before it starts.
  port_apply_fixups(port_fixup_list1);
  for (const char* name : named) {
    CASE(name, 0);
    const port_guest_symbol* s = port_guest_symbol_find(name);
    EXPECT_TRUE(s != nullptr);
    // Moves on to the next of the seven, so the test reports each missing name rather than just
    // the first.
    if (s == nullptr) continue;
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    // The whole set of tables is searched again for each name. A slot found in one of them would
    // mean that the routine has become a step, and its place in the list above would have to be
    // reconsidered.
    for (const census_row& r : character_0d) {
      const uint32_t* slots = port_at<const uint32_t>(r.address);
      for (uint32_t i = 0; i < r.size / 4; i++) EXPECT_TRUE(slots[i] != s->value);
    }
  }
  CASE(nullptr, 0);
}

// The tables of specials 7 and 0x0c differ in one cell of eleven, and the census tells them apart
// at index 7; a swap of their addresses would show there.
TEST(move_tables_census, character_0e_holds_the_functions_its_move_set_names) {
  census(character_0e, sizeof character_0e / sizeof character_0e[0]);
}

// The normals' tables stand where the game has them, three also found under their unsuffixed
// names; the run's air step, the landing routine and the win routine are named functions of no
// table.
TEST(move_tables_census, the_small_tables_of_0x0e_stand_at_their_places) {
  // The first column holds the name under which the table is to be found, which need not be a
  // shortened one: two of the five entries keep their suffix.
  struct row {
    const char* alias;
    uint32_t address, suffixed;
  } rows[] = {
      {"pl0e_np_tbl", 4130840, port_data_addr_pl0e_np_tbl__126},
      {"pl0e_nk_tbl", 4130848, port_data_addr_pl0e_nk_tbl__127},
      {"pl0e_sp_tbl__128", 4130856, port_data_addr_pl0e_sp_tbl__128},
      {"pl0e_sk_tbl", 4130864, port_data_addr_pl0e_sk_tbl__129},
      {"rate_run_tbl__1171", 3727136, port_data_addr_rate_run_tbl__1171},
  };
  // The first four tables continue the eight-byte run from 4130840, directly after pl0d_sp12_tbl
  // at 4130832. rate_run_tbl__1171 lies apart at 3727136 and has six cells.
  for (const row& r : rows) {
    CASE(r.alias, r.address);
    // Fails when the address written here and the registry disagree, so a deliberate move of a
    // table has to be entered in the list as well.
    EXPECT_EQ(r.suffixed, r.address);
    // For pl0e_sp_tbl__128 the suffix is needed, since pl0e_sp_tbl__483 is the table of the
    // specials and has the same base name.
    EXPECT_EQ(port_data_symbol_address(r.alias), r.address);
  }
  CASE(nullptr, 0);
  // The function is kept as a typed pointer, which works because the three have the same
  // signature, int32_t with one PLW pointer. A routine with other parameters wouldn't fit in this
  // list; the test for 0x24 stores ready-made slots, which don't depend on the type.
  struct named {
    const char* name;
    int32_t (*fn)(PLW*);
  } functions[] = {{"rate0e_fall_sub", &rate0e_fall_sub}, {"pl0e_land_sub", &pl0e_land_sub},
                   {"pl0e_win_char_move", &pl0e_win_char_move}};
  // Checks name, kind and slot for the three; they have no guest address written down, so the
  // table loop above couldn't take them.
  for (const named& f : functions) {
    CASE(f.name, 0);
    const port_guest_symbol* s = port_guest_symbol_find(f.name);
    EXPECT_TRUE(s != nullptr);
    if (s == nullptr) continue;
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    // The slot is asked for here rather than when the list is built, from the pointer in the list,
    // so name and function can't get out of step with each other.
    EXPECT_EQ(s->value, port_slot_of(f.fn));
  }
  CASE(nullptr, 0);
}

// Covers the fighter's own tables; those of the companion have their own array and test, so a
// failure shows at once which of the two is affected.
TEST(move_tables_census, character_1e_holds_the_moves_its_move_set_names) {
  census(character_1e, sizeof character_1e / sizeof character_1e[0]);
}

// This is the census that makes use of empty cells: the last three of pet1e_mv_jmp__59 are written
// as "0" and must hold zero, yet they count toward its sixteen cells and 64 bytes.
TEST(move_tables_census, the_companion_of_0x1e_holds_its_phases_routines_and_steps) {
  census(companion_1e, sizeof companion_1e / sizeof companion_1e[0]);
}

// The companion's direction routines are named functions of no table.
TEST(move_tables_census, the_direction_routines_of_0x1e_are_named_functions_of_no_table) {
  // Names and slots are two lists joined by index, so an entry has to be added to both in the same
  // place.
  const char* names[] = {"pl1e_get_dir", "pl1e_rate_sub"};
  const uint32_t slots[] = {port_slot_of(&pl1e_get_dir), port_slot_of(&pl1e_rate_sub)};
  // Two is the length of both lists and has to be raised by hand with them.
  for (int32_t i = 0; i < 2; i++) {
    CASE(names[i], i);
    const port_guest_symbol* s = port_guest_symbol_find(names[i]);
    // The order of the three conditions matters: && stops at the first that is false, so a null
    // symbol is never read and no separate guard is needed. The price is a single failure for all
    // three causes, with the label to say which routine it was.
    EXPECT_TRUE(s != nullptr && s->kind == port_guest_symbol_function && s->value == slots[i]);
  }
  CASE(nullptr, 0);
}

// The rows of both characters lie in one array, so one call checks them and the case numbers run
// on from 0x23 to 0x27 without starting over.
TEST(move_tables_census, characters_23_and_27_hold_the_moves_their_move_sets_name) {
  census(characters_23_27, sizeof characters_23_27 / sizeof characters_23_27[0]);
}

// Includes the nested tables of 0x1f's special 4. They are found because they have rows of their
// own; a cell that names pl1f_sp41 doesn't lead the census to that routine's table.
TEST(move_tables_census, characters_1f_and_20_hold_every_move_their_move_sets_name) {
  census(characters_1f_20, sizeof characters_1f_20 / sizeof characters_1f_20[0]);
}

// The array for these two is long, so the row part of the case number passes nine here: cell 2 of
// row 12 is case 1202.
TEST(move_tables_census, characters_21_and_22_hold_every_move_their_move_sets_name) {
  // Must cover all eighteen cells of pl21_spb_tbl__798, where two routines take turns and a
  // missing pair would be hard to see by eye.
  census(characters_21_22, sizeof characters_21_22 / sizeof characters_21_22[0]);
  // 0x22's win steps are read by name.
  const char* steps[] = {"pl22_win0", "pl22_win1", "pl22_win2", "pl22_win3"};
  // The win steps of 0x22 have no row in the array, so the census doesn't touch them. Each name is
  // looked up here instead.
  for (const char* name : steps) {
    CASE(name, 0);
    // A slot other than zero shows that the name resolves to a function. There is no cell to
    // compare it with, so which slot it is stays open.
    EXPECT_TRUE(port_function_slot(name) != 0);
  }
  CASE(nullptr, 0);
}

// Six routines of 0x24 stand in no row and are left to the next test, which looks them up by name.
TEST(move_tables_census, character_24_holds_every_move_its_move_set_names) {
  census(character_24, sizeof character_24 / sizeof character_24[0]);
}

// The runs' exits are named functions of no table.
TEST(move_tables_census, the_run_exits_of_0x24_are_named_functions_of_no_table) {
  // Pairs a name with a slot already worked out, so the six exits can be listed without regard to
  // their parameters.
  struct named {
    const char* name;
    uint32_t slot;
  } functions[] = {
      {"pl24_sp1_set0", port_slot_of(&pl24_sp1_set0)}, {"pl24_sp1_set1", port_slot_of(&pl24_sp1_set1)},
      {"pl24_sp1_set2", port_slot_of(&pl24_sp1_set2)}, {"pl24_spa_set0", port_slot_of(&pl24_spa_set0)},
      {"pl24_spa_set1", port_slot_of(&pl24_spa_set1)}, {"pl24_spa_set2", port_slot_of(&pl24_spa_set2)},
  };
  // The set0, set1 and set2 names exist once for special 1 and once for special 0x0a. The label
  // matters here because two names differ in a single letter, as pl24_sp1_set0 and pl24_spa_set0
  // do.
  for (const named& f : functions) {
    CASE(f.name, 0);
    const port_guest_symbol* s = port_guest_symbol_find(f.name);
    EXPECT_TRUE(s != nullptr);
    // Leaves the other exits to be checked even when one has no symbol.
    if (s == nullptr) continue;
    EXPECT_EQ(s->kind, port_guest_symbol_function);
    // Separates the near-identical names for good: if pl24_sp1_set0 were bound to the exit of the
    // other run, it would still be a function, but its value would be another slot.
    EXPECT_EQ(s->value, f.slot);
  }
  CASE(nullptr, 0);
}

// Each array brings its own count, so the two calls must not mix the array of one with the size of
// the other. Naming the same array three times in a call is how the tests here keep that visible.
TEST(move_tables_census, characters_25_and_26_hold_every_move_their_move_sets_name) {
  census(character_25, sizeof character_25 / sizeof character_25[0]);
  census(character_26, sizeof character_26 / sizeof character_26[0]);
}

// Speaks for the tables that have rows; those with the shared routines of other fighters are
// outside both arrays and outside this result.
TEST(move_tables_census, characters_2b_and_2c_hold_every_move_their_move_sets_name) {
  census(character_2b, sizeof character_2b / sizeof character_2b[0]);
  census(character_2c, sizeof character_2c / sizeof character_2c[0]);
}

// 0x29 closes many tables with its own pl29_suki_move, but specials 5 and 8 use the common
// pl_suki_move, so the two names must not be unified in its rows.
TEST(move_tables_census, characters_28_and_29_hold_every_move_their_move_sets_name) {
  census(character_28, sizeof character_28 / sizeof character_28[0]);
  census(character_29, sizeof character_29 / sizeof character_29[0]);
}

// Passing shows that the ten listed tables are right. It isn't a statement about the other tables
// of 0x2a and 0x2d, which need rows of their own before a change to them would be noticed here.
TEST(move_tables_census, characters_2a_and_2d_hold_the_moves_their_move_sets_name) {
  census(characters_2a_2d, sizeof characters_2a_2d / sizeof characters_2a_2d[0]);
}
