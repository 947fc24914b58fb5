# The scans and the length count: the portable kernels on every processor, and on x86-64,
# unless POROPE_VECTOR_KERNELS is off, the SSE2 and AVX2 ones with the choice between them.
option(POROPE_VECTOR_KERNELS "Build the vector kernels of the processor, where there are any" ON)

set(kernel_dir ${PROJECT_SOURCE_DIR}/src/converter/kernels)
set(POROPE_PORTABLE_KERNEL_SOURCES
  ${kernel_dir}/terminator_scan_words.cpp
  ${kernel_dir}/terminator_scan_bytes.cpp
  ${kernel_dir}/utf8_mark_scan_words.cpp
  ${kernel_dir}/utf8_mark_scan_bytes.cpp
  ${kernel_dir}/shift_jis_length_portable.cpp
  ${kernel_dir}/own_mark_scan_portable.cpp)
target_sources(porope_converter PRIVATE ${POROPE_PORTABLE_KERNEL_SOURCES}
  ${kernel_dir}/shift_jis_length_by_character.cpp ${kernel_dir}/kernel_choice.cpp)

if(POROPE_VECTOR_KERNELS AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(POROPE_KERNELS x86)
  # The AVX2 kernels are built for AVX2 alone and chosen at run time, so the program still runs
  # on every x86-64 processor.
  set(avx2_sources ${kernel_dir}/terminator_scan_avx2.cpp ${kernel_dir}/utf8_mark_scan_avx2.cpp
    ${kernel_dir}/shift_jis_length_avx2.cpp ${kernel_dir}/zero_search_avx2.cpp
    ${kernel_dir}/own_mark_scan_avx2.cpp)
  set_property(SOURCE ${avx2_sources} APPEND PROPERTY COMPILE_OPTIONS -mavx2)
  target_sources(porope_converter PRIVATE ${avx2_sources} ${kernel_dir}/terminator_scan_sse2.cpp
    ${kernel_dir}/utf8_mark_scan_sse2.cpp ${kernel_dir}/kernel_choice_x86.cpp)
  # The copy loop has a form compiled for AVX2 too, chosen with the AVX2 scan.
  target_compile_definitions(porope_converter PUBLIC POROPE_X86_KERNELS)
else()
  set(POROPE_KERNELS portable)
  target_sources(porope_converter PRIVATE ${kernel_dir}/kernel_choice_portable.cpp)
endif()
message(STATUS "porope kernels: ${POROPE_KERNELS}")
