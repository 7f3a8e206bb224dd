# No slot of the game module's function table leads into the run's machinery, and no routine rule
# modules may not call keeps one without a reason: the check passes on the built module, listing
# each runtime entry that keeps a slot with its reason (the stop handlers among them, which refuse
# out of their place), and on a small module names an entry of the machinery, one that reaches it
# by a direct call, a runtime entry and a file routine without a reason and the stale lines of
# both lists.
set(check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_function_table.py)
vexa_e2e_test(function_table.no_machinery_slot
  --stdout "^slot [0-9]+: port_rules_memcpy \\(runtime\\): the rule engine's own callbacks"
  --stdout "^slot [0-9]+: \\(anonymous namespace\\)::host_import_init\\(port_gpu_config const\\*\\) \\(port\\): an operation"
  --stdout "^slot [0-9]+: port_title_entry_hash_check \\(runtime\\): a handler that stops the run"
  --stdout "^kinds: .*game [0-9]+, .*library [0-9]+, .*runtime [0-9]+"
  --no-stdout "machinery|guest_call_ctors|guest_stack_|port_mem_init|flInitialize|mflInit|plmemInit|port_hal_init"
  --no-stdout "port_save_|port_rules_reset|port_rules_load|port_gameplay_|port_fd_|pw_load|pw_free|sceMc|flFileWrite"
  -- ${check} ${CMAKE_BINARY_DIR}/vexa_module_game/vexa.wasm ${CMAKE_SOURCE_DIR}/tools/function_table_kept.txt
     ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS} ${VEXA_CHAR_DISPATCH_SYMBOLS}
     --objects ${VEXA_GAME_OBJECT_LIST} ${VEXA_GAME_OBJECT_DIR} --denied ${VEXA_DENIED_IMPORTS})

set(F ${CMAKE_CURRENT_BINARY_DIR}/function_table_fixture)
file(MAKE_DIRECTORY ${F})
file(WRITE ${F}/registry.txt [=[func game_step void()
func game_loader void()
func port_kept void()
func port_unkept void()
func port_setup void()
func port_renamed void()
func fileWrite void()
machinery port_setup port_renamed
]=])
file(WRITE ${F}/denied.cpp [=[constexpr const char* names[] = {"fileWrite"};
constexpr const char* prefixes[] = {"cardCall"};
constexpr const char* engine_builtins[] = {};
]=])
file(WRITE ${F}/kept.txt [=[reason: the fixture keeps it
port_kept
port_gone
]=])
# port_renamed is declared but never defined: a machinery line that names no function of the module.
file(WRITE ${F}/table.c [=[volatile int sink;
__attribute__((noinline)) void port_setup(void) { sink = 1; }
__attribute__((noinline)) void game_loader(void) { sink = 6; port_setup(); }
void game_step(void) { sink = 2; }
void port_kept(void) { sink = 3; }
void port_unkept(void) { sink = 4; }
void fileWrite(void) { sink = 5; }
void (*const table[])(void) = {game_step, game_loader, port_kept, port_unkept, port_setup, fileWrite};
__attribute__((export_name("run"))) void run(int i) { table[i](); }
]=])
add_custom_command(OUTPUT ${F}/table.wasm
  COMMAND ${VEXA_CLANG} --target=wasm32 -O2 -nostdlib -c ${F}/table.c -o ${F}/table.o
  COMMAND ${VEXA_WASM_LD} --no-entry ${F}/table.o -o ${F}/table.wasm
  DEPENDS ${F}/table.c
  COMMENT "function table fixture"
  VERBATIM)
add_custom_target(function_table_fixture ALL DEPENDS ${F}/table.wasm)
vexa_e2e_test(function_table.machinery_and_unkept_named --exit 1
  --stderr "^slot [0-9]+: port_setup is a routine of the machinery$"
  --stderr "^slot [0-9]+: game_loader reaches the machinery routine port_setup \\(game_loader -> port_setup\\)$"
  --stderr "^slot [0-9]+: port_unkept is a runtime routine the kept list gives no reason for$"
  --stderr "^slot [0-9]+: fileWrite is a denied routine the kept list gives no reason for$"
  --stderr "kept\\.txt: port_gone has no slot$"
  --stderr "^machinery routine port_renamed is no function of the module$"
  --stdout "^slot [0-9]+: port_kept \\(runtime\\): the fixture keeps it$"
  --stdout "^kinds: denied 1, game 2, machinery 1, runtime 2$"
  --no-stderr "game_step|port_kept"
  -- ${check} ${F}/table.wasm ${F}/kept.txt ${F}/registry.txt --denied ${F}/denied.cpp)
file(WRITE ${F}/kept_machinery.txt "reason: kept all the same\nport_setup\n")
vexa_e2e_test(function_table.kept_machinery_refused --exit 1
  --stderr "kept_machinery\\.txt: port_setup is a routine of the machinery, which keeps no slot$"
  -- ${check} ${F}/table.wasm ${F}/kept_machinery.txt ${F}/registry.txt)
