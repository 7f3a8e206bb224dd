# A boot on the synthetic disc fills every cell that names a special-move routine or a
# sub-dispatcher of fighters 0x0f-0x1d: no "data unresolved" line names one.
string(CONCAT special_routines_0f_1d
  "pl0f_sp00|pl0f_sp01|pl0f_sp02|pl0f_sp03|pl0f_sp04|pl0f_sp05|pl0f_sp06|pl0f_sp07|pl0f_sp08|"
  "pl0f_sp0a|pl0f_sp0b|pl0f_sp0c|pl0f_sp0d|pl0f_sp0e|pl0f_sp0f|pl10_sp0|pl10_sp1|pl10_sp2|"
  "pl10_sp3|pl10_sp4|pl10_sp5|pl10_sp6|pl10_sp7|pl10_sp8|pl10_sp9|pl10_spa|pl10_spb|pl11_sp0|"
  "pl11_sp1|pl11_sp2|pl11_sp3|pl11_sp4|pl11_sp5|pl11_sp6|pl11_sp7|pl11_sp8|pl12_sp0|pl12_sp1|"
  "pl12_sp2|pl12_sp3|pl12_sp4|pl12_sp5|pl12_sp6|pl12_sp7|pl12_sp8|pl12_sp9|pl13_sp0|pl13_sp1|"
  "pl13_sp2|pl13_sp3|pl13_sp4|pl13_sp5|pl13_sp6|pl13_sp7|pl13_sp8|pl13_sp9|pl13_spa|pl13_spb|"
  "pl14_sp0|pl14_sp1|pl14_sp2|pl14_sp3|pl14_sp4|pl14_sp5|pl14_sp6|pl14_sp7|pl14_sp8|pl14_sp9|"
  "pl14_spa|pl15_sp0|pl15_sp1|pl15_sp2|pl15_sp3|pl15_sp4|pl15_sp5|pl15_sp6|pl15_sp7|pl15_sp8|"
  "pl15_spa|pl15_spb|pl15_spc|pl15_sp0_em|pl16_sp0|pl16_sp1|pl16_sp2|pl16_sp3|pl16_sp4|"
  "pl16_sp5|pl16_sp6|pl16_sp7|pl16_sp8|pl16_sp9|pl17_sp0|pl17_sp1|pl17_sp2|pl17_sp3|pl17_sp4|"
  "pl17_sp5|pl17_sp6|pl17_sp7|pl17_sp8|pl17_sp9|pl17_spa|pl17_spb|em17_spa|pl18_sp0|pl18_sp1|"
  "pl18_sp2|pl18_sp3|pl18_sp4|pl18_sp5|pl18_sp6|pl18_sp7|pl18_sp8|pl18_sp9|pl18_spa|pl18_spc|"
  "pl18_spe|pl18_sp4_em|pl18_sp8_em|pl18_sp9_em|pl19_sp0|pl19_sp1|pl19_sp2|pl19_sp3|pl19_sp4|"
  "pl19_sp5|pl19_sp6|pl19_sp7|pl19_sp8|pl19_sp9|pl19_spa|pl19_spb|pl1a_sp0|pl1a_sp1|pl1a_sp2|"
  "pl1a_sp3|pl1a_sp4|pl1a_sp5|pl1a_sp6|pl1a_sp7|pl1a_sp8|pl1a_sp9|pl1a_spa|pl1a_spb|pl1a_spc|"
  "pl1a_spd|pl1b_sp0|pl1b_sp1|pl1b_sp2|pl1b_sp3|pl1b_sp4|pl1b_sp5|pl1b_sp6|pl1b_sp7|pl1b_sp8|"
  "pl1b_sp9|pl1b_spa|pl1b_spb|pl1c_sp0|pl1c_sp1|pl1c_sp2|pl1c_sp3|pl1c_sp4|pl1c_sp5|pl1c_sp6|"
  "pl1c_sp7|pl1c_sp8|pl1c_sp9|pl1c_spa|pl1d_sp0|pl1d_sp1|pl1d_sp2|pl1d_sp3|pl1d_sp4|pl1d_sp5|"
  "pl1d_sp6|pl1d_sp7|pl1d_sp8|pl1d_sp9|pl1d_spa|pl1d_spb|pl11_sp41|pl11_sp42|pl11_sp43|"
  "pl11_win2|pl16_app_mov|type00_app_0020DE30|type01_app_0020DF70|type02_app_0020E170|"
  "type03_app_0020E1E0|type04_app_0020E250|pl16_nage_mov|pl17_spa9|pl17_spa_L1|pl17_spa_L2|"
  "pl17_spa_L3|pl18_spc4")
vexa_e2e_test(chars.boot_fills_the_special_routines_0f_1d --clean-env --exit 1
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso --env PORT_BOOT_FRAMES=5 --env PORT_NO_PACE=1
  --env PORT_SAVE_DIR=${CMAKE_BINARY_DIR}/e2e-special-moves-0f-1d/save
  --stdout "^\\[boot\\] stopped at frame 5 "
  --no-stdout "data unresolved (set_col_0[0-6]|calc_col_0[0-3])$"
  --no-stdout "data unresolved (${special_routines_0f_1d})$"
  -- $<TARGET_FILE:vexa-game>)
