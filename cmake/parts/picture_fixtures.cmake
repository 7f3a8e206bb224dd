# Picture fixtures for the texture tests: a pattern written by a generator, converted to BMP by
# ImageMagick, so the reader is checked against files a real tool wrote.
if(VEXA_TESTS)
  find_program(VEXA_CONVERT convert PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(VEXA_CONVERT convert)
  if(VEXA_CONVERT)
    set(dir ${CMAKE_BINARY_DIR}/fixtures/pictures)
    add_custom_command(OUTPUT ${dir}/pattern.ppm ${dir}/truecolor.bmp ${dir}/palette.bmp
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_picture_fixtures.py ${dir}/pattern.ppm
      COMMAND ${VEXA_CONVERT} ${dir}/pattern.ppm -type truecolor BMP3:${dir}/truecolor.bmp
      COMMAND ${VEXA_CONVERT} ${dir}/pattern.ppm -type palette BMP3:${dir}/palette.bmp
      DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_picture_fixtures.py
      VERBATIM)
    add_custom_target(picture_fixtures ALL DEPENDS ${dir}/truecolor.bmp ${dir}/palette.bmp)
    set(VEXA_PICTURE_FIXTURES ${dir})
  else()
    message(WARNING "ImageMagick's convert is missing: the BMP fixture test is not built")
  endif()
endif()
