# The module's math library: musl's libm, as Debian's wasi-libc ships it inside its libc.a. Only
# the math members (listed in libm_members.txt, with everything they call) are copied into an
# archive of their own, so that nothing else of that C library can slip into the module.
find_program(VEXA_LLVM_AR NAMES llvm-ar-14 llvm-ar REQUIRED)
set(VEXA_WASI_LIBC /usr/lib/wasm32-wasi/libc.a CACHE FILEPATH "wasi-libc's libc.a, source of the math members")

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/libm_members.txt vexa_libm_members)
set(vexa_libm_dir ${CMAKE_BINARY_DIR}/wasi-libm)
set(VEXA_WASM_LIBM ${CMAKE_BINARY_DIR}/libvexa_m.a)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/libm_members.txt ${VEXA_WASI_LIBC})
file(REMOVE_RECURSE ${vexa_libm_dir})
file(MAKE_DIRECTORY ${vexa_libm_dir})
file(REMOVE ${VEXA_WASM_LIBM})
execute_process(COMMAND ${VEXA_LLVM_AR} x ${VEXA_WASI_LIBC} ${vexa_libm_members}
  WORKING_DIRECTORY ${vexa_libm_dir} RESULT_VARIABLE vexa_libm_rc ERROR_VARIABLE vexa_libm_err)
if(vexa_libm_rc)
  message(FATAL_ERROR "cannot take the math members out of ${VEXA_WASI_LIBC}: ${vexa_libm_err}")
endif()
execute_process(COMMAND ${VEXA_LLVM_AR} rcs ${VEXA_WASM_LIBM} ${vexa_libm_members}
  WORKING_DIRECTORY ${vexa_libm_dir} RESULT_VARIABLE vexa_libm_rc ERROR_VARIABLE vexa_libm_err)
if(vexa_libm_rc)
  message(FATAL_ERROR "cannot build ${VEXA_WASM_LIBM}: ${vexa_libm_err}")
endif()
