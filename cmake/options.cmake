# The optional parts of the build. Each is ON, OFF or AUTO: AUTO builds the
# part when what it needs is found and says which package would bring it when
# not; ON stops the configuration instead, so that CI never skips a part
# silently.
macro(vortelo_part var description)
  set(${var} AUTO CACHE STRING "${description}: ON, OFF or AUTO (built when its dependencies are found)")
  set_property(CACHE ${var} PROPERTY STRINGS AUTO ON OFF)
endmacro()

vortelo_part(VORTELO_TESTS "The unit, end-to-end and fuzz-replay tests (GoogleTest)")
vortelo_part(VORTELO_BENCH "The benchmarks (Google Benchmark)")
vortelo_part(VORTELO_DATA_TOOLS "The data builder and its tests (libvoikko, zlib)")
option(VORTELO_FUZZ "Build the libFuzzer executables instead of the program (clang; the libraries need -fsanitize=fuzzer-no-link)" OFF)
option(VORTELO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VORTELO_WERROR "Treat compiler warnings as errors (CI and make test turn it on)" OFF)

# Sets <var>_ENABLED from the part's setting and whether its dependencies
# were found: `what` names them, `packages` the Debian packages that bring
# them.
function(vortelo_decide_part var found what packages)
  string(TOUPPER "${${var}}" mode)
  if(mode STREQUAL "AUTO")
    if(found)
      set(enabled TRUE)
    else()
      set(enabled FALSE)
      message(STATUS "${var}: left out, ${what} not found (Debian packages ${packages}; "
                     "-D${var}=OFF silences this)")
    endif()
  elseif(${var})
    if(NOT found)
      message(FATAL_ERROR "${var} is ON, but ${what} was not found: install the Debian "
                          "packages ${packages}, or configure with -D${var}=OFF")
    endif()
    set(enabled TRUE)
  else()
    set(enabled FALSE)
  endif()
  set(${var}_ENABLED ${enabled} PARENT_SCOPE)
endfunction()
