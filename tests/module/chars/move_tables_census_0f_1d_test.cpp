// The census of the handler tables of fighters 0x0f-0x1d: each table under the name its move list
// gives it, at the game's address, with its cells in order, written out from the move lists (not
// from the transcription the generator reads). A cell holds its function once that is built and
// otherwise waits for it by name; a wrong address, length, order or name shows here.
#include <stdint.h>
#include <string.h>

#include "data_symbols.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/guest_image.h"
#include "port/runtime/table_call.h"
#include "tests/module/framework/module_test.h"

namespace {

// Checks the routine tables of fifteen fighters in game memory against rows written out by hand.
// Each row pairs a table's expected address and cell names with the address and size the data
// registry gives for it, and the arrays below group the rows by fighter. census() applies the data
// fixups, then walks the rows: address and size first, then cell by cell the function slot, or the
// name an empty cell waits for. The first three tests accept both built and waiting cells, while
// the last one demands that each cell is built and that its name is absent from the unresolved
// list.
struct census_row {
  // The table's name exactly as the row spells it: ROW turns it into a string before any macro
  // expansion, so an alias stays an alias here. census() looks the address up a second time at run
  // time through this string, so the spelling must be one the registry knows.
  const char* name;
  // address is the number typed in the row; registered and size come from the generated constants
  // for the same table. Keeping the typed number beside the registered one is what makes the check
  // mean something, since filling both from the registry would compare a value with itself. size
  // is in bytes, four to a cell.
  uint32_t address, registered, size;
  // Cell names in table order, ended by the nullptr that ROW appends, which the loops below use as
  // their stop. Twenty entries leave room for nineteen names and the end mark, and
  // pl0f_sp_tbl__502 with its nineteen cells fills that exactly. A table of twenty cells needs a
  // larger array here, or its row has too many initialisers and does not compile.
  const char* cells[20];
};

// The name is a registry macro (the table's own or an alias), so it is pasted here at once.
#define ROW(table, at, ...) \
  {#table, at, port_data_addr_##table, port_data_size_##table, {__VA_ARGS__, nullptr}}

// Two tables share the base name pl0f_sp_tbl: __106 holds the sit_p cells and __502 the list of
// nineteen sp routines, so the suffix must be kept. That list repeats routines: cell 9 is
// pl0f_sp01 again, and cells 16 to 18 are pl0f_sp0c, as cell 12 is. The repeats are real cells and
// count towards the size, 19 * 4 = 76 bytes. The two-cell tables stand apart from the longer ones,
// from 4130872 upwards, so rows are not in address order and a row's address cannot be worked out
// from the row above it.
const census_row character_0f[] = {
    ROW(pl0f_win_tbl, 3727248, "pl0f_win0", "pl0f_win1", "pl0f_win2", "pl0f_win3"),
    ROW(pl0f_appear_tbl, 3727280, "pl0f_appear0", "pl0f_appear1", "pl0f_appear2", "pl0f_appear3"),
    ROW(pl0f_np_tbl, 3727296, "pl0f_nml_p00", "pl_atck_move", "pl0f_nml_p02", "pl0f_nml_p03"),
    ROW(pl0f_nk_tbl, 3727312, "pl0f_nml_k00", "pl_atck_move", "pl0f_nml_k02", "pl_suki_move"),
    ROW(pl0f_sp_tbl__106, 4130872, "pl0f_sit_p00", "pl_atck_move"),
    ROW(pl0f_sk_tbl, 4130880, "pl0f_sit_k00", "pl_atck_move"),
    ROW(pl0f_jatck_tbl, 4130888, "pl0f_jatck00", "pl0f_jatck01"),
    ROW(pl0f_nage_tbl, 3727768, "pl0f_nage0", "pl0f_nage1", "pl0f_nage2"),
    ROW(pl0f_sp00_tbl, 3727408, "pl0f_sp000", "pl0f_sp001", "pl0f_sp002", "pl0f_sp003",
        "pl_suki_move"),
    ROW(pl0f_sp01_tbl, 3727432, "pl0f_sp010", "pl0f_sp011", "pl_suki_move"),
    ROW(pl0f_sp02_tbl, 3727456, "pl0f_sp020", "pl0f_sp021", "pl0f_sp022", "pl0f_sp023",
        "pl_suki_move"),
    ROW(pl0f_sp03_tbl, 3727488, "pl0f_sp030", "pl0f_sp031", "pl0f_sp032", "pl0f_sp033",
        "pl_suki_move"),
    ROW(pl0f_sp04_tbl, 3727520, "pl0f_sp040", "pl0f_sp041", "pl0f_sp042", "pl0f_sp043"),
    ROW(pl0f_sp05_tbl, 3727536, "pl0f_sp050", "pl0f_sp051", "pl0f_sp052", "pl0f_sp053",
        "pl0f_sp054", "pl0f_sp055", "pl_suki_move"),
    ROW(pl0f_sp06_tbl, 4130896, "pl0f_sp060", "pl0f_sp061"),
    ROW(pl0f_sp07_tbl, 3727568, "pl0f_sp070", "pl0f_sp071", "pl0f_sp072", "pl0f_sp073",
        "pl0f_sp074", "pl0f_sp075", "pl_suki_move", "pl0f_sp077"),
    ROW(pl0f_sp08_tbl, 4130904, "pl0f_sp080", "pl_suki_move"),
    ROW(pl0f_sp0a_tbl, 3727600, "pl0f_sp0a0", "pl0f_sp0a1", "pl0f_sp0a2", "pl0f_sp0a3",
        "pl0f_sp0a4", "pl_suki_move", "pl0f_sp0a6", "pl0f_sp0a7", "pl_suki_move"),
    ROW(pl0f_sp0b_tbl, 3727648, "pl0f_sp0b0", "pl0f_sp0b1", "pl0f_sp0b2", "pl0f_sp0b3",
        "pl0f_sp0b4", "pl0f_sp0b5", "pl_suki_move"),
    ROW(pl0f_sp0c_tbl, 3727712, "pl0f_sp0c0", "pl0f_sp0c1", "pl0f_sp0c2", "pl0f_sp0c3"),
    ROW(pl0f_sp0d_tbl, 4130912, "pl0f_sp0d0", "pl_suki_move"),
    ROW(pl0f_sp0e_tbl, 3727728, "pl0f_sp0e0", "pl0f_sp0e1", "pl0f_sp0e2", "pl0f_sp0e3"),
    ROW(pl0f_sp0f_tbl, 3727744, "pl0f_sp0f0", "pl0f_sp0f1", "pl0f_sp0f2", "pl0f_sp0f3",
        "pl0f_sp0f4"),
    ROW(pl0f_sp_tbl__502, 3727328, "pl0f_sp00", "pl0f_sp01", "pl0f_sp02", "pl0f_sp03", "pl0f_sp04",
        "pl0f_sp05", "pl0f_sp06", "pl0f_sp07", "pl0f_sp08", "pl0f_sp01", "pl0f_sp0a", "pl0f_sp0b",
        "pl0f_sp0c", "pl0f_sp0d", "pl0f_sp0e", "pl0f_sp0f", "pl0f_sp0c", "pl0f_sp0c", "pl0f_sp0c"),
};

// The ending of vs00_appear_tbl__71_0038E1D0 is the table's own address in hex: 0x38E1D0 is
// 3727824. Its routines carry endings too, because character_13 has vs00_appear routines of its
// own; dropping an ending would look up another name. The last digit of a step name is its cell
// index in hex, and the shared pl_suki_move takes the place of a number: in pl10_sp6_tbl it stands
// in cell 11, between pl10_sp6a (10) and pl10_sp6c (12). pl10_jatck_tbl has a single cell, so its
// size must be 4, though the next table starts 8 bytes on.
const census_row character_10[] = {
    ROW(pl10_win_tbl, 3727792, "pl10_win0", "pl10_win1", "pl10_win2", "pl10_win3"),
    ROW(pl10_appear_tbl, 4130920, "pl10_appear0", "pl10_appear1"),
    ROW(vs00_appear_tbl__71_0038E1D0, 3727824, "vs00_appear0_001FA960", "vs00_appear1_001FA9B0",
        "vs00_appear2_001FAA20", "vs00_appear3_001FAA80"),
    ROW(vs11_appear_tbl, 3727840, "vs11_appear0", "vs11_appear1", "vs11_appear2", "vs11_appear3",
        "vs11_appear4"),
    ROW(pl10_np_tbl, 4130928, "pl10_nml_p00", "pl_atck_move"),
    ROW(pl10_nk_tbl, 4130936, "pl10_nml_k00", "pl_atck_move"),
    ROW(pl10_sp_tbl__157, 4130944, "pl10_sit_p00", "pl_atck_move"),
    ROW(pl10_sk_tbl, 4130952, "pl10_sit_k00", "pl_atck_move"),
    ROW(pl10_jatck_tbl, 4130960, "pl10_jatck00"),
    ROW(pl10_nage_tbl, 3728288, "pl10_nage0", "pl10_nage1", "pl10_nage2"),
    ROW(pl10_jnage_tbl, 4130968, "pl10_jnage0", "pl10_jnage1"),
    ROW(pl10_sp_tbl__457, 3727872, "pl10_sp0", "pl10_sp1", "pl10_sp2", "pl10_sp3", "pl10_sp4",
        "pl10_sp5", "pl10_sp6", "pl10_sp7", "pl10_sp8", "pl10_sp9", "pl10_spa", "pl10_spb"),
    ROW(pl10_sp0_tbl, 3727920, "pl10_sp00", "pl10_sp01", "pl10_sp02", "pl_suki_move"),
    ROW(pl10_sp1_tbl, 3727936, "pl10_sp10", "pl10_sp11", "pl10_sp12", "pl10_sp13", "pl_suki_move"),
    ROW(pl10_sp2_tbl, 3727968, "pl10_sp20", "pl10_sp21", "pl10_sp22", "pl10_sp23"),
    ROW(pl10_sp3_tbl, 3727984, "pl10_sp30", "pl10_sp31", "pl10_sp32", "pl10_sp33", "pl10_sp34",
        "pl10_sp35", "pl10_sp36", "pl_suki_move"),
    ROW(pl10_sp4_tbl, 3728016, "pl10_sp40", "pl10_sp41", "pl10_sp42", "pl_suki_move", "pl10_sp44",
        "pl10_sp45", "pl10_sp46", "pl10_sp47"),
    ROW(pl10_sp5_tbl, 3728048, "pl10_sp50", "pl10_sp51", "pl10_sp52", "pl10_sp53", "pl10_sp54",
        "pl10_sp55"),
    ROW(pl10_sp6_tbl, 3728080, "pl10_sp60", "pl10_sp61", "pl10_sp62", "pl10_sp63", "pl10_sp64",
        "pl10_sp65", "pl10_sp66", "pl10_sp67", "pl10_sp68", "pl10_sp69", "pl10_sp6a",
        "pl_suki_move", "pl10_sp6c"),
    ROW(pl10_sp7_tbl, 3728136, "pl10_sp70", "pl10_sp71", "pl_suki_move"),
    ROW(pl10_sp8_tbl, 3728160, "pl10_sp80", "pl10_sp81", "pl10_sp82", "pl10_sp83", "pl10_sp84",
        "pl10_sp85", "pl10_sp86"),
    ROW(pl10_sp9_tbl, 3728192, "pl10_sp90", "pl10_sp91", "pl10_sp92", "pl10_sp93", "pl10_sp94",
        "pl_suki_move"),
    ROW(pl10_spa_tbl, 3728224, "pl10_spa0", "pl10_spa1", "pl10_spa2", "pl10_spa3", "pl_suki_move"),
    ROW(pl10_spb_tbl, 3728256, "pl10_spb0", "pl10_spb1", "pl10_spb2", "pl10_spb3", "pl10_spb4",
        "pl10_spb5", "pl_suki_move"),
};

// Some names here are easy to confuse. pl11_win2 is a routine, cell 2 of pl11_win_tbl, while
// pl11_win2_tbl is a separate table whose cells are pl11_win20 to pl11_win23. In the same way
// cells 1 to 3 of pl11_sp4_tbl name the routines pl11_sp41 to pl11_sp43, and each of these has a
// table of its own, with three digits in its cell names. pl_suki_move can stand in the middle of a
// table: pl11_sp5_tbl has it in cells 3 and 5, with pl11_sp54, pl11_sp56 and pl11_sp57 around and
// after them.
const census_row character_11[] = {
    ROW(pl11_np_tbl, 3728424, "pl11_nml_p00", "pl_atck_move", "pl11_nml_p02"),
    ROW(pl11_nk_tbl, 4130984, "pl11_nml_k00", "pl_atck_move"),
    ROW(pl11_sp_tbl__246, 4130992, "pl11_sit_p00", "pl_atck_move"),
    ROW(pl11_sk_tbl, 4131000, "pl11_sit_k00", "pl_atck_move"),
    ROW(pl11_nage_tbl, 3728792, "pl11_nage0", "pl11_nage1", "pl_suki_move"),
    ROW(pl11_win_tbl, 3728304, "pl11_win0", "pl11_win1", "pl11_win2", "pl11_win3"),
    ROW(pl11_win2_tbl, 3728320, "pl11_win20", "pl11_win21", "pl11_win22", "pl11_win23"),
    ROW(pl11_appear_tbl, 3728336, "pl11_appear0", "pl11_appear1", "pl11_appear2", "pl11_appear3"),
    ROW(vs10_appear_tbl__100, 3728352, "vs10_appear0_001FEDF0", "vs10_appear1_001FEE10",
        "vs10_appear2", "vs10_appear3", "vs10_appear4"),
    ROW(vs0a_appear_tbl__101, 3728384, "vs0a_appear0", "vs0a_appear1", "vs0a_appear2",
        "vs0a_appear3", "vs0a_appear4", "vs0a_appear5", "vs0a_appear6", "vs0a_appear7",
        "vs0a_appear8"),
    ROW(pl11_sp_tbl__504, 3728448, "pl11_sp0", "pl11_sp1", "pl11_sp2", "pl11_sp3", "pl11_sp4",
        "pl11_sp5", "pl11_sp6", "pl11_sp7", "pl11_sp8"),
    ROW(pl11_sp0_tbl, 3728496, "pl11_sp00", "pl11_sp01", "pl11_sp02", "pl11_sp03", "pl_suki_move"),
    ROW(pl11_sp1_tbl, 3728520, "pl11_sp10", "pl11_sp11", "pl_suki_move"),
    ROW(pl11_sp2_tbl, 3728544, "pl11_sp20", "pl11_sp21", "pl11_sp22", "pl_suki_move"),
    ROW(pl11_sp3_tbl, 3728560, "pl11_sp30", "pl11_sp31", "pl11_sp32", "pl11_sp33", "pl_suki_move"),
    ROW(pl11_sp4_tbl, 3728592, "pl11_sp40", "pl11_sp41", "pl11_sp42", "pl11_sp43"),
    ROW(pl11_sp41_tbl, 3728608, "pl11_sp410", "pl11_sp411", "pl11_sp412"),
    ROW(pl11_sp42_tbl, 3728624, "pl11_sp420", "pl11_sp421", "pl11_sp422"),
    ROW(pl11_sp43_tbl, 3728640, "pl11_sp430", "pl11_sp431", "pl11_sp432", "pl_suki_move"),
    ROW(pl11_sp5_tbl, 3728656, "pl11_sp50", "pl11_sp51", "pl11_sp52", "pl_suki_move", "pl11_sp54",
        "pl_suki_move", "pl11_sp56", "pl11_sp57"),
    ROW(pl11_sp6_tbl, 3728688, "pl11_sp60", "pl11_sp61", "pl11_sp62", "pl11_sp63", "pl11_sp64",
        "pl11_sp65", "pl11_sp66", "pl11_sp67", "pl_suki_move"),
    ROW(pl11_sp7_tbl, 3728736, "pl11_sp70", "pl11_sp71", "pl11_sp72", "pl11_sp73", "pl11_sp74"),
    ROW(pl11_sp8_tbl, 3728768, "pl11_sp80", "pl11_sp81", "pl11_sp82", "pl11_sp83", "pl_suki_move"),
};

// Endings are set cell by cell, not table by table: in vs17_appear_tbl__74 the first two names
// carry a hex ending and the last two do not, so copy each name as it stands. Some tables touch,
// which is why the length check matters. pl12_sp_tbl__421 has ten cells, 40 bytes from 3728896,
// and ends at 3728936, just where pl12_sp0_tbl begins. An eleventh name in that row would give a
// size of 44 and would be compared with the first cell of pl12_sp0_tbl.
const census_row character_12[] = {
    ROW(pl12_win_tbl, 3728816, "pl12_win0", "pl12_win1", "pl12_win2", "pl12_win3"),
    ROW(pl12_appear_tbl, 4131008, "pl12_appear0", "pl12_appear1"),
    ROW(vs01_appear_tbl__72, 4131016, "vs01_appear0_00202200", "vs01_appear1_00202250"),
    ROW(vs16_appear_tbl__73, 4131024, "vs16_appear0_002022E0", "vs16_appear1_00202300"),
    ROW(vs17_appear_tbl__74, 3728848, "vs17_appear0_00202370", "vs17_appear1_00202390",
        "vs17_appear2", "vs17_appear3"),
    ROW(vs29_appear_tbl, 4131032, "vs29_appear0", "vs29_appear1"),
    ROW(pl12_np_tbl, 3728864, "pl12_nml_p00", "pl_atck_move", "pl12_nml_p02"),
    ROW(pl12_nk_tbl, 4131040, "pl12_nml_k00", "pl_atck_move"),
    ROW(pl12_sp_tbl__170, 3728880, "pl12_sit_p00", "pl_atck_move", "pl12_sit_p02"),
    ROW(pl12_sk_tbl, 4131048, "pl12_sit_k00", "pl_atck_move"),
    ROW(pl12_nage_tbl, 3729160, "pl12_nage0", "pl12_nage1", "pl12_nage2"),
    ROW(pl12_jnage_tbl, 4131064, "pl12_jnage0", "pl12_jnage1"),
    ROW(pl12_sp_tbl__421, 3728896, "pl12_sp0", "pl12_sp1", "pl12_sp2", "pl12_sp3", "pl12_sp4",
        "pl12_sp5", "pl12_sp6", "pl12_sp7", "pl12_sp8", "pl12_sp9"),
    ROW(pl12_sp0_tbl, 3728936, "pl12_sp00", "pl12_sp01", "pl_suki_move"),
    ROW(pl12_sp1_tbl, 3728960, "pl12_sp10", "pl12_sp11", "pl12_sp12", "pl_suki_move"),
    ROW(pl12_sp2_tbl, 3728976, "pl12_sp20", "pl12_sp21", "pl12_sp22", "pl12_sp23", "pl_suki_move"),
    ROW(pl12_sp3_tbl, 3729008, "pl12_sp30", "pl12_sp31", "pl12_sp32", "pl_suki_move"),
    ROW(pl12_sp4_tbl, 4131056, "pl12_sp40", "pl_suki_move"),
    ROW(pl12_sp5_tbl, 3729024, "pl12_sp50", "pl12_sp51", "pl12_sp52", "pl12_sp53", "pl_suki_move"),
    ROW(pl12_sp6_tbl, 3729056, "pl12_sp60", "pl12_sp61", "pl12_sp62", "pl12_sp63", "pl12_sp64",
        "pl_suki_move", "pl12_sp66", "pl12_sp67"),
    ROW(pl12_sp7_tbl, 3729088, "pl12_sp70", "pl12_sp71", "pl12_sp72", "pl12_sp73", "pl12_sp74",
        "pl_suki_move"),
    ROW(pl12_sp8_tbl, 3729112, "pl12_sp80", "pl12_sp81", "pl_suki_move"),
    ROW(pl12_sp9_tbl, 3729136, "pl12_sp90", "pl12_sp91", "pl12_sp92", "pl12_sp93", "pl_suki_move"),
};

// Three of the tables, for sp7, sp8 and sp9, end in _jp instead of _tbl, and ROW pastes that
// ending into the registry names, so it cannot be evened out. pl13_sp7_jp is the longest step
// table here: pl13_sp70 to pl13_sp7c fill cells 0 to 12 and pl_suki_move cell 13, giving 14 * 4 =
// 56 bytes. Its neighbour pl13_sp8_jp starts 96 bytes after it, so the distance between two
// addresses is no measure of a table's length.
const census_row character_13[] = {
    ROW(pl13_np_tbl, 4131080, "pl13_nml_p00", "pl_atck_move"),
    ROW(pl13_nk_tbl, 4131088, "pl13_nml_k00", "pl_atck_move"),
    ROW(pl13_sp_tbl__133, 4131096, "pl13_sit_p00", "pl_atck_move"),
    ROW(pl13_sk_tbl, 4131104, "pl13_sit_k00", "pl_atck_move"),
    ROW(pl13_nage_tbl, 3729656, "pl13_nage0", "pl13_nage1", "pl13_nage2"),
    ROW(pl13_win_tbl, 3729184, "pl13_win0", "pl13_win1", "pl13_win2", "pl13_win3"),
    ROW(pl13_appear_tbl, 4131072, "pl13_appear0", "pl13_appear1"),
    ROW(vs00_appear_tbl__67, 3729216, "vs00_appear0_002048B0", "vs00_appear1_002048F0",
        "vs00_appear2_00204950", "vs00_appear3_002049E0", "vs00_appear4_00204AA0"),
    ROW(pl13_sp_tbl__396, 3729248, "pl13_sp0", "pl13_sp1", "pl13_sp2", "pl13_sp3", "pl13_sp4",
        "pl13_sp5", "pl13_sp6", "pl13_sp7", "pl13_sp8", "pl13_sp9", "pl13_spa", "pl13_spb"),
    ROW(pl13_sp0_tbl, 3729296, "pl13_sp00", "pl13_sp01", "pl13_sp02", "pl13_sp03"),
    ROW(pl13_sp1_tbl, 3729312, "pl13_sp10", "pl13_sp11", "pl_suki_move", "pl13_sp13", "pl13_sp14",
        "pl13_sp15", "pl_suki_move"),
    ROW(pl13_sp2_tbl, 3729344, "pl13_sp20", "pl13_sp21", "pl_suki_move", "pl13_sp23", "pl13_sp24",
        "pl_suki_move"),
    ROW(pl13_sp3_tbl, 3729376, "pl13_sp30", "pl13_sp31", "pl13_sp32", "pl13_sp33", "pl_suki_move"),
    ROW(pl13_sp4_tbl, 3729408, "pl13_sp40", "pl13_sp41", "pl13_sp42", "pl13_sp43", "pl13_sp44",
        "pl13_sp45"),
    ROW(pl13_sp5_tbl, 3729440, "pl13_sp50", "pl13_sp51", "pl13_sp52", "pl13_sp53"),
    ROW(pl13_sp6_tbl, 4131112, "pl13_sp60", "pl13_sp61"),
    ROW(pl13_sp7_jp, 3729456, "pl13_sp70", "pl13_sp71", "pl13_sp72", "pl13_sp73", "pl13_sp74",
        "pl13_sp75", "pl13_sp76", "pl13_sp77", "pl13_sp78", "pl13_sp79", "pl13_sp7a", "pl13_sp7b",
        "pl13_sp7c", "pl_suki_move"),
    ROW(pl13_sp8_jp, 3729552, "pl13_sp80", "pl13_sp81", "pl13_sp82", "pl13_sp83", "pl13_sp84"),
    ROW(pl13_sp9_jp, 3729584, "pl13_sp90", "pl13_sp91", "pl13_sp92", "pl13_sp93", "pl13_sp94",
        "pl13_sp95", "pl13_sp96"),
    ROW(pl13_spa_tbl, 3729616, "pl13_spa0", "pl13_spa1", "pl13_spa2", "pl_suki_move"),
    ROW(pl13_spb_tbl, 3729632, "pl13_spb0", "pl13_spb1", "pl13_spb2", "pl13_spb3", "pl_suki_move"),
};

// The three appear tables, plain, 02 and 22, follow each other at 4131128, 4131136 and 4131144,
// two cells each. The number of the table comes before the cell index in its routine names, so
// pl14_appear021 is cell 1 of table 02. Both kick tables have a third cell after pl_atck_move,
// pl14_nml_k02 and pl14_sit_k02, which makes them 12 bytes long, where the two punch tables have
// 8.
const census_row character_14[] = {
    ROW(pl14_win_tbl, 3729680, "pl14_win0", "pl14_win1", "pl14_win2", "pl14_win3"),
    ROW(pl14_np_tbl, 4131152, "pl14_nml_p00", "pl_atck_move"),
    ROW(pl14_nk_tbl, 3729712, "pl14_nml_k00", "pl_atck_move", "pl14_nml_k02"),
    ROW(pl14_sp_tbl__121, 4131160, "pl14_sit_p00", "pl_atck_move"),
    ROW(pl14_sk_tbl, 3729728, "pl14_sit_k00", "pl_atck_move", "pl14_sit_k02"),
    ROW(pl14_nage_tbl, 3729976, "pl14_nage0", "pl14_nage1", "pl14_nage2"),
    ROW(pl14_jnage_tbl, 3730000, "pl14_jnage0", "pl14_jnage1", "pl14_jnage2", "pl14_jnage3"),
    ROW(pl14_appear_tbl, 4131128, "pl14_appear0", "pl14_appear1"),
    ROW(pl14_appear_tbl02, 4131136, "pl14_appear020", "pl14_appear021"),
    ROW(pl14_appear_tbl22, 4131144, "pl14_appear220", "pl14_appear221"),
    ROW(pl14_sp_tbl__395, 3729744, "pl14_sp0", "pl14_sp1", "pl14_sp2", "pl14_sp3", "pl14_sp4",
        "pl14_sp5", "pl14_sp6", "pl14_sp7", "pl14_sp8", "pl14_sp9", "pl14_spa"),
    ROW(pl14_sp0_tbl, 3729792, "pl14_sp00", "pl14_sp01", "pl_suki_move"),
    ROW(pl14_sp1_tbl, 4131168, "pl14_sp10", "pl_suki_move"),
    ROW(pl14_sp2_tbl, 4131176, "pl14_sp20", "pl14_sp21"),
    ROW(pl14_sp3_tbl, 3729808, "pl14_sp30", "pl14_sp31", "pl14_sp32", "pl14_sp33", "pl_suki_move"),
    ROW(pl14_sp4_tbl, 3729840, "pl14_sp40", "pl14_sp41", "pl14_sp42", "pl_suki_move"),
    ROW(pl14_sp5_tbl, 3729856, "pl14_sp50", "pl14_sp51", "pl14_sp52", "pl14_sp53", "pl14_sp54",
        "pl_suki_move"),
    ROW(pl14_sp6_tbl, 3729888, "pl14_sp60", "pl14_sp61", "pl14_sp62", "pl14_sp63"),
    ROW(pl14_sp7_tbl, 3729904, "pl14_sp70", "pl14_sp71", "pl_suki_move"),
    ROW(pl14_sp8_tbl, 3729920, "pl14_sp80", "pl14_sp81", "pl14_sp82", "pl_suki_move", "pl14_sp84",
        "pl_suki_move"),
    ROW(pl14_sp9_tbl, 3729952, "pl14_sp90", "pl14_sp91", "pl14_sp92", "pl14_sp93", "pl14_sp94",
        "pl_suki_move"),
    ROW(pl14_spa_tbl, 4131184, "pl14_spa0", "pl14_spa1"),
};

// pl15_sp_tbl__386 and pl15_sp_tbl__381 are alike except for cell 0, pl15_sp0 against pl15_sp0_em,
// and both repeat pl15_sp2 in cell 9. Three tables are called pl15_sp6_tbl, and only their endings
// tell them apart: __664 holds the sp6 steps, __689 the sp7 steps and __774 the sp8 steps. In the
// last one pl15_sp832 sits between pl15_sp83 and pl15_sp84, so from there the digit no longer
// equals the index: pl15_sp84 is cell 5. pl15_sp0_tbl__445 also borrows pl15_sp02 from the plain
// table, as its cell 4.
const census_row character_15[] = {
    ROW(pl15_win_tbl, 3730016, "pl15_win0", "pl15_win1", "pl15_win2", "pl15_win3"),
    ROW(pl15_np_tbl, 4131200, "pl15_nml_p00", "pl_atck_move"),
    ROW(pl15_nk_tbl, 3730048, "pl15_nml_k00", "pl_atck_move", "pl15_nml_k02"),
    ROW(pl15_sp_tbl__118, 4131208, "pl15_sit_p00", "pl_atck_move"),
    ROW(pl15_sk_tbl, 4131216, "pl15_sit_k00", "pl_atck_move"),
    ROW(pl15_nage_tbl, 3730536, "pl15_nage00", "pl15_nage01", "pl15_nage02"),
    ROW(pl15_nage_tbl2, 3730552, "pl15_nage10", "pl15_nage11", "pl_suki_move"),
    ROW(pl15_appear_tbl, 4131192, "pl15_appear0", "pl15_appear1"),
    ROW(pl15_sp_tbl__386, 3730128, "pl15_sp0", "pl15_sp1", "pl15_sp2", "pl15_sp3", "pl15_sp4",
        "pl15_sp5", "pl15_sp6", "pl15_sp7", "pl15_sp8", "pl15_sp2", "pl15_spa", "pl15_spb",
        "pl15_spc"),
    ROW(pl15_sp_tbl__381, 3730064, "pl15_sp0_em", "pl15_sp1", "pl15_sp2", "pl15_sp3", "pl15_sp4",
        "pl15_sp5", "pl15_sp6", "pl15_sp7", "pl15_sp8", "pl15_sp2", "pl15_spa", "pl15_spb",
        "pl15_spc"),
    ROW(pl15_sp0_tbl__391, 3730184, "pl15_sp00", "pl15_sp01", "pl15_sp02"),
    ROW(pl15_sp0_tbl__445, 3730208, "pl15_sp00_em", "pl15_sp01_em", "pl15_sp02_em", "pl15_sp03_em",
        "pl15_sp02", "pl_suki_move"),
    ROW(pl15_sp1_tbl, 3730240, "pl15_sp10", "pl15_sp11", "pl15_sp12", "pl_suki_move"),
    ROW(pl15_sp2_tbl, 3730256, "pl15_sp20", "pl15_sp21", "pl15_sp22", "pl15_sp23", "pl15_sp24",
        "pl_suki_move"),
    ROW(pl15_sp3_tbl, 4131224, "pl15_sp30", "pl15_sp31"),
    ROW(pl15_sp4_tbl, 3730288, "pl15_sp40", "pl15_sp41", "pl15_sp42", "pl_suki_move"),
    ROW(pl15_sp5_tbl, 4131232, "pl15_sp50", "pl_suki_move"),
    ROW(pl15_sp6_tbl__664, 3730304, "pl15_sp60", "pl15_sp61", "pl15_sp62", "pl_suki_move"),
    ROW(pl15_sp6_tbl__689, 3730352, "pl15_sp70", "pl15_sp71", "pl15_sp72", "pl15_sp73", "pl15_sp74",
        "pl15_sp75", "pl15_sp76", "pl15_sp77", "pl15_sp78", "pl15_sp79", "pl_suki_move"),
    ROW(pl15_sp6_tbl__774, 3730416, "pl15_sp80", "pl15_sp81", "pl15_sp82", "pl15_sp83",
        "pl15_sp832", "pl15_sp84", "pl15_sp85", "pl_suki_move", "pl15_sp8_g"),
    ROW(pl15_spa_tbl, 3730464, "pl15_spa0", "pl15_spa1", "pl15_spa2", "pl15_spa3", "pl_suki_move"),
    ROW(pl15_spb_tbl, 3730496, "pl15_spb0", "pl15_spb1", "pl15_spb2", "pl_suki_move"),
    ROW(pl15_spc_tbl, 3730512, "pl15_spc0", "pl15_spc1", "pl15_spc2", "pl15_spc3", "pl15_spc4",
        "pl15_spc5"),
};

// The intro is spread over two levels: app_move_tbl__87 names five routines, type00 to type04, and
// each type has a table of its own below it. These names have no fighter prefix, and neither do
// nage_bramo and nage_ploven, so they must be found by their full spelling, hex ending included
// where there is one. pl16_sp2_tbl closes with pl_atck_move, where many other step tables close
// with pl_suki_move; the two are different routines and the cell check tells them apart.
const census_row character_16[] = {
    ROW(pl16_win_tbl, 3730576, "pl16_win0", "pl16_win1", "pl16_win2", "pl16_win3"),
    ROW(pl16_appear_tbl, 4131248, "pl16_app_int", "pl16_app_mov"),
    ROW(app_move_tbl__87, 3730608, "type00_app_0020DE30", "type01_app_0020DF70",
        "type02_app_0020E170", "type03_app_0020E1E0", "type04_app_0020E250"),
    ROW(type00_app_tbl__92, 3730632, "ty00_app00_0020DE50", "ty00_app01_0020DE70",
        "ty00_app02_0020DEF0"),
    ROW(type01_app_tbl__121, 3730656, "ty01_app00_0020DF90", "ty01_app01_0020DFB0",
        "ty01_app02_0020E000", "ty01_app03_0020E110"),
    ROW(type02_app_tbl__158, 4131256, "ty02_app00_0020E190", "pl_suki_move"),
    ROW(type03_app_tbl__169, 3730672, "ty03_app00", "ty03_app01", "pl_suki_move"),
    ROW(type04_app_tbl__184, 4131264, "ty04_app00", "pl_suki_move"),
    ROW(pl16_np_tbl, 3730688, "pl16_nml_p00", "pl_atck_move", "pl16_nml_p02", "pl16_nml_p03"),
    ROW(pl16_nk_tbl, 3730704, "pl16_nml_k00", "pl_atck_move", "pl16_nml_k02"),
    ROW(pl16_sp_tbl__197, 4131272, "pl16_sit_p00", "pl_atck_move"),
    ROW(pl16_sk_tbl, 4131280, "pl16_sit_k00", "pl_atck_move"),
    ROW(pl16_nage_tbl, 4131352, "pl16_nage_int", "pl16_nage_mov"),
    ROW(pl16_nage_mov_tbl, 4131360, "nage_bramo", "nage_ploven"),
    ROW(pl16_sp_tbl__491, 3730752, "pl16_sp0", "pl16_sp1", "pl16_sp2", "pl16_sp3", "pl16_sp4",
        "pl16_sp5", "pl16_sp6", "pl16_sp7", "pl16_sp8", "pl16_sp9"),
    ROW(pl16_sp0_tbl, 4131288, "pl16_sp00", "pl16_sp01"),
    ROW(pl16_sp1_tbl, 3730800, "pl16_sp10", "pl16_sp11", "pl_suki_move", "pl16_sp13", "pl16_sp14",
        "pl16_sp15", "pl16_sp16"),
    ROW(pl16_sp2_tbl, 3730832, "pl16_sp20", "pl16_sp21", "pl16_sp22", "pl_atck_move"),
    ROW(pl16_sp3_tbl, 3730896, "pl16_sp30", "pl16_sp31", "pl16_sp32", "pl16_sp33", "pl16_sp34",
        "pl_suki_move"),
    ROW(pl16_sp4_tbl, 3730928, "pl16_sp40", "pl16_sp41", "pl16_sp42", "pl16_sp43", "pl_suki_move"),
    ROW(pl16_sp5_tbl, 4131312, "pl16_sp50", "pl16_sp51"),
    ROW(pl16_sp6_tbl, 4131320, "pl16_sp60", "pl16_sp61"),
    ROW(pl16_sp7_tbl, 3730976, "pl16_sp70", "pl16_sp71", "pl16_sp72", "pl16_sp73", "pl16_sp74",
        "pl16_sp75", "pl_suki_move"),
    ROW(pl16_sp8_tbl, 4131336, "pl16_sp80", "pl16_sp81"),
    ROW(pl16_sp9_tbl, 4131344, "pl16_sp90", "pl_suki_move"),
};

// Two pairs of tables differ in a few cells only. em17_sp_tbl__486 matches pl17_sp_tbl__491 except
// in cell 10, em17_spa instead of pl17_spa, and em17_spa_tbl matches pl17_spa_tbl except in cells
// 4 to 7. When one of a pair changes, compare it with the other before copying cells across.
// pl17_spa9_tbl names three routines, L1 to L3, each with a table of its own. The last cell of
// vs24_appear_tbl is pl17_appear1, the routine that is also cell 1 of pl17_appear_tbl.
const census_row character_17[] = {
    ROW(pl17_win_tbl, 3731008, "pl17_win0", "pl17_win1", "pl17_win2", "pl17_win3", "pl17_win4",
        "pl17_win5", "pl17_win6", "pl17_win7", "pl17_win8", "pl17_win9"),
    ROW(pl17_appear_tbl, 4131368, "pl17_appear0", "pl17_appear1"),
    ROW(vs02_appear_tbl__114, 3731056, "vs02_appear0", "vs02_appear1", "vs02_appear2",
        "pl_suki_move"),
    ROW(vs12_appear_tbl__115, 3731072, "vs12_appear0_00210CA0", "vs12_appear1_00210CC0",
        "vs12_appear2", "vs12_appear3", "vs12_appear4"),
    ROW(vs24_appear_tbl, 3731104, "vs24_appear0", "vs24_appear1", "vs24_appear2", "pl17_appear1"),
    ROW(pl17_np_tbl, 4131376, "pl17_nml_p00", "pl_atck_move"),
    ROW(pl17_nk_tbl, 4131384, "pl17_nml_k00", "pl_atck_move"),
    ROW(pl17_sp_tbl__216, 4131392, "pl17_sit_p00", "pl_atck_move"),
    ROW(pl17_sk_tbl, 4131400, "pl17_sit_k00", "pl_atck_move"),
    ROW(pl17_nage_tbl, 3731608, "pl17_nage0", "pl17_nage1", "pl17_nage2"),
    ROW(pl17_Knage_tbl, 3731624, "pl17_Knage0", "pl17_Knage1", "pl17_Knage2"),
    ROW(pl17_jnage_tbl, 4131456, "pl17_jnage0", "pl17_jnage1"),
    ROW(pl17_sp_tbl__491, 3731168, "pl17_sp0", "pl17_sp1", "pl17_sp2", "pl17_sp3", "pl17_sp4",
        "pl17_sp5", "pl17_sp6", "pl17_sp7", "pl17_sp8", "pl17_sp9", "pl17_spa", "pl17_spb"),
    ROW(em17_sp_tbl__486, 3731120, "pl17_sp0", "pl17_sp1", "pl17_sp2", "pl17_sp3", "pl17_sp4",
        "pl17_sp5", "pl17_sp6", "pl17_sp7", "pl17_sp8", "pl17_sp9", "em17_spa", "pl17_spb"),
    ROW(pl17_sp0_tbl, 3731216, "pl17_sp00", "pl17_sp01", "pl17_sp02", "pl_suki_move"),
    ROW(pl17_sp1_tbl, 3731232, "pl17_sp10", "pl17_sp11", "pl17_sp12", "pl_suki_move"),
    ROW(pl17_sp2_tbl, 3731248, "pl17_sp20", "pl17_sp21", "pl_suki_move", "pl17_sp23", "pl17_sp24"),
    ROW(pl17_sp3_tbl, 4131408, "pl17_sp30", "pl17_sp31"),
    ROW(pl17_sp4_tbl, 4131416, "pl17_sp40", "pl17_sp41"),
    ROW(pl17_sp5_tbl, 3731280, "pl17_sp50", "pl17_sp51", "pl17_sp52", "pl17_sp53", "pl_suki_move"),
    ROW(pl17_sp6_tbl, 3731312, "pl17_sp60", "pl17_sp61", "pl17_sp62", "pl_suki_move"),
    ROW(pl17_sp7_tbl, 4131424, "pl17_sp70", "pl17_sp71"),
    ROW(pl17_sp8_tbl, 3731328, "pl17_sp80", "pl17_sp81", "pl17_sp82", "pl17_sp83", "pl_suki_move"),
    ROW(pl17_sp9_tbl, 3731360, "pl17_sp90", "pl17_sp91", "pl17_sp92", "pl17_sp93", "pl17_sp94",
        "pl17_sp95", "pl17_sp96", "pl17_sp97", "pl17_sp98", "pl17_sp99", "pl_suki_move",
        "pl17_sp9b"),
    ROW(pl17_spa_tbl, 3731504, "pl17_spa0", "pl17_spa1", "pl17_spa2", "pl17_spa3", "pl17_spa4",
        "pl17_spa5", "pl17_spa6", "pl17_spa7", "pl17_spa8", "pl17_spa9", "pl17_spaa",
        "pl_suki_move", "pl17_spac"),
    ROW(em17_spa_tbl, 3731440, "pl17_spa0", "pl17_spa1", "pl17_spa2", "pl17_spa3", "em17_spa4",
        "em17_spa5", "em17_spa6", "em17_spa7", "pl17_spa8", "pl17_spa9", "pl17_spaa",
        "pl_suki_move", "pl17_spac"),
    ROW(pl17_spa9_tbl, 3731560, "pl17_spa_L1", "pl17_spa_L2", "pl17_spa_L3"),
    ROW(pl17_spa_L1_tbl, 4131440, "pl17_spa_L10", "pl17_spa_L11"),
    ROW(pl17_spa_L2_tbl, 3731576, "pl17_spa_L20", "pl17_spa_L21", "pl17_spa_L22"),
    ROW(pl17_spa_L3_tbl, 3731592, "pl17_spa_L30", "pl17_spa_L31", "pl17_spa_L32"),
    ROW(pl17_spb_tbl, 4131448, "pl17_spb0", "pl17_spb1"),
};

// pl18_sp4 fills cells 4, 11, 13, 15, 16 and 17 of pl18_sp_tbl__439, and pl18_emsp_tbl__434 has
// pl18_sp4_em in the same six places; it also swaps cells 8 and 9 for their _em forms. The tables
// pl18_sp8_em_tbl and pl18_sp9_em_tbl put four cells, pl18_sp70 to pl18_sp73_em, ahead of the
// plain table's steps, so each later step moves up by four: pl18_sp95 is cell 5 of pl18_sp9_tbl
// but cell 9 of pl18_sp9_em_tbl.
const census_row character_18[] = {
    ROW(pl18_np_tbl, 4131472, "pl18_nml_p00", "pl_atck_move"),
    ROW(pl18_nk_tbl, 3731696, "pl18_nml_k00", "pl_atck_move", "pl18_nml_k02"),
    ROW(pl18_sp_tbl__125, 4131480, "pl18_sit_p00", "pl_atck_move"),
    ROW(pl18_sk_tbl, 4131488, "pl18_sit_k00", "pl_atck_move"),
    ROW(pl18_Pnage_tbl, 3732296, "pl18_nage0", "pl18_nage1", "pl_suki_move"),
    ROW(pl18_Knage_tbl, 3732320, "pl18_K_nage0", "pl18_K_nage1", "pl18_K_nage2", "pl_suki_move"),
    ROW(pl18_win_tbl, 3731648, "pl18_win0", "pl18_win1", "pl18_win2", "pl18_win3"),
    ROW(pl18_appear_tbl, 4131464, "pl18_appear0", "pl18_appear1"),
    ROW(vs04_appear_tbl__67, 3731680, "vs04_appear0", "vs04_appear1", "vs04_appear2",
        "vs04_appear3"),
    ROW(pl18_sp_tbl__439, 3731792, "pl18_sp0", "pl18_sp1", "pl18_sp2", "pl18_sp3", "pl18_sp4",
        "pl18_sp5", "pl18_sp6", "pl18_sp7", "pl18_sp8", "pl18_sp9", "pl18_spa", "pl18_sp4",
        "pl18_spc", "pl18_sp4", "pl18_spe", "pl18_sp4", "pl18_sp4", "pl18_sp4"),
    ROW(pl18_emsp_tbl__434, 3731712, "pl18_sp0", "pl18_sp1", "pl18_sp2", "pl18_sp3", "pl18_sp4_em",
        "pl18_sp5", "pl18_sp6", "pl18_sp7", "pl18_sp8_em", "pl18_sp9_em", "pl18_spa", "pl18_sp4_em",
        "pl18_spc", "pl18_sp4_em", "pl18_spe", "pl18_sp4_em", "pl18_sp4_em", "pl18_sp4_em"),
    ROW(pl18_sp0_tbl, 3731872, "pl18_sp00", "pl18_sp01", "pl18_sp02", "pl_suki_move"),
    ROW(pl18_sp1_tbl, 3731888, "pl18_sp10", "pl18_sp11", "pl18_sp12", "pl18_sp13", "pl18_sp14",
        "pl_suki_move"),
    ROW(pl18_sp2_tbl, 4131496, "pl18_sp20", "pl_suki_move"),
    ROW(pl18_sp3_tbl, 3731920, "pl18_sp30", "pl18_sp31", "pl18_sp32", "pl_suki_move"),
    ROW(pl18_sp4_tbl, 3731936, "pl18_sp40", "pl18_sp41", "pl18_sp42", "pl18_sp43"),
    ROW(pl18_sp4_em_tbl, 3731952, "pl18_sp40_em", "pl18_sp41", "pl18_sp42", "pl18_sp43"),
    ROW(pl18_sp5_tbl, 3731968, "pl18_sp50", "pl18_sp51", "pl18_sp52", "pl18_sp53", "pl18_sp54",
        "pl18_sp55", "pl_suki_move"),
    ROW(pl18_sp6_tbl, 3732000, "pl18_sp60", "pl18_sp61", "pl_suki_move", "pl18_sp63", "pl18_sp64",
        "pl18_sp65", "pl18_sp66", "pl18_sp67", "pl18_sp68"),
    ROW(pl18_sp7_tbl, 3732048, "pl18_sp70", "pl18_sp71", "pl18_sp72", "pl18_sp73", "pl_suki_move"),
    ROW(pl18_sp8_tbl, 3732080, "pl18_sp80", "pl18_sp81", "pl18_sp82", "pl_suki_move"),
    ROW(pl18_sp8_em_tbl, 3732096, "pl18_sp70", "pl18_sp71", "pl18_sp72", "pl18_sp73_em",
        "pl18_sp80", "pl18_sp81", "pl18_sp82", "pl_suki_move"),
    ROW(pl18_sp9_tbl, 3732128, "pl18_sp90", "pl18_sp91", "pl18_sp92", "pl18_sp93", "pl_suki_move",
        "pl18_sp95", "pl18_sp96"),
    ROW(pl18_sp9_em_tbl, 3732160, "pl18_sp70", "pl18_sp71", "pl18_sp72", "pl18_sp73_em",
        "pl18_sp90", "pl18_sp91", "pl18_sp92", "pl18_sp93", "pl_suki_move", "pl18_sp95",
        "pl18_sp96"),
    ROW(pl18_spa_tbl, 3732208, "pl18_spa0", "pl18_spa1", "pl18_spa2", "pl18_spa3", "pl_suki_move",
        "pl18_spa5", "pl18_spa6", "pl18_spa7", "pl18_spa8", "pl18_spa9", "pl18_spaa"),
    ROW(pl18_spc_tbl, 3732256, "pl18_spc0", "pl18_spc1", "pl18_spc2", "pl18_spc3", "pl18_spc4"),
    ROW(pl18_spc_each_tbl, 3732280, "spc_level0", "spc_level1", "spc_level2"),
    ROW(pl18_spe_tbl, 4131504, "pl18_spe0", "pl_suki_move"),
};

// The table of the sp1 steps is registered as pl19_sp0_tbl__438, so the base name pl19_sp0_tbl
// stands for two tables and the ending decides: __420 holds pl19_sp00 and pl19_sp01, __438 starts
// with pl19_sp10. The vs0a_appear routines here carry hex endings, as character_11 has routines
// called vs0a_appear0 and vs0a_appear1 without one. pl_suki_move may fill two cells in a row, 3
// and 4 in pl19_sp4_tbl, 5 and 6 in pl19_sp7_tbl, and both must be listed or the later steps slip
// by one.
const census_row character_19[] = {
    ROW(pl19_np_tbl, 4131544, "pl19_nml_p00", "pl_atck_move"),
    ROW(pl19_nk_tbl, 4131552, "pl19_nml_k00", "pl_atck_move"),
    ROW(pl19_sp_tbl__156, 4131560, "pl19_sit_p00", "pl_atck_move"),
    ROW(pl19_sk_tbl, 4131568, "pl19_sit_k00", "pl_atck_move"),
    ROW(pl19_nage_tbl, 3732672, "pl19_nage0", "pl19_nage1", "pl19_nage2"),
    ROW(pl19_jnage_tbl, 4131592, "pl19_jnage0", "pl19_jnage1"),
    ROW(pl19_win_tbl, 3732336, "pl19_win0", "pl19_win1", "pl19_win2", "pl19_win3"),
    ROW(pl19_appear_tbl, 4131512, "pl19_appear0", "pl19_appear1"),
    ROW(vs03_appear_tbl, 4131520, "vs03_appear0", "vs03_appear1"),
    ROW(vs0a_appear_tbl__68, 4131528, "vs0a_appear0_00218CE0", "vs0a_appear1_00218D30"),
    ROW(vs1a_appear_tbl, 4131536, "vs1a_appear0", "vs1a_appear1"),
    ROW(pl19_sp_tbl__415, 3732368, "pl19_sp0", "pl19_sp1", "pl19_sp2", "pl19_sp3", "pl19_sp4",
        "pl19_sp5", "pl19_sp6", "pl19_sp7", "pl19_sp8", "pl19_sp9", "pl19_spa", "pl19_spb"),
    ROW(pl19_sp0_tbl__420, 4131576, "pl19_sp00", "pl19_sp01"),
    ROW(pl19_sp0_tbl__438, 3732416, "pl19_sp10", "pl19_sp11", "pl19_sp12", "pl19_sp13",
        "pl_suki_move"),
    ROW(pl19_sp2_tbl, 3732448, "pl19_sp20", "pl19_sp21", "pl19_sp22", "pl_suki_move"),
    ROW(pl19_sp3_tbl, 3732464, "pl19_sp30", "pl19_sp31", "pl19_sp32", "pl_suki_move"),
    ROW(pl19_sp4_tbl, 3732480, "pl19_sp40", "pl19_sp41", "pl19_sp42", "pl_suki_move",
        "pl_suki_move", "pl19_sp45", "pl19_sp46"),
    ROW(pl19_sp5_tbl, 3732512, "pl19_sp50", "pl19_sp51", "pl19_sp52", "pl19_sp53"),
    ROW(pl19_sp6_tbl, 3732528, "pl19_sp60", "pl19_sp61", "pl19_sp62", "pl_suki_move"),
    ROW(pl19_sp7_tbl, 3732544, "pl19_sp70", "pl19_sp71", "pl19_sp72", "pl19_sp73", "pl19_sp74",
        "pl_suki_move", "pl_suki_move", "pl19_sp77", "pl19_sp78", "pl19_sp79", "pl19_sp7a",
        "pl19_sp7b"),
    ROW(pl19_sp8_tbl, 3732592, "pl19_sp80", "pl19_sp81", "pl19_sp82", "pl_suki_move", "pl19_sp84"),
    ROW(pl19_sp9_tbl, 3732624, "pl19_sp90", "pl19_sp91", "pl19_sp92", "pl19_sp93", "pl19_sp94",
        "pl19_sp95", "pl_suki_move", "pl19_sp97"),
    ROW(pl19_spa_tbl, 4131584, "pl19_spa0", "pl_suki_move"),
    ROW(pl19_spb_tbl, 3732656, "pl19_spb0", "pl19_spb1", "pl19_spb2", "pl_suki_move"),
};

// Inserted steps break the tie between digit and index. In pl1a_sp3_tbl pl1a_sp351 is cell 6, so
// pl1a_sp36 is cell 7 and pl1a_sp38 cell 9; in pl1a_spa_tbl pl1a_spa91 is cell 10 and pushes
// pl1a_spaa to cell 11. Count the cells there instead of reading the index off the name. The
// appear tables 0d and 0f list the same two routines but stand at two addresses, 4131616 and
// 4131624, so each has its own row and its own check.
const census_row character_1a[] = {
    ROW(pl1a_win_tbl, 3732688, "pl1a_win0", "pl1a_win1", "pl1a_win2", "pl1a_win3", "pl1a_win4"),
    ROW(pl1a_appear_tbl, 4131600, "pl1a_appear00", "pl1a_appear01"),
    ROW(pl1a_appear_tbl0c, 4131608, "pl1a_appear0c0", "pl1a_appear0c1"),
    ROW(pl1a_appear_tbl0d, 4131616, "pl1a_appear0f0", "pl1a_appear0f1"),
    ROW(pl1a_appear_tbl0f, 4131624, "pl1a_appear0f0", "pl1a_appear0f1"),
    ROW(pl1a_appear_tbl19, 4131632, "pl1a_appear190", "pl1a_appear191"),
    ROW(pl1a_np_tbl, 4131640, "pl1a_nml_p00", "pl_atck_move"),
    ROW(pl1a_nk_tbl, 4131648, "pl1a_nml_k00", "pl_atck_move"),
    ROW(pl1a_sp_tbl__176, 4131656, "pl1a_sit_p00", "pl_atck_move"),
    ROW(pl1a_sk_tbl, 4131664, "pl1a_sit_k00", "pl_atck_move"),
    ROW(pl1a_nage_tbl, 3733224, "pl1a_nage0", "pl1a_nage1", "pl1a_nage2"),
    ROW(pl1a_sp_tbl__457, 3732752, "pl1a_sp0", "pl1a_sp1", "pl1a_sp2", "pl1a_sp3", "pl1a_sp4",
        "pl1a_sp5", "pl1a_sp6", "pl1a_sp7", "pl1a_sp8", "pl1a_sp9", "pl1a_spa", "pl1a_spb",
        "pl1a_spc", "pl1a_spd"),
    ROW(pl1a_sp0_tbl, 3732816, "pl1a_sp00", "pl1a_sp01", "pl1a_sp02", "pl1a_sp03", "pl_suki_move"),
    ROW(pl1a_sp1_tbl, 3732848, "pl1a_sp10", "pl1a_sp11", "pl1a_sp12", "pl_suki_move"),
    ROW(pl1a_sp2_tbl, 4131672, "pl1a_sp20", "pl_suki_move"),
    ROW(pl1a_sp3_tbl, 3732864, "pl1a_sp30", "pl1a_sp31", "pl1a_sp32", "pl1a_sp33", "pl1a_sp34",
        "pl1a_sp35", "pl1a_sp351", "pl1a_sp36", "pl1a_sp37", "pl1a_sp38", "pl_suki_move"),
    ROW(pl1a_sp4_tbl, 3732912, "pl1a_sp40", "pl1a_sp41", "pl1a_sp42"),
    ROW(pl1a_sp5_tbl, 3732928, "pl1a_sp50", "pl1a_sp51", "pl_suki_move", "pl1a_sp53", "pl1a_sp54"),
    ROW(pl1a_sp6_tbl, 3732960, "pl1a_sp60", "pl1a_sp61", "pl_suki_move", "pl1a_sp63",
        "pl_suki_move"),
    ROW(pl1a_sp7_tbl, 3732992, "pl1a_sp70", "pl1a_sp71", "pl1a_sp72", "pl1a_sp73", "pl1a_sp74",
        "pl1a_sp75"),
    ROW(pl1a_sp8_tbl, 3733024, "pl1a_sp80", "pl1a_sp81", "pl_suki_move", "pl1a_sp83", "pl1a_sp84"),
    ROW(pl1a_sp9_tbl, 3733056, "pl1a_sp90", "pl1a_sp91", "pl_suki_move", "pl1a_sp93", "pl1a_sp94"),
    ROW(pl1a_spa_tbl, 3733088, "pl1a_spa0", "pl1a_spa1", "pl1a_spa2", "pl1a_spa3", "pl1a_spa4",
        "pl_suki_move", "pl1a_spa6", "pl1a_spa7", "pl1a_spa8", "pl1a_spa9", "pl1a_spa91",
        "pl1a_spaa", "pl1a_spab"),
    ROW(pl1a_spb_tbl, 3733152, "pl1a_spb0", "pl1a_spb1", "pl_suki_move", "pl1a_spb3", "pl1a_spb4"),
    ROW(pl1a_spc_tbl, 3733184, "pl1a_spc0", "pl1a_spc1", "pl1a_spc2", "pl1a_spc3", "pl1a_spc4",
        "pl1a_spc5"),
    ROW(pl1a_spd_tbl, 3733208, "pl1a_spd0", "pl1a_spd1", "pl1a_spd2"),
};

// pl1b_sp9_tbl ends with pl_suki_move twice, and the second one counts: five cells, 20 bytes. In
// pl1b_nage_tbl the shared routine stands in cell 1 and again in cell 7, while pl1b_jnage_tbl has
// pl1b_jnage1 in cell 1. That last table has eight cells, 32 bytes from 3733664, and so ends at
// 3733696, the address of pl1c_win_tbl: a name too many here would be compared with the next
// fighter's first cell.
const census_row character_1b[] = {
    ROW(pl1b_win_tbl, 3733248, "pl1b_win0", "pl1b_win1", "pl1b_win2", "pl1b_win3"),
    ROW(pl1b_appear_tbl, 4131680, "pl1b_appear0", "pl1b_appear1"),
    ROW(pl1b_np_tbl, 4131688, "pl1b_nml_p00", "pl_atck_move"),
    ROW(pl1b_nk_tbl, 3733280, "pl1b_nml_k00", "pl_atck_move", "pl1b_nml_k02", "pl1b_nml_k03"),
    ROW(pl1b_sp_tbl__127, 4131696, "pl1b_sit_p00", "pl_atck_move"),
    ROW(pl1b_sk_tbl, 4131704, "pl1b_sit_k00", "pl_atck_move"),
    ROW(pl1b_jatck_tbl, 3733296, "pl1b_jatck00", "pl1b_jatck01", "pl1b_jatck02"),
    ROW(pl1b_nage_tbl, 3733632, "pl1b_nage0", "pl_suki_move", "pl1b_nage2", "pl1b_nage3",
        "pl1b_nage4", "pl1b_nage5", "pl1b_nage6", "pl_suki_move"),
    ROW(pl1b_jnage_tbl, 3733664, "pl1b_jnage0", "pl1b_jnage1", "pl1b_jnage2", "pl1b_jnage3",
        "pl1b_jnage4", "pl1b_jnage5", "pl1b_jnage6", "pl_suki_move"),
    ROW(pl1b_sp_tbl__473, 3733312, "pl1b_sp0", "pl1b_sp1", "pl1b_sp2", "pl1b_sp3", "pl1b_sp4",
        "pl1b_sp5", "pl1b_sp6", "pl1b_sp7", "pl1b_sp8", "pl1b_sp9", "pl1b_spa", "pl1b_spb"),
    ROW(pl1b_sp0_tbl, 3733360, "pl1b_sp00", "pl1b_sp01", "pl1b_sp02", "pl_suki_move"),
    ROW(pl1b_sp1_tbl, 3733376, "pl1b_sp10", "pl1b_sp11", "pl1b_sp12", "pl_suki_move"),
    ROW(pl1b_sp2_tbl, 3733392, "pl1b_sp20", "pl1b_sp21", "pl1b_sp22", "pl1b_sp23", "pl1b_sp24",
        "pl_suki_move"),
    ROW(pl1b_sp3_tbl, 3733424, "pl1b_sp30", "pl1b_sp31", "pl1b_sp32", "pl1b_sp33", "pl1b_sp34",
        "pl_suki_move"),
    ROW(pl1b_sp4_tbl, 3733456, "pl1b_sp40", "pl1b_sp41", "pl1b_sp42", "pl1b_sp43", "pl1b_sp44",
        "pl_suki_move"),
    ROW(pl1b_sp5_tbl, 4131712, "pl1b_sp50", "pl_suki_move"),
    ROW(pl1b_sp6_tbl, 3733480, "pl1b_sp60", "pl1b_sp61", "pl1b_sp62"),
    ROW(pl1b_sp7_tbl, 3733504, "pl1b_sp70", "pl1b_sp71", "pl1b_sp72", "pl1b_sp73", "pl1b_sp74",
        "pl1b_sp75", "pl1b_sp76", "pl_suki_move"),
    ROW(pl1b_sp8_tbl, 3733536, "pl1b_sp80", "pl1b_sp81", "pl1b_sp82", "pl_suki_move"),
    ROW(pl1b_sp9_tbl, 3733552, "pl1b_sp90", "pl1b_sp91", "pl1b_sp92", "pl_suki_move",
        "pl_suki_move"),
    ROW(pl1b_spa_tbl, 3733584, "pl1b_spa0", "pl1b_spa1", "pl1b_spa2", "pl1b_spa3", "pl1b_spa4",
        "pl_suki_move"),
    ROW(pl1b_spb_tbl, 3733616, "pl1b_spb0", "pl1b_spb1", "pl1b_spb2", "pl_suki_move"),
};

// Shared and repeated routines also turn up in the intro and kick tables. pl1c_appear_tbl uses
// pl1c_appear1 in cells 1 and 4, which leaves pl1c_appear4 in cell 5, and pl1c_nk_tbl has
// pl_atck_move in cells 1 and 4, with pl1c_nml_k02 and pl1c_nml_k03 between them. The two throw
// tables differ in length as well as in names: seven cells, or 28 bytes, for pl1c_nage_tbl and
// five, or 20 bytes, for pl1c_jnage_tbl.
const census_row character_1c[] = {
    ROW(pl1c_win_tbl, 3733696, "pl1c_win0", "pl1c_win1", "pl1c_win2", "pl1c_win3", "pl1c_win4",
        "pl1c_win5"),
    ROW(pl1c_appear_tbl, 3733744, "pl1c_appear0", "pl1c_appear1", "pl1c_appear2", "pl1c_appear3",
        "pl1c_appear1", "pl1c_appear4"),
    ROW(pl1c_np_tbl, 4131736, "pl1c_nml_p00", "pl_atck_move"),
    ROW(pl1c_nk_tbl, 3733776, "pl1c_nml_k00", "pl_atck_move", "pl1c_nml_k02", "pl1c_nml_k03",
        "pl_atck_move"),
    ROW(pl1c_sp_tbl__140, 4131744, "pl1c_sit_p00", "pl_atck_move"),
    ROW(pl1c_sk_tbl, 4131752, "pl1c_sit_k00", "pl_atck_move"),
    ROW(pl1c_nage_tbl, 3734144, "pl1c_nage0", "pl1c_nage1", "pl_suki_move", "pl1c_nage3",
        "pl1c_nage4", "pl1c_nage5", "pl1c_nage6"),
    ROW(pl1c_jnage_tbl, 3734176, "pl1c_jnage0", "pl1c_jnage1", "pl1c_jnage2", "pl1c_jnage3",
        "pl1c_jnage4"),
    ROW(pl1c_sp_tbl__421, 3733808, "pl1c_sp0", "pl1c_sp1", "pl1c_sp2", "pl1c_sp3", "pl1c_sp4",
        "pl1c_sp5", "pl1c_sp6", "pl1c_sp7", "pl1c_sp8", "pl1c_sp9", "pl1c_spa"),
    ROW(pl1c_sp0_tbl, 3733856, "pl1c_sp00", "pl1c_sp01", "pl1c_sp02", "pl1c_sp03", "pl_suki_move"),
    ROW(pl1c_sp1_tbl, 3733888, "pl1c_sp10", "pl1c_sp11", "pl1c_sp12", "pl_suki_move"),
    ROW(pl1c_sp2_tbl, 3733904, "pl1c_sp20", "pl1c_sp21", "pl1c_sp22", "pl_suki_move"),
    ROW(pl1c_sp3_tbl, 3733920, "pl1c_sp30", "pl1c_sp31", "pl1c_sp32", "pl1c_sp33", "pl1c_sp34",
        "pl_suki_move"),
    ROW(pl1c_sp4_tbl, 3733952, "pl1c_sp40", "pl1c_sp41", "pl1c_sp42", "pl1c_sp43"),
    ROW(pl1c_sp5_tbl, 3733968, "pl1c_sp50", "pl1c_sp51", "pl1c_sp52", "pl_suki_move"),
    ROW(pl1c_sp6_tbl, 4131760, "pl1c_sp60", "pl_suki_move"),
    ROW(pl1c_sp7_tbl, 3733984, "pl1c_sp70", "pl1c_sp71", "pl1c_sp72", "pl1c_sp73", "pl1c_sp74",
        "pl_suki_move"),
    ROW(pl1c_sp8_tbl, 3734016, "pl1c_sp80", "pl1c_sp81", "pl1c_sp82", "pl1c_sp83", "pl1c_sp84",
        "pl1c_sp85", "pl_suki_move"),
    ROW(pl1c_sp9_tbl, 3734080, "pl1c_sp90", "pl1c_sp91", "pl1c_sp92", "pl1c_sp93", "pl1c_sp94",
        "pl1c_sp95", "pl1c_sp96", "pl1c_sp97", "pl1c_sp98", "pl1c_sp99", "pl1c_sp9a"),
    ROW(pl1c_spa_tbl, 3734128, "pl1c_spa0", "pl1c_spa1", "pl1c_spa2", "pl1c_spa3"),
};

// pl1d_sk_tbl goes on after its usual two cells with pl1d_sliding0 to pl1d_sliding3 in cells 2 to
// 5, which makes it 24 bytes long. Two step tables use one of their own routines twice: pl1d_sp52
// is cells 2 and 4 of pl1d_sp5_tbl, and pl1d_sp94 is cells 4 and 6 of pl1d_sp9_tbl. pl1d_sp8_tbl
// closes with pl1d_sp_exit in cell 8, a routine whose name has no index digit, instead of a shared
// one.
const census_row character_1d[] = {
    ROW(pl1d_win_tbl, 3734208, "pl1d_win0", "pl1d_win1", "pl1d_win2", "pl1d_win3", "pl1d_win4"),
    ROW(pl1d_appear_tbl, 4131768, "pl1d_appear0", "pl1d_appear1"),
    ROW(pl1d_np_tbl, 4131776, "pl1d_nml_p00", "pl_atck_move"),
    ROW(pl1d_nk_tbl, 4131784, "pl1d_nml_k00", "pl_atck_move"),
    ROW(pl1d_sp_tbl__114, 4131792, "pl1d_sit_p00", "pl_atck_move"),
    ROW(pl1d_sk_tbl, 3734256, "pl1d_sit_k00", "pl_atck_move", "pl1d_sliding0", "pl1d_sliding1",
        "pl1d_sliding2", "pl1d_sliding3"),
    ROW(pl1d_nage_tbl, 3734712, "pl1d_nage0", "pl1d_nage1", "pl1d_nage2"),
    ROW(pl1d_jnage_tbl, 4131808, "pl1d_jnage0", "pl1d_jnage1"),
    ROW(pl1d_sp_tbl__392, 3734288, "pl1d_sp0", "pl1d_sp1", "pl1d_sp2", "pl1d_sp3", "pl1d_sp4",
        "pl1d_sp5", "pl1d_sp6", "pl1d_sp7", "pl1d_sp8", "pl1d_sp9", "pl1d_spa", "pl1d_spb"),
    ROW(pl1d_sp0_tbl, 3734336, "pl1d_sp00", "pl1d_sp01", "pl1d_sp02"),
    ROW(pl1d_sp1_tbl, 3734352, "pl1d_sp10", "pl1d_sp11", "pl1d_sp12", "pl1d_sp13", "pl1d_sp14"),
    ROW(pl1d_sp2_tbl, 3734384, "pl1d_sp20", "pl1d_sp21", "pl1d_sp22", "pl1d_sp23", "pl_suki_move",
        "pl1d_sp25"),
    ROW(pl1d_sp3_tbl, 3734408, "pl1d_sp30", "pl1d_sp31", "pl_suki_move"),
    ROW(pl1d_sp4_tbl, 3734432, "pl1d_sp40", "pl1d_sp41", "pl1d_sp42", "pl_suki_move"),
    ROW(pl1d_sp5_tbl, 3734448, "pl1d_sp50", "pl1d_sp51", "pl1d_sp52", "pl1d_sp53", "pl1d_sp52",
        "pl_suki_move"),
    ROW(pl1d_sp6_tbl, 3734480, "pl1d_sp60", "pl1d_sp61", "pl1d_sp62", "pl1d_sp63", "pl_suki_move",
        "pl1d_sp65", "pl1d_sp66", "pl_suki_move"),
    ROW(pl1d_sp7_tbl, 3734512, "pl1d_sp70", "pl1d_sp71", "pl1d_sp72", "pl1d_sp73", "pl1d_sp74",
        "pl_suki_move"),
    ROW(pl1d_sp8_tbl, 3734576, "pl1d_sp80", "pl1d_sp81", "pl1d_sp82", "pl1d_sp83", "pl1d_sp84",
        "pl1d_sp85", "pl1d_sp86", "pl1d_sp87", "pl1d_sp_exit"),
    ROW(pl1d_sp9_tbl, 3734656, "pl1d_sp90", "pl1d_sp91", "pl1d_sp92", "pl1d_sp93", "pl1d_sp94",
        "pl1d_sp95", "pl1d_sp94", "pl_suki_move"),
    ROW(pl1d_spa_tbl, 4131800, "pl1d_spa0", "pl_suki_move"),
    ROW(pl1d_spb_tbl, 3734688, "pl1d_spb0", "pl1d_spb1", "pl1d_spb2", "pl1d_spb3", "pl_suki_move",
        "pl1d_spb5"),
};
// Compares one fighter's rows with the registry and with memory. Four things are checked for a
// table: the typed address against the generated constant, the same address found by name at run
// time, the length, and each cell. A cell passes in one of two states, holding its built function
// or empty and waiting under the expected name, so the rows stay valid while routines are still
// being added.
void census(const census_row* rows, uint32_t count) {
  // Comes before any cell is read, because the values expected below are those that stand after
  // the fixups. It runs again for each fighter, so a test does not depend on another having run
  // first; in return, applying the list several times must leave the cells as one pass does.
  port_apply_fixups(port_fixup_list1);
  for (uint32_t t = 0; t < count; t++) {
    const census_row& r = rows[t];
    // Labels the address and size checks with the table's name and address; the cell loop replaces
    // this label with one per cell.
    CASE(r.name, r.address);
    // The length is counted from the typed names, not taken from the registered size, so the two
    // can be held against each other further down.
    uint32_t cells = 0;
    while (r.cells[cells] != nullptr) cells++;
    // Typed number against generated constant: a table that has moved, or a typing slip in the
    // row, shows here.
    EXPECT_EQ(r.registered, r.address);
    // The same address again, this time looked up by the name string while the program runs. It
    // covers the symbol lookup, which the constants pasted in by ROW do not go through.
    EXPECT_EQ(port_data_symbol_address(r.name), r.address);
    // A cell is a 32-bit slot. For pl0f_sp_tbl__502 the nineteen names give 4 * 19 = 76 bytes; a
    // name left out or added moves the result by 4 and fails even if the cells that are compared
    // agree.
    EXPECT_EQ(r.size, 4 * cells);
    // The cells are read through the typed address, not the registered one, so the row itself
    // decides which memory is compared with its names.
    const uint32_t* slots = port_at<const uint32_t>(r.address);
    for (uint32_t i = 0; i < cells; i++) {
      // Row and cell in one number, the row in the hundreds. A row holds fewer than a hundred
      // cells, so the two cannot run together: in character_0f, 2309 is row 23, pl0f_sp_tbl__502,
      // cell 9, which is pl0f_sp01.
      CASE(r.cells[i], t * 100 + i);
      // Zero stands for a routine that is not built yet, and this decides which of the two states
      // the cell must be in. The expected value comes from the typed name, so swapping two
      // different built routines in a table fails in both cells.
      uint32_t built = port_function_slot(r.cells[i]);
      if (built != 0) {
        // A built routine must be in its cell already. A cell still empty here means that the
        // fixups did not reach it, even though the function exists.
        EXPECT_EQ(slots[i], built);
      } else {
        // An unbuilt routine must leave the cell at zero, not at a leftover value or at some other
        // routine's slot.
        EXPECT_EQ(slots[i], 0u);
        // Waiting cells all hold zero, so their value cannot show a wrong order. The name recorded
        // for this cell's own address can, which is why the slot's address is passed and not its
        // content.
        EXPECT_STREQ(port_cell_hole_name(&slots[i]), r.cells[i]);
      }
    }
  }
  // Clears the label, so that a failure after this loop is not reported under the last cell
  // visited.
  CASE(nullptr, 0);
}

// Takes the array itself, because sizeof needs its full type to count the rows; inside census()
// only a pointer is left. Handing it a pointer would compile and give a wrong count.
#define CENSUS(rows) census(rows, sizeof rows / sizeof rows[0])

}  // namespace

// Each CENSUS call applies the fixups and clears the label itself, so the fighters can be listed
// in any order and a single one can be run alone while its rows are being edited.
TEST(move_tables_census_0f_1d, characters_0f_to_13_hold_or_await_what_their_move_lists_name) {
  CENSUS(character_0f);
  CENSUS(character_10);
  CENSUS(character_11);
  CENSUS(character_12);
  CENSUS(character_13);
}

// This group has the fighters with paired em tables, 0x15, 0x17 and 0x18. Both tables of a pair
// are rows of their own, so routines they share are looked up and compared once for each table.
TEST(move_tables_census_0f_1d, characters_14_to_18_hold_or_await_what_their_move_lists_name) {
  CENSUS(character_14);
  CENSUS(character_15);
  CENSUS(character_16);
  CENSUS(character_17);
  CENSUS(character_18);
}

// The fighters are listed by hand. An array added above is checked only once it has a CENSUS line
// in one of these tests, and it needs an entry in the last test's list as well.
TEST(move_tables_census_0f_1d, characters_19_to_1d_hold_or_await_what_their_move_lists_name) {
  CENSUS(character_19);
  CENSUS(character_1a);
  CENSUS(character_1b);
  CENSUS(character_1c);
  CENSUS(character_1d);
}

// The start positions the intros read (two 12-byte records) stand where the game has them.
TEST(move_tables_census_0f_1d, the_start_positions_stand_at_their_place) {
  // Only the generated constants are compared here. No fixups are applied and the table's memory
  // is not read, so this guards its place and length but not the positions stored in it.
  EXPECT_EQ(port_data_addr_pl_init_pos_tbl, 3971264u);
  // The size of both records together: a third record, or a record of another length, would change
  // it.
  EXPECT_EQ(port_data_size_pl_init_pos_tbl, 24u);
}

// With every routine of fighters 0x0f-0x1d built, boot leaves no cell of their tables waiting:
// each holds the slot of the routine its move list names, and the boot's list of unresolved
// data names none of those routines.
TEST(move_tables_census_0f_1d, every_cell_holds_its_routine_and_none_stays_unresolved) {
  // Pairs each array with its row count, so that arrays of different lengths can go through one
  // loop. The count has to be taken in the FIGHTER macro, where the array's type is still known,
  // since the rows member keeps only a pointer.
  const struct {
    const census_row* rows;
    uint32_t count;
  } fighters[] = {
#define FIGHTER(rows) {rows, sizeof rows / sizeof rows[0]}
      FIGHTER(character_0f), FIGHTER(character_10), FIGHTER(character_11), FIGHTER(character_12),
      FIGHTER(character_13), FIGHTER(character_14), FIGHTER(character_15), FIGHTER(character_16),
      FIGHTER(character_17), FIGHTER(character_18), FIGHTER(character_19), FIGHTER(character_1a),
      FIGHTER(character_1b), FIGHTER(character_1c), FIGHTER(character_1d),
#undef FIGHTER
  };
  // One pass serves all the fighters here, as the loops below only read. It is repeated in this
  // test so that the result holds when the test runs alone.
  port_apply_fixups(port_fixup_list1);
  // Table addresses and lengths are not checked again in this loop; it relies on the census tests
  // for them and looks only at what the cells hold.
  for (const auto& f : fighters) {
    for (uint32_t t = 0; t < f.count; t++) {
      // The typed address leads to the cells here too, so a wrong address in a row also upsets
      // this test and not just the census of its fighter.
      const census_row& r = f.rows[t];
      const uint32_t* slots = port_at<const uint32_t>(r.address);
      // Stops at the nullptr that ROW puts after the last name, so no count of the cells is needed
      // first.
      for (uint32_t i = 0; r.cells[i] != nullptr; i++) {
        // The row number starts again at 0 for each fighter, so read it together with the cell's
        // name: 800 with pl0f_sp000 is row 8 of character_0f.
        CASE(r.cells[i], t * 100 + i);
        uint32_t built = port_function_slot(r.cells[i]);
        // This is where the test is stricter than the census, which accepts a routine that is not
        // built as long as its cell waits under the right name. It also keeps the next check
        // honest: without it, a missing routine and an empty cell would both be 0 and would match.
        EXPECT_NE(built, 0u);
        // A built routine is not enough, the cell must also hold its slot. This covers shared
        // routines such as pl_suki_move in each table that lists them.
        EXPECT_EQ(slots[i], built);
        // Walks the whole null-ended list of unresolved names for each cell. The comparison is for
        // the full string, so pl0f_sp0 being listed would not count against pl0f_sp00. An empty
        // list makes no comparison and passes.
        for (const char* const* name = port_data_unresolved; *name; name++) EXPECT_TRUE(strcmp(*name, r.cells[i]) != 0);
      }
    }
  }
  // Clears the label once all fighters are done, as census() does after its rows.
  CASE(nullptr, 0);
}
