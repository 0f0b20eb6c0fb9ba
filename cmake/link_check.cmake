# A Python extension module is linked with undefined symbols allowed, since
# the interpreter that loads it provides the Python API. A function declared
# and never defined then links too, and fails only when the module is
# imported. korvel_link_check(<module>) links a small program against the
# module and libpython: the linker resolves every undefined symbol of the
# module there, so the build fails on one that neither the module, libpython
# nor the C++ runtime defines, and never on one Python provides.
function(korvel_link_check module)
  find_package(Python 3.11 COMPONENTS Development.Embed)
  if(NOT TARGET Python::Python)
    message(STATUS "korvel_link_check: no libpython to link against; ${module} is linked unchecked")
    return()
  endif()
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${module}_link_check.cpp)
  # written only when its text changes, so a configure recompiles nothing
  file(CONFIGURE OUTPUT ${main} CONTENT "// Linked against ${module} and libpython only to resolve the module's symbols.\nint main() { return 0; }\n")
  add_executable(${module}_link_check ${main})
  add_dependencies(${module}_link_check ${module})
  # add_dependencies alone only orders the two links: an incremental build
  # that relinks the module would leave the program linked against the old
  # one and check nothing. As a link input the module relinks it every time.
  set_property(TARGET ${module}_link_check APPEND PROPERTY LINK_DEPENDS $<TARGET_FILE:${module}>)
  # the module handed to the linker as a file (no -l name: a module has no
  # lib prefix), kept with --no-as-needed though the program uses nothing of
  # it, so that its undefined symbols must be resolved
  target_link_libraries(${module}_link_check PRIVATE "-Wl,--no-as-needed,$<TARGET_FILE:${module}>" Python::Python)
endfunction()
