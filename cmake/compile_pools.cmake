# The compile pools of every build (package, developer, tools/test.sh).
#
# korvel_heavy: the precompiled headers and the units of KORVEL_HEAVY_UNITS,
#   KORVEL_HEAVY_JOBS at once (default: the memory this build may use / 2 GB,
#   at least 1; the memory is the machine's, or its memory cgroup's limit
#   when lower).
# every other unit: as many at once as the build tool runs (ninja: the cores
#   + 2), unless KORVEL_COMPILE_JOBS caps all compiles.
#
# KORVEL_COMPILE_LOG=<file> appends each compile's peak resident memory (kB),
# wall and user seconds, object file and system seconds to <file> (GNU time;
# tools/compile_report.py sums it); compile with CCACHE_DISABLE=1 for the
# compiler's own figures.

# The heavy units: every unit measured above 800 MB (peak resident memory
# of one compile with KORVEL_COMPILE_LOG and CCACHE_DISABLE=1, GCC 12,
# Release; the C++ tests and schema_dump at -O0), besides the precompiled
# headers (about 1.3-1.4 GB each, always in the pool). The largest take about
# 1.4 GB; most other units stay within 0.5-0.8 GB. The list is a measured
# output, cmake/heavy_units.txt: after a unit is split or added, build with
# the log and write it again,
#   python tools/compile_report.py LOG --build DIR --heavy cmake/heavy_units.txt
# A listed path is from the top of the source tree, or, under generated/,
# from the build folder (the units of cmake/generated_units.cmake).
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/heavy_units.txt korvel_listed REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/heavy_units.txt)
set(KORVEL_HEAVY_UNITS)
foreach(unit IN LISTS korvel_listed)
  if(unit MATCHES "^generated/")
    list(APPEND KORVEL_HEAVY_UNITS ${CMAKE_BINARY_DIR}/${unit})
  else()
    list(APPEND KORVEL_HEAVY_UNITS ${CMAKE_SOURCE_DIR}/${unit})
  endif()
endforeach()

# The memory this build may use, in MiB: the machine's, or less when the
# process runs in a memory cgroup (v1 or v2) with a lower limit.
function(korvel_usable_memory out)
  cmake_host_system_information(RESULT mib QUERY TOTAL_PHYSICAL_MEMORY)
  if(EXISTS /proc/self/cgroup)
    file(STRINGS /proc/self/cgroup lines)
    foreach(line ${lines})
      set(limit_file "")
      if(line MATCHES "^[0-9]+:([^:]*,)?memory(,[^:]*)?:(.*)$")
        set(limit_file /sys/fs/cgroup/memory${CMAKE_MATCH_3}/memory.limit_in_bytes)
      elseif(line MATCHES "^0::(.*)$")
        set(limit_file /sys/fs/cgroup${CMAKE_MATCH_1}/memory.max)
      endif()
      if(limit_file AND EXISTS ${limit_file})
        file(STRINGS ${limit_file} limit LIMIT_COUNT 1)
        # "max" (v2) or a huge number (v1) mean no limit; the number may not
        # fit CMake's integers, so compare by length first
        if(limit MATCHES "^[0-9]+$")
          string(LENGTH "${limit}" digits)
          if(digits LESS 16)
            math(EXPR limit_mib "${limit} / 1048576")
            if(limit_mib LESS mib)
              set(mib ${limit_mib})
            endif()
          endif()
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${mib} PARENT_SCOPE)
endfunction()

korvel_usable_memory(KORVEL_USABLE_MIB)
math(EXPR korvel_default_heavy "${KORVEL_USABLE_MIB} / 2048")
if(korvel_default_heavy LESS 1)
  set(korvel_default_heavy 1)
endif()
set(KORVEL_HEAVY_JOBS "" CACHE STRING "heavy compiles at once (empty: the usable memory / 2 GB, at least 1)")
set(KORVEL_COMPILE_JOBS 0 CACHE STRING "cap on all parallel compiles (0: no cap)")
set(KORVEL_COMPILE_LOG "" CACHE FILEPATH "log each compile's peak memory here (empty: no log)")
if(KORVEL_COMPILE_LOG)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/tools/compile_peak.sh ${KORVEL_COMPILE_LOG}
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

if(KORVEL_HEAVY_JOBS)
  set(korvel_heavy_jobs ${KORVEL_HEAVY_JOBS})
else()
  set(korvel_heavy_jobs ${korvel_default_heavy})
endif()
if(KORVEL_COMPILE_JOBS GREATER 0 AND KORVEL_COMPILE_JOBS LESS_EQUAL korvel_heavy_jobs)
  # the cap is the tighter bound: one pool holds every compile
  set_property(GLOBAL PROPERTY JOB_POOLS korvel_compile=${KORVEL_COMPILE_JOBS})
  set(CMAKE_JOB_POOL_COMPILE korvel_compile)
  set(CMAKE_JOB_POOL_PRECOMPILE_HEADER korvel_compile)
  message(STATUS "korvel: at most ${KORVEL_COMPILE_JOBS} compiles at once")
else()
  set(korvel_pools korvel_heavy=${korvel_heavy_jobs})
  if(KORVEL_COMPILE_JOBS GREATER 0)
    # light and heavy compiles together stay within the cap
    math(EXPR korvel_light_jobs "${KORVEL_COMPILE_JOBS} - ${korvel_heavy_jobs}")
    list(APPEND korvel_pools korvel_light=${korvel_light_jobs})
    set(CMAKE_JOB_POOL_COMPILE korvel_light)
  endif()
  set_property(GLOBAL PROPERTY JOB_POOLS ${korvel_pools})
  set(CMAKE_JOB_POOL_PRECOMPILE_HEADER korvel_heavy)
  if(CMAKE_VERSION VERSION_LESS 4.4)
    # no pool per source file before CMake 4.4: every compile is held to the
    # heavy pool's width
    set(CMAKE_JOB_POOL_COMPILE korvel_heavy)
  else()
    set_source_files_properties(${KORVEL_HEAVY_UNITS} PROPERTIES JOB_POOL_COMPILE korvel_heavy)
  endif()
  message(STATUS "korvel: ${korvel_heavy_jobs} heavy compiles at once (${KORVEL_USABLE_MIB} MiB usable)")
endif()
