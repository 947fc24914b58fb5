# The styles that come with porope: every styles/*.style, built into the converter library as a
# generated source of their bytes, in every build (native, cross, WebAssembly, Python).
file(GLOB POROPE_STYLE_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/styles/*.style)
set(POROPE_STYLE_SOURCE ${PROJECT_BINARY_DIR}/generated/built_in_style_texts.cpp)
string(REPLACE ";" "|" style_list "${POROPE_STYLE_FILES}")
add_custom_command(OUTPUT ${POROPE_STYLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${POROPE_STYLE_SOURCE} -DSTYLES=${style_list}
    -P ${PROJECT_SOURCE_DIR}/cmake/embed_styles.cmake
  DEPENDS ${POROPE_STYLE_FILES} ${PROJECT_SOURCE_DIR}/cmake/embed_styles.cmake
  COMMENT "Building the styles into the library"
  VERBATIM)
target_sources(porope_converter PRIVATE ${POROPE_STYLE_SOURCE})
