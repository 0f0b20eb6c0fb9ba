# Every header compiles alone (target korvel_header_check, built with the C++
# tests).
#
# The units compile on precompiled headers, so a header is otherwise only
# ever compiled after what a precompiled one happened to hold: one that
# needs a header it does not include builds until the precompiled set
# changes, or in a build without them (-DKORVEL_PCH=OFF). Here each header
# of src/ and tests/cpp/ is compiled on its own (-fsyntax-only, with the
# options and include folders of the units that include it), one build step
# per header: the steps run in parallel with the rest of the build, and a
# depfile makes a step run again only when a file its header reads changes.
# A header that does not compile alone fails the build; tools/header_check.py
# names it, the names it lacks and the headers that declare them.
#
# A header without `#pragma once` (expected/part.h) is a body its includer
# includes with macros set, not a header of its own: it is left out.

function(korvel_header_check)
  set(stamps)
  set(headers)
  foreach(folder src tests/cpp)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    list(APPEND headers ${found})
  endforeach()
  list(SORT headers)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  # the options of the units, as the precompiled headers were made with them
  list(APPEND flags ${CMAKE_CXX23_STANDARD_COMPILE_OPTION} ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
  # the compiler's own folders named as -I would come before its standard
  # library's and break that library's #include_next
  set(implicit)
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    string(REGEX REPLACE "([][.+*?^$()|\\])" "\\\\\\1" dir "${dir}")
    list(APPEND implicit "^${dir}$")
  endforeach()
  list(JOIN implicit "|" implicit)
  # The build's precompiled headers, the largest first. A header whose own
  # lines come after it has read every header one of them holds (it
  # includes them, directly or not, before its first line of code) compiles
  # on it: its lines see what they see alone, and the headers the
  # precompiled one holds are checked on their own. Which one a header
  # takes is read from its includes at each check (tools/header_check.py),
  # so an include dropped never leaves it on one that still holds it.
  set(pchs)
  set(pch_targets)
  if(KORVEL_PCH)
    foreach(pair "korvel_statement_pch;KORVEL_PARSER_STATEMENT_PCH" "korvel_parser;KORVEL_PARSER_PCH"
                 "korvel_tree;KORVEL_TREE_PCH")
      list(GET pair 0 target)
      list(GET pair 1 var)
      string(REGEX REPLACE "[<>]" "" held "${${var}}")
      list(JOIN held "," held)
      list(APPEND pchs --pch ${CMAKE_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx=${held})
      list(APPEND pch_targets ${target})
    endforeach()
  endif()
  # in the pool of the compiles (a step takes the memory of a unit: up to
  # about 0.7 GB for the headers that see every statement)
  set(pool)
  if(CMAKE_JOB_POOL_COMPILE)
    set(pool JOB_POOL ${CMAKE_JOB_POOL_COMPILE})
  endif()
  foreach(header IN LISTS headers)
    file(STRINGS ${header} guard REGEX "^[ \t]*#[ \t]*pragma[ \t]+once")
    if(NOT guard)
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    # the options of a unit that includes the header: the module's for the
    # bindings (the Python headers), the rooms' for the others, with the
    # tests' folder for the tests' helpers
    if(rel MATCHES "^src/frontend/bindings/")
      if(NOT TARGET _native)
        continue()
      endif()
      set(owner _native)
    else()
      set(owner korvel_api)
    endif()
    set(extra)
    if(rel MATCHES "^tests/")
      set(extra -I${CMAKE_SOURCE_DIR}/tests/cpp)
    endif()
    set(includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${owner},INCLUDE_DIRECTORIES>>")
    if(implicit)
      set(includes "$<FILTER:${includes},EXCLUDE,${implicit}>")
    endif()
    set(defines "$<TARGET_PROPERTY:${owner},COMPILE_DEFINITIONS>")
    set(stamp ${CMAKE_BINARY_DIR}/header_check/${rel}.ok)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${Python_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/header_check.py ${header}
              --stamp ${stamp} --depfile ${stamp}.d ${pchs} --
              ${CMAKE_CXX_COMPILER} ${flags} "$<TARGET_PROPERTY:${owner},COMPILE_OPTIONS>"
              "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>" ${extra}
              "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
      DEPENDS ${header} ${CMAKE_SOURCE_DIR}/tools/header_check.py
      DEPFILE ${stamp}.d
      COMMENT "Compiling ${rel} alone"
      ${pool}
      COMMAND_EXPAND_LISTS VERBATIM)
    list(APPEND stamps ${stamp})
  endforeach()
  add_custom_target(korvel_header_check ALL DEPENDS ${stamps})
  if(pch_targets)
    add_dependencies(korvel_header_check ${pch_targets})
  endif()
endfunction()
