# The build's incremental tools on inputs of their own: the translated module's split keeps every
# unchanged part, a module source depends on the registry buckets it reads, and the batch of
# synthetic discs makes the disc that the generator makes alone.
set(check ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/build_tools_check.py)
set(work ${CMAKE_CURRENT_BINARY_DIR}/build_tools_work)
foreach(case split deps)
  vexa_e2e_test(build.${case} --stdout "^ok$" -- ${check} ${case} ${CMAKE_SOURCE_DIR}/tools ${work}/${case})
endforeach()
set(R ${VEXA_SYNTH_DISC_ROOT})
vexa_e2e_test(build.discs_batch_as_alone --stdout "^ok$" -- ${check} discs ${CMAKE_SOURCE_DIR}/tools ${work}/discs
  --folder x --iso x --digests x --patch-data 0 ${R}/data_flip_0.digests)
