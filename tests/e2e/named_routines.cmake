# Every routine the game module's objects define with C linkage resolves by name. The build's check
# passes on the module's objects of game/ and port/; on an object of its own it names each unlisted
# function with external C linkage (weak ones too) and passes over listed functions and aliases,
# listed helpers, calls to functions defined elsewhere, and file-local and C++ functions; a helper
# list holding a routine of the table, or a name no object defines, is refused. A clang-built rule
# module importing five such routines links, and they give it what they give the game.
set(check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_module_symbols.py)
vexa_e2e_test(registry.module_functions_all_listed
  -- ${check} ${VEXA_GAME_OBJECT_LIST} ${VEXA_GAME_OBJECT_DIR} ${VEXA_DATA_SYMBOLS_TABLE} ${VEXA_ADAPTER_SYMBOLS}
     ${VEXA_CHAR_DISPATCH_SYMBOLS} --helpers ${VEXA_MODULE_C_HELPERS})

set(F ${CMAKE_CURRENT_BINARY_DIR}/module_symbols_fixture)
file(MAKE_DIRECTORY ${F}/objects/game)
file(WRITE ${F}/unit.cpp [=[// Functions of every linkage in one module object.
extern "C" int listed_routine(int x) { return x + 1; }
extern "C" int unlisted_routine(int x) { return x * 3; }
extern "C" int our_helper(int x) { return x - 1; }
extern "C" __attribute__((weak)) int weak_routine(int x) { return x; }
extern "C" int defined_elsewhere(int x);
static int file_local(int x) { return defined_elsewhere(x); }
namespace {
int in_namespace(int x) { return file_local(x) + 2; }
}  // namespace
int cpp_function(int x) { return in_namespace(x); }
extern "C" {
static int static_in_block(int x) { return x; }
int second_name(int x) { return static_in_block(x) + cpp_function(x); }
}
]=])
set(fixture_object ${F}/objects/game/unit.cpp.o)
add_custom_command(OUTPUT ${fixture_object}
  COMMAND ${VEXA_CLANG} --target=wasm32 -O0 -ffreestanding -nostdlib -fvisibility=hidden -c ${F}/unit.cpp
          -o ${fixture_object}
  DEPENDS ${F}/unit.cpp
  COMMENT "module symbols fixture object"
  VERBATIM)
add_custom_target(module_symbols_fixture ALL DEPENDS ${fixture_object})
file(WRITE ${F}/objects.txt "${fixture_object}\n")
file(WRITE ${F}/registry.txt [=[func listed_routine int32_t(int32_t x)
alias second_name listed_routine
]=])
file(WRITE ${F}/helpers.txt "# ours\nour_helper\n")
vexa_e2e_test(registry.unlisted_c_function_named_by_source --exit 1
  --stderr "^game/unit\\.cpp: unlisted_routine is not in the guest symbol table$"
  --stderr "^game/unit\\.cpp: weak_routine is not in the guest symbol table$"
  --no-stderr ": (listed_routine|our_helper|defined_elsewhere|file_local|in_namespace|cpp_function|static_in_block|second_name) "
  --no-stderr "_Z"
  -- ${check} ${F}/objects.txt ${F}/objects ${F}/registry.txt --helpers ${F}/helpers.txt)
file(WRITE ${F}/bad_helpers.txt "listed_routine\nno_such_helper\n")
vexa_e2e_test(registry.module_helper_list_holding_a_routine_or_nothing --exit 1
  --stderr "bad_helpers\\.txt: listed_routine is a game routine of the guest symbol table, not a helper$"
  --stderr "bad_helpers\\.txt: no_such_helper is defined by no object$"
  -- ${check} ${F}/objects.txt ${F}/objects ${F}/registry.txt --helpers ${F}/bad_helpers.txt)

if(VEXA_RULE_FIXTURES)
  vexa_e2e_test(rule_modules.named_routines_imported --clean-env --stdout "^named imports ok$"
    -- $<TARGET_FILE:vexa-module-tests> rule_module_named_imports ${VEXA_RULE_FIXTURES})
endif()
