# The scans, the length count and the copy loop's forms: the portable kernels on every processor,
# and unless POROPE_VECTOR_KERNELS is off the vector kernels of the processor: on x86-64 the SSE2
# and AVX2 ones with the choice between them, on 64-bit ARM the NEON ones, and in WebAssembly
# built for SIMD128 (-msimd128) the SIMD128 ones.
option(POROPE_VECTOR_KERNELS "Build the vector kernels of the processor, where there are any" ON)
option(POROPE_AVX2_KERNELS
  "On x86-64, choose the AVX2 kernels where the processor has AVX2 (off: the SSE2 ones everywhere)" ON)

set(kernel_dir ${PROJECT_SOURCE_DIR}/src/converter/kernels)
set(POROPE_PORTABLE_KERNEL_SOURCES
  ${kernel_dir}/terminator_scan_words.cpp
  ${kernel_dir}/terminator_scan_bytes.cpp
  ${kernel_dir}/utf8_mark_scan_words.cpp
  ${kernel_dir}/utf8_mark_scan_bytes.cpp
  ${kernel_dir}/shift_jis_length_portable.cpp
  ${kernel_dir}/own_mark_scan_portable.cpp)
# The copy loop in the portable steps' forms, built on every processor.
target_sources(porope_converter PRIVATE ${POROPE_PORTABLE_KERNEL_SOURCES}
  ${kernel_dir}/shift_jis_length_by_character.cpp ${kernel_dir}/kernel_choice.cpp
  ${kernel_dir}/copy_loop_words.cpp ${kernel_dir}/copy_loop_bytes.cpp)

if(POROPE_VECTOR_KERNELS AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(POROPE_KERNELS x86)
  # The AVX2 kernels are built for AVX2 alone and chosen at run time, so the program still runs
  # on every x86-64 processor.
  set(avx2_sources ${kernel_dir}/terminator_scan_avx2.cpp ${kernel_dir}/utf8_mark_scan_avx2.cpp
    ${kernel_dir}/shift_jis_length_avx2.cpp ${kernel_dir}/zero_search_avx2.cpp
    ${kernel_dir}/own_mark_scan_avx2.cpp)
  set_property(SOURCE ${avx2_sources} APPEND PROPERTY COMPILE_OPTIONS -mavx2)
  # The copy loop's AVX2 form is built for the whole build's processor and carries its target on
  # its own functions, so that nothing it shares with the rest is built for AVX2.
  target_sources(porope_converter PRIVATE ${avx2_sources} ${kernel_dir}/terminator_scan_sse2.cpp
    ${kernel_dir}/utf8_mark_scan_sse2.cpp ${kernel_dir}/copy_loop_sse2.cpp
    ${kernel_dir}/copy_loop_avx2.cpp ${kernel_dir}/kernel_choice_x86.cpp)
  # The scan of a style's own marks chooses its AVX2 form where the build has the x86-64 kernels.
  target_compile_definitions(porope_converter PUBLIC POROPE_X86_KERNELS)
  if(NOT POROPE_AVX2_KERNELS)
    set(POROPE_KERNELS "x86, SSE2 only")
    set_property(SOURCE ${kernel_dir}/kernel_choice_x86.cpp APPEND PROPERTY COMPILE_DEFINITIONS
      POROPE_SSE2_ONLY)
  endif()
elseif(POROPE_VECTOR_KERNELS AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(POROPE_KERNELS neon)
  target_sources(porope_converter PRIVATE ${kernel_dir}/mark_scans_neon.cpp
    ${kernel_dir}/copy_loop_neon.cpp ${kernel_dir}/kernel_choice_portable.cpp)
  set_property(SOURCE ${kernel_dir}/kernel_choice_portable.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS POROPE_NEON_KERNELS)
elseif(POROPE_VECTOR_KERNELS AND EMSCRIPTEN AND CMAKE_CXX_FLAGS MATCHES "-msimd128")
  set(POROPE_KERNELS simd128)
  target_sources(porope_converter PRIVATE ${kernel_dir}/mark_scans_simd128.cpp
    ${kernel_dir}/copy_loop_simd128.cpp ${kernel_dir}/kernel_choice_portable.cpp)
  set_property(SOURCE ${kernel_dir}/kernel_choice_portable.cpp APPEND PROPERTY
    COMPILE_DEFINITIONS POROPE_SIMD128_KERNELS)
else()
  set(POROPE_KERNELS portable)
  target_sources(porope_converter PRIVATE ${kernel_dir}/kernel_choice_portable.cpp)
endif()
message(STATUS "porope kernels: ${POROPE_KERNELS}")
