# `make fuzz`: with TESSA_FUZZ, every library is built with clang's coverage for libFuzzer and
# with AddressSanitizer and UBSan (a report aborts, so the fuzzer keeps its input); fuzz/ then
# adds one fuzzer per reader of outside data.
option(TESSA_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
if(TESSA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TESSA_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  # clang 14 cannot emit the function-type check's prologue for coroutines under coverage
  # ("Cannot represent a difference across sections"), so that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-sanitize-recover=all -fno-omit-frame-pointer -g1)
  add_link_options(-fsanitize=address,undefined)
endif()
