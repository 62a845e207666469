# System libraries. Static archives are preferred so that the executable
# carries everything it needs.


find_library(ZSTD_STATIC NAMES libzstd.a zstd REQUIRED)
find_path(ZSTD_INCLUDE zstd.h REQUIRED)
add_library(dep_zstd INTERFACE)
target_link_libraries(dep_zstd INTERFACE ${ZSTD_STATIC})
target_include_directories(dep_zstd SYSTEM INTERFACE ${ZSTD_INCLUDE})

find_library(UTF8PROC_STATIC NAMES libutf8proc.a utf8proc REQUIRED)
find_path(UTF8PROC_INCLUDE utf8proc.h REQUIRED)
add_library(dep_utf8proc INTERFACE)
target_link_libraries(dep_utf8proc INTERFACE ${UTF8PROC_STATIC})
target_include_directories(dep_utf8proc SYSTEM INTERFACE ${UTF8PROC_INCLUDE})
target_compile_definitions(dep_utf8proc INTERFACE UTF8PROC_STATIC)

# Used header-only: Debian ships only a shared library, and the program must
# stay self-contained.
find_path(TOMLPP_INCLUDE toml++/toml.h REQUIRED)
add_library(dep_tomlplusplus INTERFACE)
target_include_directories(dep_tomlplusplus SYSTEM INTERFACE ${TOMLPP_INCLUDE})
target_compile_definitions(dep_tomlplusplus INTERFACE TOML_HEADER_ONLY=1 TOML_EXCEPTIONS=0)

find_package(GTest REQUIRED)
if(VORTELO_BENCH)
  find_package(benchmark REQUIRED)
endif()
