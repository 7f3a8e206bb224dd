# The game data block on the synthetic disc: loading from the image and from the folder, the
# digest check, the fix-ups, and every refusal, as vexa-game and the test module run them.
set(G $<TARGET_FILE:vexa-game>)
set(T $<TARGET_FILE:vexa-module-tests>)
set(R ${VEXA_SYNTH_DISC_ROOT})

# Text as a regular expression that matches exactly it.
function(vexa_regex_quote out text)
  string(REGEX REPLACE "([][.*+?^$()|\\{}])" "\\\\\\1" quoted "${text}")
  set(${out} "${quoted}" PARENT_SCOPE)
endfunction()

# Variants of the disc for the refusals, made without the writers that need the symbol map.
function(vexa_data_disc name)
  vexa_synth_disc(${name} NO_SYMBOLS ${ARGN})
endfunction()

# After loading, the first scene cell holds MainInit's slot, not what the disc held there.
set(slot_fixed "^main_loop_jmp__50\\[0\\] loaded ([1-9][0-9]*) MainInit \\1 disc (?!\\1$)[0-9]+$")
vexa_e2e_test(data.image_block_loads_and_is_fixed_up --clean-env --env PORT_DISC_IMAGE=${R}/synth.iso
  --stdout "${slot_fixed}" -- ${T} guest_image_init)
vexa_e2e_test(data.folder_block_loads_and_is_fixed_up --clean-env --env PORT_DISC_DIR=${R}/synth/PS2
  --stdout "${slot_fixed}" -- ${T} guest_image_init)
vexa_e2e_test(data.given_executable_block_loads --clean-env --env PORT_DISC_DIR=${R}/nowhere/PS2
  --env PORT_ELF=${R}/synth/QXPT_904.17 --stdout "${slot_fixed}" -- ${T} guest_image_init)
vexa_e2e_test(data.game_boots_past_the_block --clean-env --env PORT_DISC_IMAGE=${R}/synth.iso
  --env PORT_BOOT_FRAMES=0 --exit 1
  --stdout "^\\[boot\\] stopped at frame 0 \\(frame limit\\)" --no-stderr "QXPT_904\\.17" -- ${G})

# One changed byte anywhere in the block: the digest of the changed block is shown.
set(not_retail_tail ": its QXPT_904\\.17 is not the retail QXPT-90417 executable \\(data block SHA-256 ")
set(not_retail_end "\\)\\. Patched or other-region discs are not supported$")
foreach(offset 0 240017 481151)
  vexa_data_disc(data_flip_${offset} PATCH_DATA ${offset})
  vexa_regex_quote(image "${R}/data_flip_${offset}.iso")
  vexa_e2e_test(data.changed_byte_${offset}_is_not_retail --clean-env --exit 2
    --digest FLIP=${R}/data_flip_${offset}.digests:data_block
    --env PORT_DISC_IMAGE=${R}/data_flip_${offset}.iso
    --stderr "^\\[boot\\] ${image}${not_retail_tail}@FLIP@${not_retail_end}"
    --no-stderr "data unresolved" -- ${G})
endforeach()
# The name shown: the disc folder when PORT_ELF is empty, PORT_ELF when it is given.
set(flip --digest FLIP=${R}/data_flip_0.digests:data_block)
vexa_regex_quote(folder "${R}/data_flip_0/PS2")
vexa_e2e_test(data.empty_elf_names_the_disc_folder --clean-env --exit 2 --env PORT_ELF= ${flip}
  --env PORT_DISC_DIR=${R}/data_flip_0/PS2
  --stderr "^\\[boot\\] ${folder}${not_retail_tail}@FLIP@${not_retail_end}" -- ${G})
vexa_regex_quote(elf "${R}/data_flip_0/QXPT_904.17")
vexa_e2e_test(data.given_elf_is_named --clean-env --exit 2 --env PORT_ELF=${R}/data_flip_0/QXPT_904.17 ${flip}
  --env PORT_DISC_IMAGE=${R}/synth.iso
  --stderr "^\\[boot\\] ${elf}${not_retail_tail}@FLIP@${not_retail_end}" -- ${G})

