# The units written at configure time from the group lists.
#
# A generic algorithm over the whole syntax tree is instantiated group by
# group, each group's part in a unit of its own, so that no unit holds the
# whole tree. Such a unit holds nothing but the expansion of one group's
# list, so none is written by hand: configuring writes one per group into
# the build folder, as generated/<path>_<group>.cpp (path: where the
# algorithm's own files are; generated/src/syntax/json/writer_dml.cpp is the
# JSON writer of the dml group), and a group added to a list gets its unit
# of every algorithm at the next configure. The lists:
#   - the statement groups, KORVEL_STATEMENT_GROUP_<NAME> as named in
#     KORVEL_STATEMENT_GROUPS (src/syntax/ast/statement_groups.h); the
#     validator also takes the group's operations, KORVEL_VISIT_OPERATIONS_<NAME>
#     (src/syntax/walk/operations.h);
#   - the type units, KORVEL_TYPE_UNIT_<NAME> as named in KORVEL_TYPE_UNITS
#     (src/syntax/ast/type_units.h), those of KORVEL_TYPE_UNITS_WALKED being
#     roots of the tree walks too.
# The heavy units (cmake/heavy_units.txt) name a generated unit by that path.

set(KORVEL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(korvel_lists_statement src/syntax/ast/statement_groups.h)
set(korvel_lists_type_units src/syntax/ast/type_units.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/${korvel_lists_statement} ${CMAKE_SOURCE_DIR}/${korvel_lists_type_units})

# The names N of the lists <prefix>N that `#define <macro>(X, a)` in the
# text expands, in order, through the other lists of the text it names.
function(korvel_list_names out text macro prefix)
  string(REGEX MATCH "\n#define ${macro}\\([^)]*\\)([^\n]*\\\\\n)*[^\n]*" body "${text}")
  if(NOT body)
    message(FATAL_ERROR "korvel: no list ${macro}")
  endif()
  string(REGEX REPLACE "^\n#define [A-Z0-9_]+\\([^)]*\\)" "" body "${body}")
  string(REGEX MATCHALL "KORVEL_[A-Z0-9_]+\\(" calls "${body}")
  set(names)
  foreach(call IN LISTS calls)
    string(REGEX REPLACE "\\($" "" call ${call})
    if(call MATCHES "^${prefix}([A-Z0-9_]+)$")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(text MATCHES "\n#define ${call}\\(")
      korvel_list_names(nested "${text}" ${call} ${prefix})
      list(APPEND names ${nested})
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

function(korvel_group_names out header macro prefix)
  file(READ ${CMAKE_SOURCE_DIR}/${header} text)
  korvel_list_names(names "${text}" ${macro} ${prefix})
  set(${out} ${names} PARENT_SCOPE)
endfunction()

korvel_group_names(KORVEL_STATEMENT_GROUP_NAMES ${korvel_lists_statement}
                    KORVEL_STATEMENT_GROUPS KORVEL_STATEMENT_GROUP_)
korvel_group_names(KORVEL_TYPE_UNIT_NAMES ${korvel_lists_type_units} KORVEL_TYPE_UNITS KORVEL_TYPE_UNIT_)
korvel_group_names(KORVEL_WALKED_TYPE_UNIT_NAMES ${korvel_lists_type_units}
                    KORVEL_TYPE_UNITS_WALKED KORVEL_TYPE_UNIT_)

# The types each list names, as the preprocessor expands it from the rows:
# <var>_<NAME> for the list <prefix><NAME> of header, for each NAME given.
function(korvel_read_list_types var header prefix)
  set(probe ${CMAKE_BINARY_DIR}/${var}.probe)
  set(text "#include \"${CMAKE_SOURCE_DIR}/${header}\"\n#define KORVEL_LIST_TYPE_(a, T) T\n")
  foreach(name IN LISTS ARGN)
    string(APPEND text "korvel_list ${name} ${prefix}${name}(KORVEL_LIST_TYPE_, _)\n")
  endforeach()
  file(CONFIGURE OUTPUT ${probe} CONTENT "${text}" @ONLY)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -E -P -x c++ -I${CMAKE_SOURCE_DIR}/src ${probe}
                  OUTPUT_VARIABLE out RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "korvel: the lists ${prefix}* of ${header} do not expand")
  endif()
  string(REGEX MATCHALL "korvel_list [A-Z0-9_]+[^\n]*" lines "${out}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^korvel_list ([A-Z0-9_]+) (.*)$")
      set(name ${CMAKE_MATCH_1})
      string(STRIP "${CMAKE_MATCH_2}" types)
      string(REGEX REPLACE " +" ";" types "${types}")
      set(${var}_${name} ${types} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# The payload types of every statement group, KORVEL_GROUP_TYPES_<NAME>. A
# walk's unit of a group names them itself (FAMILIES below), so that it
# includes no rows: a row added to one group leaves the other groups' units
# alone. The types of every type unit likewise, KORVEL_TYPE_UNIT_TYPES_<NAME>
# (TYPE_UNITS below).
korvel_read_list_types(KORVEL_GROUP_TYPES ${korvel_lists_statement} KORVEL_STATEMENT_GROUP_
                       ${KORVEL_STATEMENT_GROUP_NAMES})
korvel_read_list_types(KORVEL_TYPE_UNIT_TYPES ${korvel_lists_type_units} KORVEL_TYPE_UNIT_
                       ${KORVEL_TYPE_UNIT_NAMES})

# The header of src/syntax/ast/ that defines each tree type (`struct T {` at
# the start of a line), korvel_header_of_<T>, and the types each header
# declares without defining them (`struct T;`), korvel_declared_in_<header>:
# a walk that reaches such a type needs its header too. Statement is walked
# apart (walk/walker.h), so a body of statements needs no rows.
file(GLOB korvel_ast_headers ${CMAKE_SOURCE_DIR}/src/syntax/ast/*.h)
foreach(header IN LISTS korvel_ast_headers)
  file(STRINGS ${header} defined REGEX "^struct [A-Za-z0-9_]+( {|;)")
  get_filename_component(name ${header} NAME)
  string(MAKE_C_IDENTIFIER ${name} key)
  set(korvel_declared_in_${key})
  # the enumerations declared ahead of their values
  file(STRINGS ${header} enums REGEX "^enum class [A-Za-z0-9_]+ : [a-z0-9_]+( {|;)")
  set(korvel_enums_declared_in_${key})
  foreach(line IN LISTS enums)
    string(REGEX REPLACE "^enum class ([A-Za-z0-9_]+).*" "\\1" type "${line}")
    if(line MATCHES "^enum class [A-Za-z0-9_]+ : [a-z0-9_]+;")
      list(APPEND korvel_enums_declared_in_${key} ${type})
    else()
      set(korvel_header_of_${type} syntax/ast/${name})
    endif()
  endforeach()
  foreach(line IN LISTS defined)
    string(REGEX REPLACE "^struct ([A-Za-z0-9_]+).*" "\\1" type "${line}")
    if(line MATCHES ";$")
      if(NOT type STREQUAL "Statement")
        list(APPEND korvel_declared_in_${key} ${type})
      endif()
    else()
      set(korvel_header_of_${type} syntax/ast/${name})
    endif()
  endforeach()
endforeach()

# The headers a walk of the types needs: those that define them, and those
# that define the types these headers only declare, and so on; with
# korvel_headers_with_enums set, the enumerations they only declare too
# (an algorithm that writes a member of one needs its values, a walk does
# not).
function(korvel_headers_of out)
  set(headers)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo type)
    if(NOT korvel_header_of_${type})
      message(FATAL_ERROR "korvel: no header of src/syntax/ast/ defines ${type}")
    endif()
    set(header ${korvel_header_of_${type}})
    if(NOT header IN_LIST headers)
      list(APPEND headers ${header})
      get_filename_component(name ${header} NAME)
      string(MAKE_C_IDENTIFIER ${name} key)
      list(APPEND todo ${korvel_declared_in_${key}})
      if(korvel_headers_with_enums)
        list(APPEND todo ${korvel_enums_declared_in_${key}})
      endif()
    endif()
  endwhile()
  list(SORT headers)
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The statement families' groups: every group but the query-level ones.
korvel_group_names(KORVEL_FAMILY_GROUP_NAMES ${korvel_lists_statement}
                    KORVEL_STATEMENT_FAMILY_GROUPS KORVEL_STATEMENT_GROUP_)

# For a unit that instantiates an algorithm over the types given and
# includes the headers `includes` (a list, each found as the compiler finds
# it): the headers that define the types, and every type that a header they
# reach, through any chain of headers of src/, declares without defining it
# (an enumeration too), and so on (headers_out); and every file the unit
# reaches (seen_out). A type the unit does not reach that way is not
# complete there, so no algorithm over it can be instantiated there.
function(korvel_unit_headers headers_out seen_out includes)
  set(korvel_headers_with_enums 1)
  korvel_headers_of(headers ${ARGN})
  set(roots_of_includes)
  foreach(name IN LISTS includes)
    set(found)
    foreach(root IN LISTS korvel_include_roots)
      if(NOT found AND EXISTS ${root}/${name})
        set(found ${root}/${name})
      endif()
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "korvel: a generated unit includes ${name}, which no include folder holds")
    endif()
    list(APPEND roots_of_includes ${found})
  endforeach()
  while(1)
    set(seen)
    set(todo ${headers})
    list(TRANSFORM todo PREPEND ${CMAKE_SOURCE_DIR}/src/)
    list(PREPEND todo ${roots_of_includes})
    while(todo)
      list(POP_FRONT todo file)
      if(NOT file IN_LIST seen)
        list(APPEND seen ${file})
        korvel_includes_of(incs ${file})
        list(APPEND todo ${incs})
      endif()
    endwhile()
    set(declared)
    foreach(file IN LISTS seen)
      if(file MATCHES "/src/syntax/ast/[^/]+$")
        get_filename_component(name ${file} NAME)
        string(MAKE_C_IDENTIFIER ${name} key)
        list(APPEND declared ${korvel_declared_in_${key}} ${korvel_enums_declared_in_${key}})
      endif()
    endforeach()
    set(more)
    foreach(type IN LISTS declared)
      # (a name declared and never defined is never met)
      if(korvel_header_of_${type} AND NOT ${CMAKE_SOURCE_DIR}/src/${korvel_header_of_${type}} IN_LIST seen)
        list(APPEND more ${type})
      endif()
    endforeach()
    if(NOT more)
      break()
    endif()
    korvel_headers_of(found ${more})
    list(APPEND headers ${found})
    list(REMOVE_DUPLICATES headers)
    list(SORT headers)
  endwhile()
  set(${headers_out} ${headers} PARENT_SCOPE)
  set(${seen_out} ${seen} PARENT_SCOPE)
endfunction()

# The types given that a header of `seen` (as korvel_unit_headers gives it)
# defines: those a unit can meet.
function(korvel_types_defined_in out seen)
  set(types)
  foreach(type IN LISTS ARGN)
    if(${CMAKE_SOURCE_DIR}/src/${korvel_header_of_${type}} IN_LIST seen)
      list(APPEND types ${type})
    endif()
  endforeach()
  set(${out} ${types} PARENT_SCOPE)
endfunction()

# The roots of the statement families' groups, and of every type unit.
set(korvel_family_roots)
foreach(g IN LISTS KORVEL_FAMILY_GROUP_NAMES)
  list(APPEND korvel_family_roots ${KORVEL_GROUP_TYPES_${g}})
endforeach()
set(korvel_type_unit_roots)
foreach(u IN LISTS KORVEL_TYPE_UNIT_NAMES)
  list(APPEND korvel_type_unit_roots ${KORVEL_TYPE_UNIT_TYPES_${u}})
endforeach()

# `#define <name>(X, a)` over the types given, one X(a, T) a line.
function(korvel_list_macro out name)
  set(text "#define ${name}(X, a)")
  foreach(type IN LISTS ARGN)
    string(APPEND text " \\\n  X(a, ${type})")
  endforeach()
  set(${out} "${text}\n" PARENT_SCOPE)
endfunction()

set(KORVEL_GENERATED_UNITS)

# korvel_generated_units(TARGET target PATH path ABOUT text [ONE_UNIT] [FAMILIES [ROOTS] | TYPE_UNITS]
#                     GROUPS NAME... [EXCEPT NAME...] INCLUDES header...
#                     [NAMESPACE name] BODY line...)
# writes generated/<path>_<name>.cpp for each group NAME (in lower case in
# the file name) but the EXCEPT ones, holding the includes and the body
# lines (in the namespace, when one is named), with @F@ in them replaced by
# NAME, and adds it to the target; with ONE_UNIT, one unit generated/<path>.cpp
# holds the body lines of every group. With FAMILIES, the unit lists the
# group's types itself (KORVEL_UNIT_GROUP_<NAME>, in place of the body's
# KORVEL_STATEMENT_GROUP_<NAME>) and includes the headers that define them,
# so that it compiles again only when its own group or families change;
# with ROOTS, it lists too the family roots of the other groups it can meet
# (KORVEL_UNIT_OTHER_ROOTS_<NAME>) and includes every header their
# algorithm needs (korvel_unit_headers). With TYPE_UNITS, the names are type
# units: the unit lists the unit's types itself (KORVEL_UNIT_TYPES_<NAME>,
# in place of the body's KORVEL_TYPE_UNIT_<NAME>), includes every header
# their algorithm needs, and lists the roots of the type units it can meet,
# its own among them (KORVEL_UNIT_ROOTS_<NAME>), and those of the statement
# families' groups (KORVEL_UNIT_FAMILY_ROOTS_<NAME>), so that it includes no
# rows and compiles again only when a header it meets changes. A
# file is rewritten only when its text changes, so a configure recompiles
# nothing that stays the same.
function(korvel_generated_units)
  cmake_parse_arguments(PARSE_ARGV 0 U "ONE_UNIT;FAMILIES;ROOTS;TYPE_UNITS" "TARGET;PATH;ABOUT;NAMESPACE"
                        "GROUPS;EXCEPT;INCLUDES;BODY")
  set(groups ${U_GROUPS})
  if(U_EXCEPT)
    list(REMOVE_ITEM groups ${U_EXCEPT})
  endif()
  string(CONCAT head "// Written by cmake/generated_units.cmake when the build is configured (edit\n"
                "// the group lists, not this file).\n// ${U_ABOUT}: ")
  set(head_includes "")
  foreach(header IN LISTS U_INCLUDES)
    string(APPEND head_includes "#include \"${header}\"\n")
  endforeach()
  list(JOIN U_BODY "\n" body)
  if(U_ONE_UNIT)
    list(JOIN groups "," batches)
    list(TRANSFORM groups TOLOWER OUTPUT_VARIABLE names)
    list(JOIN names ", " names)
    set(files ${KORVEL_GENERATED_DIR}/${U_PATH}.cpp)
  else()
    set(batches ${groups})
    set(names ${groups})
    list(TRANSFORM names TOLOWER)
    set(files ${names})
    list(TRANSFORM files PREPEND ${KORVEL_GENERATED_DIR}/${U_PATH}_)
    list(TRANSFORM files APPEND .cpp)
  endif()
  set(units ${KORVEL_GENERATED_UNITS})
  foreach(batch name file IN ZIP_LISTS batches names files)
    set(text "")
    set(includes "${head_includes}")
    set(lists "")
    string(REPLACE "," ";" batch "${batch}")
    foreach(F IN LISTS batch)
      string(REPLACE "@F@" ${F} part "${body}")
      if(U_FAMILIES)
        # the group's types and the headers that define them, in place of
        # the group's list from the rows
        string(REPLACE "KORVEL_STATEMENT_GROUP_${F}(" "KORVEL_UNIT_GROUP_${F}(" part "${part}")
        korvel_list_macro(list KORVEL_UNIT_GROUP_${F} ${KORVEL_GROUP_TYPES_${F}})
        string(APPEND lists "${list}")
        if(U_ROOTS)
          korvel_unit_headers(headers seen "${U_INCLUDES}" ${KORVEL_GROUP_TYPES_${F}})
          set(others)
          foreach(g IN LISTS KORVEL_FAMILY_GROUP_NAMES)
            if(NOT g STREQUAL F)
              list(APPEND others ${KORVEL_GROUP_TYPES_${g}})
            endif()
          endforeach()
          korvel_types_defined_in(roots "${seen}" ${others})
          korvel_list_macro(list KORVEL_UNIT_OTHER_ROOTS_${F} ${roots})
          string(APPEND lists "${list}")
        else()
          korvel_headers_of(headers ${KORVEL_GROUP_TYPES_${F}})
        endif()
      elseif(U_TYPE_UNITS)
        # the type unit's types, in place of its list from the rows, the
        # headers of all it meets, the roots of the type units and of the
        # statement families it can meet
        string(REPLACE "KORVEL_TYPE_UNIT_${F}(" "KORVEL_UNIT_TYPES_${F}(" part "${part}")
        korvel_unit_headers(headers seen "${U_INCLUDES}" ${KORVEL_TYPE_UNIT_TYPES_${F}})
        korvel_types_defined_in(roots "${seen}" ${korvel_type_unit_roots})
        # and Statement, which every unit can name (ast/fwd.h) and only the
        # units of the rows complete: it is met through boxes and lists
        list(APPEND roots Statement)
        list(REMOVE_DUPLICATES roots)
        korvel_types_defined_in(family_roots "${seen}" ${korvel_family_roots})
        korvel_list_macro(list KORVEL_UNIT_TYPES_${F} ${KORVEL_TYPE_UNIT_TYPES_${F}})
        string(APPEND lists "${list}")
        korvel_list_macro(list KORVEL_UNIT_ROOTS_${F} ${roots})
        string(APPEND lists "${list}")
        korvel_list_macro(list KORVEL_UNIT_FAMILY_ROOTS_${F} ${family_roots})
        string(APPEND lists "${list}")
      endif()
      if(U_FAMILIES OR U_TYPE_UNITS)
        foreach(header IN LISTS headers)
          string(APPEND includes "#include \"${header}\"\n")
        endforeach()
      endif()
      string(APPEND text "${part}\n")
    endforeach()
    if(U_NAMESPACE)
      set(text "namespace ${U_NAMESPACE} {\n${text}}  // namespace ${U_NAMESPACE}\n")
    endif()
    if(lists)
      set(text "${lists}\n${text}")
    endif()
    file(CONFIGURE OUTPUT ${file} CONTENT "${head}${name}.\n${includes}\n${text}" @ONLY)
    target_sources(${U_TARGET} PRIVATE ${file})
    list(APPEND units ${file})
  endforeach()
  set(KORVEL_GENERATED_UNITS ${units} PARENT_SCOPE)
endfunction()

# The JSON writer and reader of a group: its own roots, and extern lines for
# the other families' roots it holds, so that it compiles again only when
# its group, or a family it holds, changes. The DML group's roots are
# declared with the query level's (writer.h, reader.h); the families' are
# instantiated.
foreach(kind JSON READ)
  if(kind STREQUAL "JSON")
    set(korvel_json_side writer)
  else()
    set(korvel_json_side reader)
  endif()
  korvel_generated_units(TARGET korvel_tree PATH src/syntax/json/${korvel_json_side} FAMILIES ROOTS
    ABOUT "The JSON ${korvel_json_side} of the statement group"
    GROUPS DML INCLUDES syntax/json/${korvel_json_side}.h
    NAMESPACE korvel BODY "KORVEL_UNIT_OTHER_ROOTS_@F@(KORVEL_${kind}_EXTERN_ROOT, _)"
                          "KORVEL_STATEMENT_GROUP_@F@(KORVEL_${kind}_DEFINE_ROOT, _)")
  korvel_generated_units(TARGET korvel_tree PATH src/syntax/json/${korvel_json_side} FAMILIES ROOTS
    ABOUT "The JSON ${korvel_json_side} of the statement group"
    GROUPS ${KORVEL_FAMILY_GROUP_NAMES} INCLUDES syntax/json/${korvel_json_side}.h
    NAMESPACE korvel BODY "KORVEL_UNIT_OTHER_ROOTS_@F@(KORVEL_${kind}_EXTERN_ROOT, _)"
                          "KORVEL_STATEMENT_GROUP_@F@(KORVEL_${kind}_INSTANTIATE_ROOT, _)")
endforeach()
korvel_generated_units(TARGET korvel_render PATH src/syntax/render/capability FAMILIES
  ABOUT "The capability check's walk of the statement group"
  GROUPS ${KORVEL_STATEMENT_GROUP_NAMES} INCLUDES syntax/render/capability_checker.h
  NAMESPACE korvel BODY "KORVEL_STATEMENT_GROUP_@F@(KORVEL_WALK_DEFINE_ROOT, CapabilityChecker)")
korvel_generated_units(TARGET korvel_render PATH src/syntax/render/fragment FAMILIES
  ABOUT "The fragment search's walk of the statement group"
  GROUPS ${KORVEL_STATEMENT_GROUP_NAMES} INCLUDES syntax/render/fragment_printer.h
  NAMESPACE korvel BODY "KORVEL_STATEMENT_GROUP_@F@(KORVEL_WALK_DEFINE_ROOT, FragmentSearch)")
korvel_generated_units(TARGET korvel_api PATH src/frontend/api/validator FAMILIES
  ABOUT "The validator's operations and walk of the statement group"
  GROUPS ${KORVEL_STATEMENT_GROUP_NAMES} EXCEPT QUERY  # validator_query.cpp, with the queries' own types
  INCLUDES frontend/api/validator_ops.h
  NAMESPACE korvel BODY "KORVEL_VISIT_OPERATIONS_@F@(KORVEL_VALIDATOR_OP)"
                        "KORVEL_STATEMENT_GROUP_@F@(KORVEL_WALK_DEFINE_ROOT, DocumentValidator)")
korvel_generated_units(TARGET korvel_api PATH src/frontend/api/compare/payloads FAMILIES
  ABOUT "The tree comparison of the statement group's payloads"
  GROUPS ${KORVEL_STATEMENT_GROUP_NAMES} EXCEPT QUERY DML  # compare/query.cpp, compare/dml.cpp
  INCLUDES frontend/api/compare/comparer.h
  NAMESPACE korvel::tree_compare BODY "KORVEL_COMPARE_STATEMENTS_TEMPLATE"
                                      "KORVEL_STATEMENT_GROUP_@F@(KORVEL_COMPARE_STATEMENT_DEFINE, _)")
# The comment-anchor walk costs little per group: the groups share two
# units, the query, DDL and DML statements one, every other group the other.
set(korvel_anchor_groups QUERY DDL_TABLE DDL_OBJECTS DML)
korvel_generated_units(TARGET korvel_format PATH src/frontend/format/anchors_statements ONE_UNIT FAMILIES
  ABOUT "The comment-anchor walk of the statement groups"
  GROUPS ${korvel_anchor_groups} INCLUDES frontend/format/anchor_collector.h
  NAMESPACE korvel BODY "KORVEL_STATEMENT_GROUP_@F@(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)")
korvel_generated_units(TARGET korvel_format PATH src/frontend/format/anchors_other_statements ONE_UNIT FAMILIES
  ABOUT "The comment-anchor walk of the statement groups"
  GROUPS ${KORVEL_STATEMENT_GROUP_NAMES} EXCEPT ${korvel_anchor_groups} INCLUDES frontend/format/anchor_collector.h
  NAMESPACE korvel BODY "KORVEL_STATEMENT_GROUP_@F@(KORVEL_WALK_DEFINE_ROOT, AnchorCollector)")

# The walks over the types themselves (the writer's schema table, the walk
# audit, the round-trip test's generator, schema_dump): a unit of each type unit, which marks the roots it
# meets and declares their parts itself (TYPE_UNITS), so that it includes no
# rows: a statement added to one family compiles again only the units that
# meet that family's headers.
if(TARGET test_tree)
  korvel_generated_units(TARGET test_tree PATH tests/cpp/tree/types/schema_table TYPE_UNITS
    ABOUT "The writer's schema table over the types of the unit"
    GROUPS ${KORVEL_TYPE_UNIT_NAMES} EXCEPT STATEMENT  # in test_schema_table.cpp
    INCLUDES tree/types/schema_table.h
    BODY "namespace korvel {" "KORVEL_UNIT_ROOTS_@F@(KORVEL_TYPE_UNIT_ROOT, _)"
         "KORVEL_UNIT_FAMILY_ROOTS_@F@(KORVEL_JSON_EXTERN_ROOT, _)" "}  // namespace korvel" ""
         "namespace korvel::schema_table {" "KORVEL_UNIT_ROOTS_@F@(KORVEL_SCHEMA_TABLE_DECLARE_ROOT, _)"
         "KORVEL_TYPE_UNIT_@F@(KORVEL_SCHEMA_TABLE_DEFINE_ROOT, _)" "}  // namespace korvel::schema_table")
endif()
if(TARGET test_reader)
  korvel_generated_units(TARGET test_reader PATH tests/cpp/reader/round_trip TYPE_UNITS
    ABOUT "The round-trip test's generator over the types of the unit"
    GROUPS ${KORVEL_TYPE_UNIT_NAMES} EXCEPT STATEMENT  # in test_round_trip.cpp
    INCLUDES reader/round_trip.h
    BODY "namespace korvel {" "KORVEL_UNIT_ROOTS_@F@(KORVEL_TYPE_UNIT_ROOT, _)" "}  // namespace korvel" ""
         "namespace korvel::round_trip {" "KORVEL_UNIT_ROOTS_@F@(KORVEL_ROUND_TRIP_DECLARE_ROOT, _)"
         "KORVEL_TYPE_UNIT_@F@(KORVEL_ROUND_TRIP_DEFINE_ROOT, _)" "}  // namespace korvel::round_trip")
endif()
if(TARGET test_walk)
  set(korvel_inline_type_units ${KORVEL_TYPE_UNIT_NAMES})
  list(REMOVE_ITEM korvel_inline_type_units ${KORVEL_WALKED_TYPE_UNIT_NAMES})
  set(korvel_audit_body "namespace korvel {" "KORVEL_UNIT_ROOTS_@F@(KORVEL_TYPE_UNIT_ROOT, _)"
                        "KORVEL_UNIT_FAMILY_ROOTS_@F@(KORVEL_WALK_EXTERN_ROOT, audit::Recorder)"
                        "}  // namespace korvel" ""
                        "namespace korvel::audit {" "KORVEL_UNIT_ROOTS_@F@(KORVEL_AUDIT_DECLARE_ROOT, _)"
                        "KORVEL_TYPE_UNIT_@F@(KORVEL_AUDIT_DEFINE_ROOT, _)" "}  // namespace korvel::audit")
  korvel_generated_units(TARGET test_walk PATH tests/cpp/walk/audit TYPE_UNITS
    ABOUT "The walk audit over the types of the unit, and the recording visitor's walk of them"
    GROUPS ${KORVEL_WALKED_TYPE_UNIT_NAMES} INCLUDES walk/audit.h
    BODY ${korvel_audit_body} ""
         "namespace korvel {" "KORVEL_TYPE_UNIT_@F@(KORVEL_WALK_DEFINE_ROOT, audit::Recorder)" "}  // namespace korvel")
  korvel_generated_units(TARGET test_walk PATH tests/cpp/walk/audit TYPE_UNITS
    ABOUT "The walk audit over the types of the unit (walked inline by their holders)"
    GROUPS ${korvel_inline_type_units} INCLUDES walk/audit.h BODY ${korvel_audit_body})
endif()
if(TARGET schema_dump)
  target_include_directories(schema_dump PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  # (its header is found in tools/, as schema_dump's units find it)
  set(korvel_include_roots_before_dump ${korvel_include_roots})
  list(APPEND korvel_include_roots ${CMAKE_SOURCE_DIR}/tools)
  korvel_generated_units(TARGET schema_dump PATH tools/schema_dump/dump TYPE_UNITS
    ABOUT "The dump of the types of the unit"
    GROUPS ${KORVEL_TYPE_UNIT_NAMES} EXCEPT STATEMENT  # in schema_dump.cpp
    INCLUDES schema_dump/dumper.h
    NAMESPACE korvel BODY "KORVEL_UNIT_ROOTS_@F@(KORVEL_TYPE_UNIT_ROOT, _)"
                          "KORVEL_UNIT_FAMILY_ROOTS_@F@(KORVEL_READ_EXTERN_ROOT, _)"
                          "KORVEL_UNIT_ROOTS_@F@(KORVEL_DUMP_DECLARE_ROOT, _)"
                          "KORVEL_TYPE_UNIT_@F@(KORVEL_DUMP_DEFINE_ROOT, _)")
  set(korvel_include_roots ${korvel_include_roots_before_dump})
endif()

# A unit of a group no list names any more is removed.
file(GLOB_RECURSE korvel_stale ${KORVEL_GENERATED_DIR}/*.cpp)
if(korvel_stale)
  list(REMOVE_ITEM korvel_stale ${KORVEL_GENERATED_UNITS})
  if(korvel_stale)
    file(REMOVE ${korvel_stale})
  endif()
endif()
