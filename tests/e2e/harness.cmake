# The frame-data harness and the pad pipe: their settings errors on the synthetic disc, the
# harness driving two still fighters in the test module, and a driver over two FIFOs.
set(G $<TARGET_FILE:vexa-game>)
set(T $<TARGET_FILE:vexa-module-tests>)
set(I ${VEXA_SYNTH_DISC_ROOT}/synth.iso)
set(H ${CMAKE_CURRENT_BINARY_DIR}/harness_work)
file(MAKE_DIRECTORY ${H})

function(vexa_fd_boot_test name)
  vexa_e2e_test(harness.${name} --clean-env --env PORT_DISC_IMAGE=${I} --env PORT_BOOT_PAST_TITLE=1
    --env PORT_BOOT_FRAMES=5 --env PORT_NO_PACE=1 --env PORT_SAVE_DIR=${H}/save ${ARGN})
endfunction()

vexa_fd_boot_test(bad_token --env PORT_FD=${H}/bad.jsonl --env PORT_FD_INPUT=20,zz --exit 2
  --stderr "^PORT_FD_INPUT: bad token at zz$" -- ${G})
vexa_fd_boot_test(no_input --env PORT_FD=${H}/none.jsonl --env PORT_FD_INPUT= --exit 2
  --stderr "^PORT_FD_INPUT: no input$" -- ${G})
vexa_fd_boot_test(unopenable_file --env PORT_FD=${H}/missing/fd.jsonl --env PORT_FD_INPUT=20 --exit 2
  --stderr "^${H}/missing/fd.jsonl: No such file or directory$" -- ${G})
vexa_fd_boot_test(on_with_its_settings --env PORT_FD=${H}/on.jsonl --env PORT_FD_INPUT=40/20x3,200 --exit 1
  --stdout "^\\[fd\\] harness on: 1 moves, 2 input tokens, guard -1, dist -1, start 1950, frames 150, unlock 0$"
  --stdout "^\\[boot\\] stopped at frame 5 \\(frame limit\\)" -- ${G})
string(REPEAT "n" 130 long_name)
vexa_fd_boot_test(pipe_name_too_long --env PORT_PAD_PIPE=${H}/${long_name} --exit 2
  --stderr "^${H}/${long_name}\\.out: Filename too long$" -- ${G})

set(fd_run ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/frame_data_run.py)
foreach(c still side opponent)
  vexa_e2e_test(harness.fd_${c} -- ${fd_run} ${c} ${T} ${H}/fd_${c})
endforeach()

set(pipe_run ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/pad_pipe_run.py)
foreach(c exchange eof bogus long shot)
  vexa_e2e_test(harness.pipe_${c} --timeout 300 -- ${pipe_run} ${c} ${G} ${I} ${CMAKE_BINARY_DIR}/generated/data_symbols.map
    ${H}/pipe_${c})
  set_tests_properties(e2e.harness.pipe_${c} PROPERTIES TIMEOUT 120)
endforeach()
