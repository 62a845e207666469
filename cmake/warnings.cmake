# Warnings for the C++ sources only: the assembler files that embed the data
# take no C++ warning flags.
set(vortelo_warnings -Wall -Wextra -Wpedantic -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false positives for these inside libstdc++ at -O2
  # (std::string concatenation, std::optional and std::expected moves).
  list(APPEND vortelo_warnings -Wno-restrict -Wno-maybe-uninitialized)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # libstdc++ 12's std::stable_sort calls std::get_temporary_buffer, which
  # C++23 deprecates; clang reports it where the sort is instantiated.
  list(APPEND vortelo_warnings -Wno-deprecated-declarations)
endif()
if(VORTELO_WERROR)
  list(APPEND vortelo_warnings -Werror)
endif()
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${vortelo_warnings}>")
