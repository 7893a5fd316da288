# Fails when a source file differs from what clang-format makes of it with the
# committed .clang-format. Run as:
#   cmake -DROOT=<source dir> -DCLANG_FORMAT=<clang-format> -P tools/check_format.cmake
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
file(GLOB_RECURSE sources
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp")
execute_process(
  COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${sources}
  WORKING_DIRECTORY "${ROOT}"
  RESULT_VARIABLE result
  ERROR_VARIABLE drift)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Files drift from .clang-format (run clang-format -i on them):\n${drift}")
endif()
