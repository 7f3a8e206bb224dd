# Rule modules for the tests, built from the C sources in tests/module/plugins/rules/ as side
# modules the way a gameplay pack ships one (the emscripten flavour of wasm32: the plain triple
# refuses the relocations a shared module needs).
if(VEXA_TESTS)
  set(VEXA_RULE_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/rules)
  set(vexa_rule_sources hooks start_trap fixed_damage divide_damage cpu_charge_groove cpu_intro_draws_zero
    cpu_win_pose_2 cpu_heavy_hits light_hits
    damage_scale damage_x4 named_routines path_rewrite id_rewrite count_rewrite save_planter hitck_crawl walk_crawl
    walk_crawl_light split_crawl setup_planter)
  set(vexa_rule_outputs)
  foreach(name IN LISTS vexa_rule_sources)
    set(src ${CMAKE_SOURCE_DIR}/tests/module/plugins/rules/${name}.c)
    set(out ${VEXA_RULE_FIXTURES}/${name}.wasm)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${VEXA_RULE_FIXTURES}
      COMMAND ${VEXA_CLANG} --target=wasm32-unknown-emscripten -fPIC -fvisibility=default -O2 -nostdlib
              -MD -MT ${out} -MF ${VEXA_RULE_FIXTURES}/${name}.d -c ${src} -o ${VEXA_RULE_FIXTURES}/${name}.o
      COMMAND ${VEXA_WASM_LD} -shared --experimental-pic --export-dynamic ${VEXA_RULE_FIXTURES}/${name}.o -o ${out}
      DEPENDS ${src}
      # A fixture may include another's source (split_crawl.c and walk_crawl_light.c build walk_crawl.c).
      DEPFILE ${VEXA_RULE_FIXTURES}/${name}.d
      COMMENT "rule module ${name}.wasm"
      VERBATIM)
    list(APPEND vexa_rule_outputs ${out})
  endforeach()
  add_custom_target(rule_fixtures ALL DEPENDS ${vexa_rule_outputs})
endif()
