# Runs tools/check_layers.cmake over the small tree in fixture/, whose files
# say what each of them includes, and fails unless the check fails naming
# exactly the files that include a higher layer, reach outside src/ or
# include Qt outside src/qt.
# Run as: cmake -DCHECK=<tools/check_layers.cmake> -DFIXTURE=<fixture> -P check_layers_test.cmake
set(expected
  src/platform/outside.h
  src/qt/window.h
  src/textout/angle.h
  src/textout/by_folder.h
  src/textout/qt_use.h
  src/textout/relative_up.h)

execute_process(
  COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURE} -P "${CHECK}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a tree with includes of higher layers:\n${out}")
endif()
string(REGEX MATCHALL "src/[a-z_]+/[a-z_]+\\.(h|cpp):" named "${out}")
list(TRANSFORM named REPLACE ":$" "")
list(REMOVE_DUPLICATES named)
list(SORT named)
if(NOT named STREQUAL expected)
  message(FATAL_ERROR "The check named '${named}', expected '${expected}':\n${out}")
endif()
message(STATUS "The check refuses exactly the includes of higher layers")
