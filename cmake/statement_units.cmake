# The statement units of each room, apart from its query units.
#
# A room's units are of two kinds: those that see the rows of the Statement
# variant (ast/statement_groups.h, through ast/statement.h or any other
# header of src/) and the others, which see the tree below the statements
# and at most the statement families they include themselves (a printer of
# one family includes that family's header alone). The two kinds compile
# on precompiled headers of their own: the others on KORVEL_TREE_PCH or
# KORVEL_PARSER_PCH (query_types.h, with the parser engine for the parser
# and the rooms above it), which no statement edit touches, and the units
# of the rows on one header of the whole tree, KORVEL_PARSER_STATEMENT_PCH
# (all_types.h, with the engine), that the target korvel_statement_pch
# owns. A new statement changes the rows, so the units of the rows and that
# header compile again whatever they hold; any other unit compiles again
# only when a header it includes changes.
#
# The whole tree precompiled costs about half a gigabyte of disk per header
# (more in a sanitized build), so the syntax rooms' statement units do not
# get one of their own without the engine: they load the parser's engine
# too, which they never use. The header is precompiled by a target of its
# own, not by the parser's statement units, because those build on the
# tree room, whose statement units would then wait on them: a cycle.
# Every room's options must agree with the parser's on what gcc checks in
# a precompiled header (the -f and -O options, the macros): they all take
# the project's options and add only warning options. A header that does
# not match is skipped with an "invalid PCH" warning (-Winvalid-pch), and
# the unit then parses the tree itself: a slow build, not a wrong one.
#
# Since a unit sees more than it includes, an include it misses shows only
# in a build without precompiled headers (-DKORVEL_PCH=OFF): every unit
# includes the headers it uses, as the split below needs anyway.
#
# The split is read from the include graph when the build is configured: a
# unit whose includes reach the rows, through any chain of headers of src/,
# is a statement unit. A new file lands on the right side with no list to
# edit (adding a file reconfigures: the rooms' globs). An include added to
# or dropped from an existing file moves its unit at the next configure;
# until then the unit still compiles, on the other side's PCH, since every
# unit includes the headers it uses.
#
# korvel_statement_units(room [PCH HEADERS...] [FROM target])
# moves the statement units of room into an OBJECT library room_statements,
# whose objects the room's library holds, compiled with the room's options
# and include folders, on the PCH HEADERS or on that of FROM.
#
# korvel_statement_pch(name HEADERS...) makes the target name that owns the
# precompiled HEADERS: an OBJECT library of one empty unit, which nothing
# links, built with the project's options and the include folder src/.

set(korvel_src ${CMAKE_SOURCE_DIR}/src)
# The folders a quoted include is looked up in, as the compiler does: src/,
# and for the C++ tests their own folder.
set(korvel_include_roots ${korvel_src} ${CMAKE_SOURCE_DIR}/tests/cpp)

function(korvel_includes_of out file)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(dir ${file} DIRECTORY)
  set(found)
  foreach(line IN LISTS lines)
    if(line MATCHES "\"([^\"]+)\"")
      set(name ${CMAKE_MATCH_1})
      set(root_found)
      foreach(root IN LISTS korvel_include_roots)
        if(NOT root_found AND EXISTS ${root}/${name})
          set(root_found ${root}/${name})
        endif()
      endforeach()
      if(root_found)
        list(APPEND found ${root_found})
      elseif(EXISTS ${dir}/${name})
        get_filename_component(full ${dir}/${name} ABSOLUTE)
        list(APPEND found ${full})
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The rows of the Statement variant: a unit that reaches them sees the whole
# statement enumeration.
set(korvel_statement_headers ${korvel_src}/syntax/ast/statement_groups.h)

# Whether file reaches the rows. Each header's answer is kept (in
# a global property) so that the scan reads every header once.
function(korvel_reaches_statements out file)
  string(MAKE_C_IDENTIFIER "${file}" key)
  get_property(known GLOBAL PROPERTY korvel_reach_${key} SET)
  if(known)
    get_property(answer GLOBAL PROPERTY korvel_reach_${key})
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  # a header met again on its own chain (a cycle, which #pragma once
  # breaks) adds nothing to the chain's answer
  set_property(GLOBAL PROPERTY korvel_reach_${key} 0)
  set(answer 0)
  if(file IN_LIST korvel_statement_headers)
    set(answer 1)
  else()
    korvel_includes_of(incs ${file})
    foreach(i IN LISTS incs)
      korvel_reaches_statements(r ${i})
      if(r)
        set(answer 1)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY korvel_reach_${key} ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

function(korvel_statement_pch name)
  set(stub ${CMAKE_BINARY_DIR}/statement_pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${stub} CONTENT "// Owns the precompiled statement headers (cmake/statement_units.cmake).\n" @ONLY)
  add_library(${name} OBJECT ${stub})
  target_include_directories(${name} PRIVATE ${korvel_src})
  korvel_pch(${name} HEADERS ${ARGN})
endfunction()

function(korvel_statement_units room)
  cmake_parse_arguments(S "" "FROM" "PCH" ${ARGN})
  get_target_property(srcs ${room} SOURCES)
  if(NOT srcs)
    return()
  endif()
  set(statement_srcs)
  foreach(src IN LISTS srcs)
    if(NOT IS_ABSOLUTE ${src})
      set(src ${CMAKE_CURRENT_SOURCE_DIR}/${src})
    endif()
    korvel_reaches_statements(r ${src})
    if(r)
      list(APPEND statement_srcs ${src})
    endif()
  endforeach()
  list(LENGTH statement_srcs n)
  if(n EQUAL 0)
    return()
  endif()
  set(query_srcs ${srcs})
  list(REMOVE_ITEM query_srcs ${statement_srcs})
  set_property(TARGET ${room} PROPERTY SOURCES ${query_srcs})
  set(lib ${room}_statements)
  add_library(${lib} OBJECT ${statement_srcs})
  # the room's usage requirements (include folders, the rooms below) and its
  # own compile options
  get_target_property(deps ${room} LINK_LIBRARIES)
  if(deps)
    target_link_libraries(${lib} PUBLIC ${deps})
  endif()
  target_include_directories(${lib} PUBLIC ${korvel_src})
  get_target_property(opts ${room} COMPILE_OPTIONS)
  if(opts)
    target_compile_options(${lib} PRIVATE ${opts})
  endif()
  get_target_property(dirs ${room} INCLUDE_DIRECTORIES)
  if(dirs)
    target_include_directories(${lib} PRIVATE ${dirs})
  endif()
  target_sources(${room} PRIVATE $<TARGET_OBJECTS:${lib}>)
  if(S_FROM)
    korvel_pch(${lib} FROM ${S_FROM})
  elseif(S_PCH)
    korvel_pch(${lib} HEADERS ${S_PCH})
  endif()
  list(LENGTH srcs all)
  message(STATUS "korvel: ${room}: ${n} of ${all} units see the statements")
endfunction()