# An executable that does not hold the whole block is unreadable, not foreign.
set(cannot_read ": cannot read its QXPT_904\\.17: only Vexa Clash \\(QXPT-90417, NTSC-U\\) is supported$")
vexa_data_disc(data_segment_late SEGMENT 3655556:481152)
vexa_data_disc(data_segment_short SEGMENT 3655552:481148)
vexa_data_disc(data_elf_cut ELF_SIZE 100000)
vexa_data_disc(data_no_elf OMIT QXPT_904.17)
foreach(row
    "segment_starts_late|PORT_DISC_IMAGE=${R}/data_segment_late.iso|${R}/data_segment_late.iso"
    "segment_ends_early|PORT_DISC_DIR=${R}/data_segment_short/PS2|${R}/data_segment_short/PS2"
    "truncated_in_image|PORT_DISC_IMAGE=${R}/data_elf_cut.iso|${R}/data_elf_cut.iso"
    "truncated_in_folder|PORT_DISC_DIR=${R}/data_elf_cut/PS2|${R}/data_elf_cut/PS2"
    "missing_in_folder|PORT_DISC_DIR=${R}/data_no_elf/PS2|${R}/data_no_elf/PS2"
    "missing_in_image|PORT_DISC_IMAGE=${R}/data_no_elf.iso|${R}/data_no_elf.iso"
    "not_elf|PORT_ELF=${R}/synth/SYSTEM.CNF|${R}/synth/SYSTEM.CNF"
    "no_disc_at_all|PORT_DISC_DIR=|disc/PS2")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(GET parts 1 env)
  list(GET parts 2 name)
  vexa_regex_quote(name "${name}")
  vexa_e2e_test(data.cannot_read_${label} --clean-env --exit 2 --env ${env} --cwd ${R}
    --stderr "^\\[boot\\] ${name}${cannot_read}" -- ${G})
endforeach()

# The module's own disc check accepts the disc whose digests the build was given, from the image
# and from the folder, and names the image the retail one.
vexa_e2e_test(data.module_disc_check_image --clean-env
  --stdout "^check 0 retail QXPT-90417 executable$" --stdout "^identify 1 QXPT-90417 retail image \\(Redump\\)$"
  -- ${T} disc_check ${R}/synth.iso)
vexa_e2e_test(data.module_disc_check_folder --clean-env
  --stdout "^check 0 retail QXPT-90417 executable$"
  --stdout "^identify 0 QXPT-90417 disc folder \\(retail executable\\)$" -- ${T} disc_check ${R}/synth)

# The module's file digest agrees with sha256sum, whole and in ranges.
vexa_e2e_test(data.sha256_file_whole_agrees --clean-env --sha256 WHOLE=${R}/synth.iso --stdout "^sha256_file 0 @WHOLE@$"
  -- ${T} sha256_file ${R}/synth.iso 0 -1)
vexa_e2e_test(data.sha256_file_range_agrees --clean-env --sha256 INNER=${R}/synth.iso:1000:800000
  --stdout "^sha256_file 0 @INNER@$" -- ${T} sha256_file ${R}/synth.iso 1000 800000)
vexa_e2e_test(data.sha256_file_past_end_fails --clean-env --size PAST_END=${R}/synth.iso:-999 --stdout "^sha256_file -1 -$"
  -- ${T} sha256_file ${R}/synth.iso 1000 @PAST_END@)

# The adapter log is opened right after the data block; a path that cannot be written ends the
# run with the C library's error line.
vexa_regex_quote(log "${R}/nowhere/adapters.txt")
vexa_e2e_test(data.adapter_log_unwritable --clean-env --exit 2 --env PORT_DISC_IMAGE=${R}/synth.iso
  --env PORT_BOOT_ADAPTERS=${R}/nowhere/adapters.txt --stderr "^${log}: No such file or directory$" -- ${G})
vexa_e2e_test(data.adapter_log_opened --clean-env --env PORT_DISC_IMAGE=${R}/synth.iso --env PORT_BOOT_FRAMES=0 --exit 1
  --env PORT_BOOT_ADAPTERS=${CMAKE_CURRENT_BINARY_DIR}/disc_data_adapters.txt --no-stderr "adapters" -- ${G})

# The data-symbol generator: placement around given addresses, the retail layout, and refusals
# of tables that would put two symbols in one place.
set(S ${CMAKE_CURRENT_BINARY_DIR}/data_symbols_cases)
file(MAKE_DIRECTORY ${S})
file(WRITE ${S}/placed.txt
  "data fixed 0x37C790 u32 4\ntable tab placed void() f0 ?f1 0\ndata after placed u8 40\nbss store placed s16 3\n")
