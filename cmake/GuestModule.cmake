# The game module chain: C/C++ module sources -> wasm32 objects (clang) -> one module (wasm-ld)
# -> C (wasm2c) -> split into parts compiled in parallel -> a static library for the host to link.
#
# vexa_guest_module(<target> SOURCES <files...> [FLAGS <extra clang flags...>] [INITIAL_PAGES <n>])
# creates the static library <target> holding the translated module and its binding.

find_program(VEXA_CLANG NAMES clang-14 clang REQUIRED)
find_program(VEXA_WASM_LD NAMES wasm-ld-14 wasm-ld REQUIRED)
find_program(VEXA_WASM2C NAMES wasm2c REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# A version manager's shim (pyenv's) starts a shell and the manager before the interpreter, in each
# of the build's thousands of Python steps; the build runs the interpreter the shim chose directly.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import sys; print(sys.executable)"
  OUTPUT_VARIABLE vexa_python OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE vexa_python_result ERROR_QUIET)
if(vexa_python_result EQUAL 0 AND IS_ABSOLUTE "${vexa_python}" AND EXISTS "${vexa_python}")
  set(Python3_EXECUTABLE ${vexa_python})
endif()
include(${CMAKE_SOURCE_DIR}/port/libc/libm.cmake)  # sets VEXA_WASM_LIBM

# A function keeps its part as the module grows (its name picks it), so an edit recompiles the
# few parts whose functions changed; 64 parts keep each one a few seconds to compile.
set(VEXA_MODULE_PARTS 64 CACHE STRING "Number of C files the translated module is split into")

# Fixed memory layout of the module: the game data region ends where the port's data begins.
set(VEXA_GLOBAL_BASE 5681920)
set(VEXA_STACK_SIZE 1048576)
math(EXPR VEXA_INITIAL_MEMORY "470 * 65536")
math(EXPR VEXA_MAX_MEMORY "32768 * 65536")

set(VEXA_GUEST_CFLAGS
  --target=wasm32 -O2 -g0
  -ffreestanding -nostdlib -nostdinc++ -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fwrapv -fno-strict-aliasing -ffp-contract=off -mnontrapping-fptoint -mbulk-memory -msign-ext
  -fvisibility=hidden -Wall -Wno-unused-function
  -isystem ${CMAKE_SOURCE_DIR}/port/libc/include
  -I${CMAKE_SOURCE_DIR} -I${CMAKE_BINARY_DIR}/generated)

# Translated code: wabt's runtime with guard pages and a call-depth limit of 10,000.
set(VEXA_TRANSLATED_DEFINES WASM_RT_USE_STACK_DEPTH_COUNT=1 WASM_RT_MAX_CALL_STACK_DEPTH=10000)
# Compiled for speed: x86-64-v2 (SSE4.2, every x86-64 machine of the last ten years) makes floorf
# and friends one instruction. Contraction stays off: a fused multiply-add rounds once where the
# module's float code rounds twice, and the results must stay the console's. Line tables only
# (-g1, after the build type's -g): a backtrace still names the translated function and line, and
# the full debug information of the generated C nearly doubled its compile time.
set(VEXA_TRANSLATED_CFLAGS -O2 -march=x86-64-v2 -ffp-contract=off -g1)
# The rule interpreter's dispatch (its loop head, the opcode's load and the jump through the
# table) is reached from every instruction's handler and falls wherever the code before it ends:
# across two 64-byte lines of code it runs the interpreter at half its speed (tools/bench.sh
# rules-interp-dispatch). -O2 aligns no label a fall-through reaches, so the translated part that
# holds the interpreter (its name picks it, tools/split_module_c.py) starts each label a line.
execute_process(COMMAND ${Python3_EXECUTABLE} -c
  "import sys; sys.path.insert(0, sys.argv[1]); from split_module_c import part_of; print(part_of('w2c_f_pw_interp', int(sys.argv[2])))"
  ${CMAKE_SOURCE_DIR}/tools ${VEXA_MODULE_PARTS}
  OUTPUT_VARIABLE VEXA_INTERPRETER_PART OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# Module objects are shared by every module of a directory that compiles a source with the same
# flags (the game, the roster soak's product build and the benchmark modules). tools/module_cc.py
# replaces an object only when its bytes change, so touching a source relinks nothing, and makes
# it depend on the registry lines it uses rather than the whole registry header.
function(vexa_guest_objects out_var)
  cmake_parse_arguments(GO "" "" "SOURCES;FLAGS" ${ARGN})
  string(MD5 key "${CMAKE_CURRENT_SOURCE_DIR};${GO_FLAGS}")
  string(SUBSTRING ${key} 0 10 key)
  set(objdir ${CMAKE_BINARY_DIR}/module_objects/${key})
  # The registry header, precompiled once for these flags: C++ sources that include it are
  # compiled after it (tools/module_cc.py). They wait for its first build (the .ready file) but
  # depend on the registry lines they use, not on every rebuild of it.
  set(pch ${objdir}/data_symbols.pch)
  get_property(pch_made GLOBAL PROPERTY VEXA_GUEST_OBJECT_${pch} SET)
  if(NOT pch_made)
    set_property(GLOBAL PROPERTY VEXA_GUEST_OBJECT_${pch} 1)
    add_custom_command(OUTPUT ${pch} ${pch}.ready
      COMMAND ${CMAKE_COMMAND} -E make_directory ${objdir}
      COMMAND ${Python3_EXECUTABLE} -S ${CMAKE_SOURCE_DIR}/tools/module_cc.py --header ${CMAKE_BINARY_DIR}/generated ${pch} --
              ${VEXA_CLANG} ${VEXA_GUEST_CFLAGS} ${GO_FLAGS} -std=c++20 -MD -MF ${pch}.d -MT ${pch}
      DEPENDS ${VEXA_REGISTRY_READY} ${CMAKE_BINARY_DIR}/generated/data_symbols.h ${CMAKE_SOURCE_DIR}/tools/module_cc.py
      DEPFILE ${pch}.d
      COMMENT "module registry header"
      VERBATIM COMMAND_EXPAND_LISTS)
  endif()
  set(objects)
  foreach(src IN LISTS GO_SOURCES)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    # Generated sources of a build folder outside the source tree would climb out of objdir.
    if(rel MATCHES "^\\.\\./")
      file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR} ${src})
      set(rel build-tree/${rel})
    endif()
    set(obj ${objdir}/${rel}.o)
    list(APPEND objects ${obj})
    get_property(made GLOBAL PROPERTY VEXA_GUEST_OBJECT_${obj} SET)
    if(made)
      continue()
    endif()
    set_property(GLOBAL PROPERTY VEXA_GUEST_OBJECT_${obj} 1)
    get_filename_component(objparent ${obj} DIRECTORY)
    set(use_pch)
    if(src MATCHES "\\.cpp$")
      set(lang -std=c++20)
      set(use_pch --pch ${pch})
    elseif(src MATCHES "\\.c$")
      set(lang -std=c11)
    else()
      set(lang)
    endif()
    # The build writes the digests header; the few sources that read it wait for it.
    set(extra)
    if(rel MATCHES "^port/")
      file(STRINGS ${src} digests_include REGEX "include \"disc_digests\\.h\"")
      if(digests_include)
        set(extra ${VEXA_DISC_DIGESTS_HEADER})
      endif()
    endif()
    add_custom_command(OUTPUT ${obj}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${objparent}
      COMMAND ${Python3_EXECUTABLE} -S ${CMAKE_SOURCE_DIR}/tools/module_cc.py ${CMAKE_BINARY_DIR}/generated ${obj} ${use_pch} --
              ${VEXA_CLANG} ${VEXA_GUEST_CFLAGS} ${GO_FLAGS} ${lang} -MD -MF ${obj}.d -MT ${obj} -c ${src}
      DEPENDS ${src} ${VEXA_REGISTRY_READY} ${pch}.ready ${CMAKE_SOURCE_DIR}/tools/module_cc.py
              ${CMAKE_SOURCE_DIR}/tools/registry_stamps.py ${extra}
      DEPFILE ${obj}.d
      COMMENT "module ${rel}"
      VERBATIM COMMAND_EXPAND_LISTS)
  endforeach()
  set(${out_var} ${objects} PARENT_SCOPE)
