# The game's stream set-up on the synthetic disc's partition table: four partitions registered in
# order, a vertical blank after each, the names the disc's format makes, the archive handle word
# cleared, and every archive still opening through its partition's name.
set(vsync_lines)
set(steps 1 2 3 4)
set(masks 0001 0003 0007 000f)
foreach(step mask IN ZIP_LISTS steps masks)
  list(APPEND vsync_lines --stdout "^vsync ${step} partitions ${mask}$")
endforeach()
set(name_lines)
foreach(n 0 1 2 3)
  list(APPEND name_lines --stdout "^partition ${n} cdrom0:\\\\AFS0${n}\\.AFS\\x3b1$"
    --stdout "^archive ${n} entry 0 opens$")
endforeach()
vexa_e2e_test(sound.archive_partitions_on_the_synthetic_disc --clean-env
  --env PORT_DISC_IMAGE=${VEXA_SYNTH_DISC_ROOT}/synth.iso ${vsync_lines} --stdout "^vsyncs 4$"
  ${name_lines} --stdout "^adxf 0$" --no-stdout "vsync 5" --no-stderr "hole"
  -- $<TARGET_FILE:vexa-module-tests> adx_partitions_on_disc)
