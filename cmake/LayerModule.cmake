# layer_module(<target> DIR <folder> [DEPS <module targets>...] [LIBS <other libraries>...])
#
# One library per module folder. <folder>/include is the module's public include
# root (its headers live under include/<layer>/<module>/), <folder>/src holds its
# sources and its internal headers, reachable from its own sources only. A module
# sees the public headers of the modules it names in DEPS (and theirs), nothing
# else, so an include that runs the wrong way up the layers fails to compile.
function(layer_module target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LIBS" ${ARGN})
  # Remembered for the module graph (LayerModuleGraph.cmake).
  set_property(GLOBAL APPEND PROPERTY LAYER_MODULES ${target})
  set_property(GLOBAL PROPERTY LAYER_MODULE_DEPS_${target} ${ARG_DEPS})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}")
  file(GLOB sources CONFIGURE_DEPENDS "${dir}/src/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${dir}/include" PRIVATE "${dir}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} ${ARG_LIBS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${dir}/include")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS} ${ARG_LIBS})
  endif()
endfunction()
