# Helpers that keep the per-folder CMakeLists.txt files to a line or two.
#
#   zoo_library(NAME [DIR dir] [LAYER layer] [PUBLIC deps...] [PRIVATE deps...])
#     A static library of every .cpp below DIR (default: the current folder). Headers are
#     included from the repository root: #include "engine/core/game_object.h". With LAYER, the
#     library also joins the layer's aggregate target (zoo_layer), e.g. `engine`.
#   zoo_shuffled_run(TARGET ...)
#     The executable's tests once more in one process, shuffled (see below).
#   zoo_layer(NAME)
#     An interface target NAME linking every library that declared LAYER NAME.
#   zoo_test(NAME [DIR dir] [LIBS deps...] [LABELS labels...])
#     A GoogleTest executable of every .cpp below DIR, each test registered with CTest.
#     Tests labelled "soak" are skipped by the default test command.
#   zoo_add_subdirectories()
#     add_subdirectory() for every child folder that has a CMakeLists.txt, so a new subsystem
#     folder joins the build without editing its parent.

# ZOO_SKIP: folders (relative to the repository root, e.g. "server;tests/server") left out of the
# configuration, for building one area while another is being reworked.
set(ZOO_SKIP "" CACHE STRING "Folders to leave out of the build")
# The order of every test executable's one-process shuffled run (see zoo_test).
set(ZOO_SHUFFLE_SEED 20270101 CACHE STRING "Seed of the shuffled one-process test runs")

function(zoo_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${child})
    if(rel IN_LIST ZOO_SKIP)
      continue()
    endif()
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

function(zoo_library name)
  cmake_parse_arguments(ARG "" "DIR;LAYER" "PUBLIC;PRIVATE" ${ARGN})
  if(ARG_LAYER)
    set_property(GLOBAL APPEND PROPERTY ZOO_LAYER_${ARG_LAYER} ${name})
  endif()
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_DIR}/*.h)
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    add_library(${name} INTERFACE ${headers})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
endfunction()

function(zoo_test name)
  cmake_parse_arguments(ARG "" "DIR" "LIBS;LABELS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${labels}")
  zoo_shuffled_run(${name} LABELS ${labels})
endfunction()

#   zoo_shuffled_run(TARGET [LABELS labels...] [PROPERTIES props...])
#     Registers the test executable TARGET once more as one CTest test that runs all its tests in
#     one process in a shuffled order: CTest's process per test hides state that leaks from one
#     test into the next. The seed is fixed (ZOO_SHUFFLE_SEED) so that a failure can be replayed;
#     gtest prints it at the top of the test's output. PROPERTIES are further test properties.
function(zoo_shuffled_run name)
  cmake_parse_arguments(ARG "" "" "LABELS;PROPERTIES" ${ARGN})
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  add_test(NAME ${name}.shuffled
           COMMAND ${name} --gtest_shuffle --gtest_random_seed=${ZOO_SHUFFLE_SEED})
  set_tests_properties(${name}.shuffled PROPERTIES LABELS "${labels};shuffled" ${ARG_PROPERTIES})
endfunction()

function(zoo_layer name)
  get_property(members GLOBAL PROPERTY ZOO_LAYER_${name})
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${members})
endfunction()
