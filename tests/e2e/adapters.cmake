# The adapter generator: what it writes for built and not-built callees, and the lists it refuses.
set(A ${CMAKE_CURRENT_BINARY_DIR}/adapter_cases)
file(MAKE_DIRECTORY ${A})
set(gen_adapters ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_adapters.py)
string(REPLACE ";" " " gen_adapters_sh "${gen_adapters}")
file(WRITE ${A}/registry.txt "func Built void(int32_t)\ntable t placed void() Cell ?Later\n")
# (Regular expressions say "." for the semicolon, a list separator here.)
# A "?" callee that the registry has by now is called; one it lacks is a hole under its own name.
file(WRITE ${A}/good.txt "# comment\n?Built__as_f32_i32 void(int32_t)\nCell__as_i64i32_void void()\n?Later__as__f64 void()\n")
vexa_e2e_test(adapters.generated_bodies_and_symbols --clean-env
  --stdout "port_adapter_call_by_class<int32_t>\\(&Built, arg0\\)."
  --stdout "extern \"C\" void Cell__as_i64i32_void\\(int64_t arg0, int32_t arg1\\) \\{\\n[^\\n]*flags\\[1\\], \"Cell__as_i64i32_void\"\\).\\n  port_adapter_call_by_class<void>\\(&Cell, arg0, arg1\\)."
  --stdout "port_asm_hole\\(\"Later\"\\).\\n  return double\\(0\\)."
  --stdout "^func Built__as_f32_i32 int32_t\\(float\\)$" --stdout "^func Later__as__f64 double\\(\\)$"
  -- sh -c "${gen_adapters_sh} ${A}/good.txt ${A}/registry.txt ${A}/out_good && cat ${A}/out_good/adapters.cpp ${A}/out_good/adapter_symbols.txt")
foreach(row
    "no_result|Built__as_i32 void(int32_t)|not CALLEE__as_PARAMS_RESULT"
    "bad_type|Built__as_u8_void void(int32_t)|not CALLEE__as_PARAMS_RESULT"
    "no_marker|Built_i32_void void(int32_t)|not CALLEE__as_PARAMS_RESULT"
    "twice|Built__as_i32_void void(int32_t)\\nBuilt__as_i32_void void(int32_t)|Built__as_i32_void listed twice"
    "unknown_callee|Nowhere__as_i32_void void(int32_t)|unknown callee Nowhere"
    "no_signature|Built__as_i32_void|ADAPTER SIGNATURE"
    "bad_signature|Built__as_i32_void void int32_t|bad callee signature"
    "signature_not_a_type|Built__as_i32_void void[int32_t]|bad callee signature")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(GET parts 1 text)
  list(GET parts 2 message)
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE ${A}/${label}.txt "${text}\n")
  vexa_e2e_test(adapters.refuses_${label} --clean-env --exit 1 --stderr "^gen_adapters: .*${message}"
    -- ${gen_adapters} ${A}/${label}.txt ${A}/registry.txt ${A}/out_${label})
endforeach()

# A shadow at a given address keeps its place: nothing placed lands over it.
file(WRITE ${A}/shadow_place.txt "shadow kept 0x3F1F00 u8 64\nbss after placed u8 16\n")
vexa_e2e_test(data_symbols.nothing_placed_over_a_given_shadow --clean-env
  --stdout "^after bss 0x3f1f40 16 placed$"
  -- sh -c "${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_data_symbols.py ${A}/shadow_place.txt ${A}/out_shadow && cat ${A}/out_shadow/data_symbols.map")
