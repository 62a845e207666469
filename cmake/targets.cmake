# One library per folder under lib/, its sources found by glob so that new
# files need no edit here (CONFIGURE_DEPENDS re-runs the glob when files come
# or go). Each library gets an include root of its own that holds only its
# folder, so `#include "dict/expand.h"` compiles only in targets that link
# vortelo_dict: the build itself keeps the layers' arrows.
function(vortelo_library name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${root})
  target_link_libraries(${name} ${scope} ${ARGN})
endfunction()

# A library outside lib/ (the writers, the test fixtures): its files are
# included from the top of the source tree, as "tools/writers/…".
function(vortelo_top_level_library name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One test executable per *_test.cpp in the calling folder, linked with the
# given libraries and GoogleTest.
function(vortelo_tests prefix)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(src ${srcs})
    get_filename_component(stem ${src} NAME_WE)
    set(exe ${prefix}_${stem})
    add_executable(${exe} ${src})
    target_include_directories(${exe} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${exe} PRIVATE ${ARGN} GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "VORTELO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  endforeach()
endfunction()

# One benchmark executable per *_bench.cpp in the calling folder, linked with
# the given libraries, but for those named after SKIP.
function(vortelo_benches)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "SKIP")
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_bench.cpp)
  foreach(src ${srcs})
    get_filename_component(stem ${src} NAME_WE)
    if(stem IN_LIST arg_SKIP)
      continue()
    endif()
    add_executable(${stem} ${src})
    target_include_directories(${stem} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${stem} PRIVATE ${arg_UNPARSED_ARGUMENTS} benchmark::benchmark)
  endforeach()
endfunction()