endfunction()

function(vexa_guest_module target)
  cmake_parse_arguments(GM "" "INITIAL_PAGES" "SOURCES;FLAGS" ${ARGN})
  vexa_guest_objects(objects SOURCES ${GM_SOURCES} FLAGS ${GM_FLAGS})
  set(initial_memory ${VEXA_INITIAL_MEMORY})
  if(GM_INITIAL_PAGES)
    math(EXPR initial_memory "${GM_INITIAL_PAGES} * 65536")
  endif()

  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(wasm ${outdir}/vexa.wasm)
  add_custom_command(OUTPUT ${wasm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${outdir}
    COMMAND ${VEXA_WASM_LD} --no-entry -z stack-size=${VEXA_STACK_SIZE}
            --global-base=${VEXA_GLOBAL_BASE} --initial-memory=${initial_memory}
            --max-memory=${VEXA_MAX_MEMORY}
            ${objects} ${VEXA_WASM_LIBM} -o ${wasm}
    DEPENDS ${objects}
    COMMENT "link ${target}"
    VERBATIM)

  # wasm2c writes its output whole every time; the splitter copies out only what changed, so the
  # parts the compiler sees keep their times unless their text moved. Debug names cost wasm2c most
  # of its time at this size: the splitter puts the names back from the module's name section.
  set(translated ${outdir}/translated)
  add_custom_command(OUTPUT ${translated}/vexa_module.c ${translated}/vexa_module.h
    COMMAND ${CMAKE_COMMAND} -E make_directory ${translated}
    COMMAND ${VEXA_WASM2C} ${wasm} --no-debug-names -n vexa -o ${translated}/vexa_module.c
    DEPENDS ${wasm}
    COMMENT "translate ${target}"
    VERBATIM)
  set(parts)
  math(EXPR last "${VEXA_MODULE_PARTS} - 1")
  foreach(i RANGE ${last})
    list(APPEND parts ${outdir}/vexa_part${i}.c)
  endforeach()
  add_custom_command(OUTPUT ${parts} ${outdir}/vexa_main.c ${outdir}/vexa_shared.h ${outdir}/vexa_module.h
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/split_module_c.py
            ${translated}/vexa_module.c ${outdir} ${VEXA_MODULE_PARTS} --names ${wasm}
    DEPENDS ${translated}/vexa_module.c ${translated}/vexa_module.h ${wasm} ${CMAKE_SOURCE_DIR}/tools/split_module_c.py
    COMMENT "split ${target}"
    VERBATIM)

  add_library(${target} STATIC ${parts} ${outdir}/vexa_main.c ${CMAKE_SOURCE_DIR}/host/guest_binding.c)
  target_include_directories(${target} PRIVATE ${outdir} ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${VEXA_TRANSLATED_DEFINES})
  # The translated code is machine-written; its warnings say nothing about our sources.
  target_compile_options(${target} PRIVATE ${VEXA_TRANSLATED_CFLAGS} -w -fno-strict-aliasing)
  set_source_files_properties(${outdir}/vexa_part${VEXA_INTERPRETER_PART}.c PROPERTIES COMPILE_OPTIONS -falign-labels=64)
endfunction()
