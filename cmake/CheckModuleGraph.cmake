# cmake -DGRAPH=<generated graph> -DDOC=<docs/architecture.md> [-DUPDATE=ON] -P CheckModuleGraph.cmake
#
# Compares the module graph the build generated with the copy between the
# markers in DOC, and fails naming the command that brings it up to date; with
# UPDATE=ON it writes the generated graph into DOC instead.
set(begin_marker "<!-- module graph: generated from CMake, do not edit -->\n")
set(end_marker "<!-- end of module graph -->")
file(READ "${GRAPH}" graph)
file(READ "${DOC}" doc)
string(FIND "${doc}" "${begin_marker}" begin)
string(FIND "${doc}" "${end_marker}" end)
if(begin EQUAL -1 OR end EQUAL -1 OR end LESS begin)
  message(FATAL_ERROR "${DOC}: the module graph's markers are missing (\"${begin_marker}\" ... \"${end_marker}\")")
endif()
string(LENGTH "${begin_marker}" marker_length)
math(EXPR start "${begin} + ${marker_length}")
math(EXPR length "${end} - ${start}")
string(SUBSTRING "${doc}" ${start} ${length} current)
if(current STREQUAL graph)
  return()
endif()
if(UPDATE)
  string(SUBSTRING "${doc}" 0 ${start} head)
  string(SUBSTRING "${doc}" ${end} -1 tail)
  file(WRITE "${DOC}" "${head}${graph}${tail}")
  message(STATUS "${DOC}: module graph updated")
else()
  message(FATAL_ERROR "${DOC}: the module graph is not the one CMake declares; "
                      "run `cmake --build <build folder> --target update_module_graph` and commit the change.\n"
                      "Generated:\n${graph}")
endif()
