# System libraries. The program links fully static, so its libraries are
# taken as static archives only: a shared one found instead would fail only
# at the final -static link.
function(vortelo_static_dep target header archive package)
  string(TOUPPER ${target} var)
  find_path(${var}_INCLUDE ${header})
  find_library(${var}_ARCHIVE NAMES ${archive})
  if(NOT ${var}_INCLUDE OR NOT ${var}_ARCHIVE)
    message(FATAL_ERROR "${archive} and ${header} not found: the program links them "
                        "statically (Debian package ${package})")
  endif()
  add_library(dep_${target} INTERFACE)
  target_link_libraries(dep_${target} INTERFACE ${${var}_ARCHIVE})
  target_include_directories(dep_${target} SYSTEM INTERFACE ${${var}_INCLUDE})
endfunction()

vortelo_static_dep(zstd zstd.h libzstd.a libzstd-dev)
vortelo_static_dep(utf8proc utf8proc.h libutf8proc.a libutf8proc-dev)
target_compile_definitions(dep_utf8proc INTERFACE UTF8PROC_STATIC)

# Used header-only: Debian ships only a shared library, and the program must
# stay self-contained.
find_path(TOMLPP_INCLUDE toml++/toml.h)
if(NOT TOMLPP_INCLUDE)
  message(FATAL_ERROR "toml++/toml.h not found (Debian package libtomlplusplus-dev)")
endif()
add_library(dep_tomlplusplus INTERFACE)
target_include_directories(dep_tomlplusplus SYSTEM INTERFACE ${TOMLPP_INCLUDE})
target_compile_definitions(dep_tomlplusplus INTERFACE TOML_HEADER_ONLY=1 TOML_EXCEPTIONS=0)

# The optional parts' dependencies.
find_package(GTest QUIET)
vortelo_decide_part(VORTELO_TESTS "${GTest_FOUND}" GoogleTest "libgtest-dev, libgmock-dev")

find_package(benchmark QUIET)
vortelo_decide_part(VORTELO_BENCH "${benchmark_FOUND}" "Google Benchmark" libbenchmark-dev)
if(VORTELO_BENCH_ENABLED)
  # marisa-trie is only a point of comparison in one benchmark.
  find_path(MARISA_INCLUDE marisa.h)
  find_library(MARISA_LIBRARY marisa)
  if(MARISA_INCLUDE AND MARISA_LIBRARY)
    add_library(dep_marisa INTERFACE)
    target_link_libraries(dep_marisa INTERFACE ${MARISA_LIBRARY})
    target_include_directories(dep_marisa SYSTEM INTERFACE ${MARISA_INCLUDE})
  endif()
endif()

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(VOIKKO QUIET IMPORTED_TARGET libvoikko)
endif()
find_package(ZLIB QUIET)
if(VOIKKO_FOUND AND ZLIB_FOUND)
  set(data_tool_deps TRUE)
else()
  set(data_tool_deps FALSE)
endif()
vortelo_decide_part(VORTELO_DATA_TOOLS "${data_tool_deps}"
                    "libvoikko or zlib"
                    "pkg-config, libvoikko-dev, zlib1g-dev")

if(VORTELO_FUZZ)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }
  ]] VORTELO_HAVE_LIBFUZZER)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT VORTELO_HAVE_LIBFUZZER)
    message(FATAL_ERROR "VORTELO_FUZZ needs clang with libFuzzer (Debian packages clang-19, "
                        "libfuzzer-19-dev, libclang-rt-19-dev; -DCMAKE_CXX_COMPILER=clang++-19)")
  endif()
endif()
