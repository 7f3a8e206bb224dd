# Every test ends in bounded time, so a hang fails the run with the test's name: each test sets a
# TIMEOUT fitted to what it does. One that sets none gets the backstop below (ctest's own default
# is 10,000,000 s), and the test tests.own_timeouts fails naming it. That test reads ctest's own
# listing, so the cases GoogleTest lists at test time are judged too (their TIMEOUT is the one
# gtest_discover_tests gives them); the lists below tell it which tests the configure step made.
set(VEXA_TEST_TIMEOUT_BACKSTOP 1500)
set(VEXA_TESTS_WITHOUT_TIMEOUT ${CMAKE_BINARY_DIR}/tests_without_timeout.txt)
set(VEXA_TESTS_CONFIGURED ${CMAKE_BINARY_DIR}/tests_configured.txt)

# Run at the end of each folder that adds tests (cmake_language(DEFER CALL ...) at its top): a
# test's properties can be read only from its own folder.
function(vexa_check_test_timeouts)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(t IN LISTS tests)
    set_property(GLOBAL APPEND PROPERTY VEXA_TESTS_CONFIGURED ${t})
    get_test_property(${t} TIMEOUT timeout)
    if(NOT timeout)
      set_tests_properties(${t} PROPERTIES TIMEOUT ${VEXA_TEST_TIMEOUT_BACKSTOP})
      set_property(GLOBAL APPEND PROPERTY VEXA_TESTS_WITHOUT_TIMEOUT ${t})
    endif()
  endforeach()
endfunction()

# Run at the end of the top folder, after every other: writes the lists tests.own_timeouts reads.
function(vexa_write_test_timeouts)
  vexa_check_test_timeouts()
  foreach(list IN ITEMS WITHOUT_TIMEOUT CONFIGURED)
    get_property(tests GLOBAL PROPERTY VEXA_TESTS_${list})
    list(JOIN tests "\n" text)
    file(CONFIGURE OUTPUT ${VEXA_TESTS_${list}} CONTENT "${text}\n")
  endforeach()
endfunction()
