# Hits whose damage and guard cost tools/make_damage_cases.py works out itself, written at build
# time and compared by a scenario of the module tests.
if(VEXA_TESTS)
  set(VEXA_DAMAGE_CASES ${CMAKE_BINARY_DIR}/fixtures/damage)
  add_custom_command(OUTPUT ${VEXA_DAMAGE_CASES}/calc.txt ${VEXA_DAMAGE_CASES}/guard.txt
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_damage_cases.py ${VEXA_DAMAGE_CASES}
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_damage_cases.py
    VERBATIM)
  add_custom_target(damage_cases ALL DEPENDS ${VEXA_DAMAGE_CASES}/calc.txt ${VEXA_DAMAGE_CASES}/guard.txt)
endif()
