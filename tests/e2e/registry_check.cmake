# The guest symbol table covers the game's routines: the build's check passes on the tree, and on a
# fixture names each routine of a family that the registry lacks, by file and line, while it passes
# over declarations, calls, comments, texts, members and the listed helpers.
set(check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_registered_functions.py)
vexa_e2e_test(registry.tree_routines_all_listed
  -- ${check} ${CMAKE_SOURCE_DIR}/game ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS}
     ${VEXA_CHAR_DISPATCH_SYMBOLS} --helpers ${VEXA_FAMILY_HELPERS})

set(F ${CMAKE_CURRENT_BINARY_DIR}/registry_check_fixture)
file(REMOVE_RECURSE ${F})
file(WRITE ${F}/registry.txt [=[table pl07_sp_tbl placed int32_t(PLW*) pl07_sp00 ?pl07_sp02
func pl07_sp3_e int32_t(PLW*)
alias pl07_sp3_e_again pl07_sp3_e
]=])
file(WRITE ${F}/helpers.txt [=[# ours
pl07_lever
]=])
file(WRITE ${F}/game/chars/pl07.cpp [=[// A unit with listed and unlisted routines.
namespace {

int32_t pl07_sp01(PLW* p) { return 0; }

int32_t pl07_lever(PLW* p) { return 1; }

}  // namespace

int32_t pl07_sp00(PLW* p) { return pl07_sp01(p); }
int32_t pl07_sp02(PLW* p);
int32_t pl07_sp3_e(PLW* p) {
  return 0;
}
int32_t pl07_sp3_e_again(PLW*) { return 0; }
static void
pls07_set(PLW* p,
          int32_t kind) noexcept {
}
// void pl07_in_comment(PLW* p) {}
const char* text = "void pl07_in_text(PLW* p) {}";
struct Pl07 {
  void pl07_member() {}
};
void efct_flash(WORK* w) {
  pl07_sp02(nullptr);
}
int32_t pl07_sp02(PLW* p) { return 0; }
int32_t helper_0029E480(PLW* p) { return 0; }
]=])
vexa_e2e_test(registry.unlisted_routine_named_by_file_and_line --exit 1
  --stderr "^game/chars/pl07\\.cpp:4: pl07_sp01 is not in the guest symbol table$"
  --stderr "^game/chars/pl07\\.cpp:16: pls07_set is not in the guest symbol table$"
  --stderr "^game/chars/pl07\\.cpp:25: efct_flash is not in the guest symbol table$"
  --stderr "^game/chars/pl07\\.cpp:28: pl07_sp02 is not in the guest symbol table$"
  --stderr "^game/chars/pl07\\.cpp:29: helper_0029E480 is not in the guest symbol table$"
  --no-stderr "pl07_sp00 |pl07_sp3_e|pl07_lever|in_comment|in_text|pl07_member|:11:"
  -- ${check} ${F}/game ${F}/registry.txt --helpers ${F}/helpers.txt)
file(WRITE ${F}/listed_helper.txt "pl07_sp00\n")
vexa_e2e_test(registry.helper_list_holding_a_routine --exit 1
  --stderr "listed_helper\\.txt: pl07_sp00 is a game routine of the guest symbol table, not a helper$"
  -- ${check} ${F}/game ${F}/registry.txt --helpers ${F}/listed_helper.txt)
