# The port layer lies below the game: nothing under port/ includes a game/ header.
set(check ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/check_port_below_game.py)
vexa_e2e_test(layout.port_includes_no_game_header -- ${check} ${CMAKE_SOURCE_DIR})

# The check names each offending include by file and line, in either spelling, and passes over
# the lines that only look like one.
set(F ${CMAKE_CURRENT_BINARY_DIR}/layout_fixture)
file(REMOVE_RECURSE ${F})
file(WRITE ${F}/port/hal/bad.cpp [=[// A port file that reaches into the game, beside lines that do not.
#include "port/records/work.h"
#include "game/flow/work.h"
  #  include <game/graphics/fl_math.h>
// #include "game/flow/sys.h"
const char* text = "#include \"game/flow/sys.h\"";
]=])
file(WRITE ${F}/port/records/fine.h [=[#pragma once
#include "port/runtime/module_address.h"
]=])
vexa_e2e_test(layout.game_include_named_by_file_and_line --exit 1
  --stderr "^port/hal/bad\\.cpp:3: #include \"game/flow/work\\.h\"$"
  --stderr "^port/hal/bad\\.cpp:4:   #  include <game/graphics/fl_math\\.h>$"
  --no-stderr "bad\\.cpp:[1256]:" --no-stderr "fine\\.h"
  -- ${check} ${F})
vexa_e2e_test(layout.check_without_a_port_folder --exit 2 --stderr "has no port folder$"
  -- ${check} ${F}/port)
