# Fails, naming each file and line, when a C++ source, header or CMakeLists.txt under one of
# FOLDERS (;-separated, relative to ROOT) has a line matching PATTERN (a CMake
# regular expression, matched against the line in lower case). WHY says what
# such a line breaks.
#   cmake -DROOT=... -DFOLDERS=engine -DPATTERN=... -DWHY=... -P ForbiddenText.cmake
set(found "")
foreach(folder IN LISTS FOLDERS)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp" "${ROOT}/${folder}/CMakeLists.txt")
  foreach(source IN LISTS sources)
    file(READ "${source}" text)
    string(TOLOWER "${text}" lower)
    if(NOT lower MATCHES "${PATTERN}")
      continue()
    endif()
    # Only now line by line, to name the lines.
    file(STRINGS "${source}" lines)
    file(RELATIVE_PATH shown "${ROOT}" "${source}")
    foreach(line IN LISTS lines)
      string(TOLOWER "${line}" lowerLine)
      if(lowerLine MATCHES "${PATTERN}")
        string(APPEND found "  ${shown}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "${WHY}:\n${found}")
endif()
message(STATUS "No line under ${FOLDERS} matches ${PATTERN}")