file(WRITE ${S}/layout.txt "# retail addresses\nafter 0x3A0000\n")
set(gen ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/gen_data_symbols.py)
string(REPLACE ";" " " gen_sh "${gen}")
# tab (12 bytes) fits below fixed; after (40 bytes) does not and goes past it.
vexa_e2e_test(data_symbols.placed_around_given_addresses --clean-env
  --stdout "^tab table 0x37c780 12 placed$" --stdout "^fixed data 0x37c790 16 retail$"
  --stdout "^after data 0x37c7a0 40 placed$" --stdout "^store bss 0x3f1f00 6 placed$"
  -- sh -c "${gen_sh} ${S}/placed.txt ${S}/out_placed && cat ${S}/out_placed/data_symbols.map")
vexa_e2e_test(data_symbols.layout_gives_retail_addresses --clean-env
  --stdout "^after data 0x3a0000 40 retail$" --stdout "^tab table 0x37c780 12 placed$"
  -- sh -c "${gen_sh} ${S}/placed.txt ${S}/out_layout ${S}/layout.txt && cat ${S}/out_layout/data_symbols.map")
# A symbol named like an ordinary identifier keeps its name in the guest table and the map and
# gets a C++ name of its own in module code.
file(WRITE ${S}/cname.txt "data power:bit_power placed u8 8\n")
vexa_e2e_test(data_symbols.own_cxx_name --clean-env
  --stdout "^#define bit_power " --stdout "^constexpr uint32_t port_data_addr_bit_power = "
  --stdout "0x37c780, port_guest_symbol_data, 0\\},  // power$" --stdout "^power data 0x37c780 8 placed$"
  -- sh -c "${gen_sh} ${S}/cname.txt ${S}/out_cname && cat ${S}/out_cname/data_symbols.h ${S}/out_cname/data_symbols.cpp ${S}/out_cname/data_symbols.map")
# A second guest-symbol name: the data symbol's address or the function's slot again.
file(WRITE ${S}/alias.txt "data tbl placed u32 2\nfunc fn void()\nalias tbl_plain tbl\nalias fn_plain fn\n")
vexa_e2e_test(data_symbols.alias_names_the_same_entry --clean-env
  --stdout "^constexpr uint32_t port_data_addr_tbl_plain = port_data_addr_tbl.$"
  --stdout "0x37c780, port_guest_symbol_data, 0\\},  // tbl_plain$"
  --stdout "static_cast<uint32_t>\\(reinterpret_cast<uintptr_t>\\(&fn\\)\\), port_guest_symbol_function, port_routine_game\\},  // fn_plain$"
  -- sh -c "${gen_sh} ${S}/alias.txt ${S}/out_alias && cat ${S}/out_alias/data_symbols.h ${S}/out_alias/data_symbols.cpp")
# The routines' kinds: the port's prefixes make a runtime routine, a "runtime" line one without
# them, a "callable" line one that rule modules may call; the libraries by their prefixes; the
# rest is the game's. An alias has its entry's kind.
file(WRITE ${S}/routines.txt "func port_hal_init void()\nfunc guest_stack_init void()\nfunc fd_on_flip void()\n"
  "func port_vsync_count uint32_t()\nfunc flMemset void()\nfunc sceGsSyncV void()\nfunc plmemInit void()\n"
  "func pl00_sp10 void()\nfunc float_hit void()\nalias hal_start port_hal_init\nruntime fd_on_flip\n"
  "callable port_vsync_count\n")
set(routine_rows)
foreach(row port_hal_init|runtime guest_stack_init|runtime fd_on_flip|runtime port_vsync_count|callable
    flMemset|library sceGsSyncV|library plmemInit|library pl00_sp10|game float_hit|game hal_start|runtime)
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 name)
  list(GET parts 1 kind)
  list(APPEND routine_rows --stdout "port_guest_symbol_function, port_routine_${kind}\\},  // ${name}$")
endforeach()
vexa_e2e_test(data_symbols.routine_kinds --clean-env ${routine_rows}
  -- sh -c "${gen_sh} ${S}/routines.txt ${S}/out_routines && cat ${S}/out_routines/data_symbols.cpp")
