# The staff roll's credit block as a run shows it on the error stream: the decision from
# PORT_STAFF_CREDIT and PORT_BOOT_PAD, the line of each of two rolls, and the refusal of a script
# that does not look like the roll's. (A semicolon would split a CMake argument: the patterns
# match the messages' "; " with ". ".)
set(T $<TARGET_FILE:vexa-module-tests>)
set(H --clean-env --env PORT_HEADLESS=1)
set(added "credit added \\(44 \\+ 20 bytes\\)")
set(twice "^\\[staff\\] staff roll starts. ${added}\\n(.|\\n)*^\\[staff\\] staff roll starts. ${added}$")

vexa_e2e_test(staff_roll.credit_off ${H} --env PORT_STAFF_CREDIT=0 --no-stderr "\\[staff\\]" -- ${T} staff_roll_credit)
vexa_e2e_test(staff_roll.credit_on_with_a_pad_script ${H} --env PORT_STAFF_CREDIT=1 --env PORT_BOOT_PAD=pad.txt
  --stderr "${twice}" -- ${T} staff_roll_credit)
vexa_e2e_test(staff_roll.credit_empty_is_unset ${H} --env PORT_STAFF_CREDIT= --env PORT_BOOT_PAD=pad.txt
  --no-stderr "\\[staff\\]" -- ${T} staff_roll_credit)
vexa_e2e_test(staff_roll.credit_unset_without_a_pad_script ${H} --stderr "${twice}" -- ${T} staff_roll_credit)
vexa_e2e_test(staff_roll.credit_unset_with_a_pad_script ${H} --env PORT_BOOT_PAD=pad.txt
  --no-stderr "\\[staff\\]" -- ${T} staff_roll_credit)
vexa_e2e_test(staff_roll.credit_unset_with_an_empty_pad_script ${H} --env PORT_BOOT_PAD= --stderr "${twice}"
  -- ${T} staff_roll_credit)
set(refused "^\\[staff\\] staff_tbl does not look like the roll script. credit not added$")
vexa_e2e_test(staff_roll.refusal_on_every_roll ${H} --env PORT_STAFF_CREDIT=1 --stderr "${refused}(.|\\n)*${refused}"
  --stdout "^roll 0 reads the game's script at 1\\nroll 1 reads the game's script at 1$" --no-stderr "credit added"
  -- ${T} staff_roll_refusal)
