# PTX1 picture packs for the pack tests, written by tools/make_ptx.py from ImageMagick's pictures
# (RGBA and palette BMP), so texture pixels are compared with bytes a real tool wrote.
if(VEXA_TESTS)
  find_program(VEXA_CONVERT convert)
  if(VEXA_CONVERT)
    set(VEXA_PTX_FIXTURES ${CMAKE_BINARY_DIR}/fixtures/ptx)
    set(dir ${VEXA_PTX_FIXTURES})
    add_custom_command(OUTPUT ${dir}/pictures.ptx ${dir}/rgba.raw ${dir}/indices.raw ${dir}/palette.raw
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_ptx.py ${dir}
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_ptx.py
      VERBATIM)
    add_custom_target(ptx_fixtures ALL DEPENDS ${dir}/pictures.ptx)
  else()
    message(WARNING "ImageMagick's convert is missing: the PTX1 picture test is not built")
  endif()
endif()