# The run's machinery: named as runtime routines with no slot (and so are their second names), its
# addresses taken nowhere, while a game routine beside it keeps its slot.
file(WRITE ${S}/machinery.txt "func guest_call_ctors void()\nfunc mflInit int32_t(uint32_t)\nfunc pl00_sp10 void()\n"
  "machinery guest_call_ctors mflInit\nalias ctors_again guest_call_ctors\n")
set(machinery_rows)
foreach(name guest_call_ctors mflInit ctors_again)
  list(APPEND machinery_rows
    --stdout "^    \\{&port_registry_names\\[[0-9]+\\], 0, port_guest_symbol_function, port_routine_runtime\\},  // ${name}$")
endforeach()
vexa_e2e_test(data_symbols.machinery_without_slot --clean-env ${machinery_rows}
  --stdout "&pl00_sp10\\)\\), port_guest_symbol_function, port_routine_game\\},  // pl00_sp10$"
  --no-stdout "&guest_call_ctors|&mflInit"
  -- sh -c "${gen_sh} ${S}/machinery.txt ${S}/out_machinery && cat ${S}/out_machinery/data_symbols.cpp")
# The "?name" cells: each waiting for a function no line declares is listed with its cell's
# address for the table calls to report; one whose function has a line is not.
file(WRITE ${S}/waits.txt "table steps placed void() f0 ?later 0 ?built\nfunc built void()\n")
vexa_e2e_test(data_symbols.waiting_cells_listed --clean-env
  --stdout "^    \\{0x37c784, &port_registry_names\\[[0-9]+\\]\\},  // later$"
  --stdout "^extern \"C\" const uint32_t port_cell_hole_count = 1[;]$" --no-stdout "^    \\{0x37c78c, &port_registry_names"
  -- sh -c "${gen_sh} ${S}/waits.txt ${S}/out_waits && cat ${S}/out_waits/data_symbols.cpp")
foreach(row
    "alias_of_nothing|alias a b\\n|alias a names no data symbol or function .b."
    "alias_taken|data a placed u8 1\\ndata b placed u8 1\\nalias a b\\n|.a. declared twice"
    "overlap|data a 0x37C780 u32 4\\ndata b 0x37C78C u16 1\\n|b overlaps a"
    "bss_in_block|bss a 0x37C780 u8 4\\n|outside .0x3f1f00, 0x56b300. for a bss symbol"
    "data_past_block|data a 0x3F1EFC u32 2\\n|outside .0x37c780, 0x3f1f00. for a data symbol"
    "misaligned|data a 0x37C781 u32 1\\n|not aligned"
    "unknown_type|data a placed WORK 1\\n|unknown type 'WORK'"
    "twice|data a placed u8 1\\nbss a placed u8 1\\n|'a' declared twice"
    "signatures_disagree|table t placed void() f\\nfunc f int32_t()\\n|f declared as int32_t.. here and as void.. at"
    "block_full|data a placed u8 481153\\n|no room left to place a"
    "cname_taken|data a placed u8 1\\ndata b:a placed u8 1\\n|'a' declared twice"
    "cname_bad|data a:1a placed u8 1\\n|bad C.. name '1a'"
    "callable_game_routine|func calc void()\\ncallable calc\\n|callable calc is no runtime routine"
    "runtime_by_prefix|func port_x void()\\nruntime port_x\\n|port_x is a runtime routine by its name already"
    "mark_of_nothing|func f void()\\nruntime g\\n|runtime g names no function"
    "machinery_of_nothing|func f void()\\nmachinery g\\n|machinery g names no function"
    "machinery_in_a_cell|table t placed void() f0 port_x\\nmachinery port_x\\n|port_x is a routine of the machinery: no table cell may hold it"
    "machinery_callable|func port_x void()\\nmachinery port_x\\ncallable port_x\\n|port_x is a routine of the machinery: rule modules may not call it")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 label)
  list(GET parts 1 text)
  list(GET parts 2 message)
  string(REPLACE "\\n" "\n" text "${text}")
  file(WRITE ${S}/${label}.txt "${text}")
  vexa_e2e_test(data_symbols.refuses_${label} --clean-env --exit 1 --stderr "^gen_data_symbols: .*${message}"
    -- ${gen} ${S}/${label}.txt ${S}/out_${label})
endforeach()
