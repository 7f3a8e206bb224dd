# Scenes drawn by the module's CPU path against the Python reference rasteriser.
set(VEXA_RASTER_WORK ${CMAKE_BINARY_DIR}/e2e-raster)
file(GLOB VEXA_RASTER_SCENES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/scenes/*.scene)
foreach(scene IN LISTS VEXA_RASTER_SCENES)
  get_filename_component(name ${scene} NAME_WE)
  add_test(NAME e2e.raster.scene_${name}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/raster_reference.py
      --program $<TARGET_FILE:vexa-module-tests> --scene ${scene} --work ${VEXA_RASTER_WORK})
  set_tests_properties(e2e.raster.scene_${name} PROPERTIES TIMEOUT 60)
endforeach()

# The same scenes on the GPU path (the OpenGL back end on Mesa's software GL under Xvfb) against
# the CPU path, pixel by pixel.
foreach(scene IN LISTS VEXA_RASTER_SCENES)
  get_filename_component(name ${scene} NAME_WE)
  add_test(NAME e2e.raster.gpu_${name}
    COMMAND ${VEXA_XVFB} ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/gpu_compare.py
      --program $<TARGET_FILE:vexa-module-tests> --scene ${scene} --work ${VEXA_RASTER_WORK}/gpu)
  set_tests_properties(e2e.raster.gpu_${name} PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb)
endforeach()
