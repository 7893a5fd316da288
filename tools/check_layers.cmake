# Fails when a source file includes a folder above its own layer, when code
# outside src/qt includes Qt, or when docs/architecture.md lists the layers in
# another order. Run as: cmake -DROOT=<source dir> -P tools/check_layers.cmake
#
# The layers, lowest first. A folder may include its own folder and every
# folder before it; the two front ends (qt, script) sit side by side on top
# and never include each other.
#
# An include is judged by the file it reaches, found as the compiler finds
# it: a quoted include first beside the including file, then in the include
# folder src/; an include in angle brackets in src/ only (anything else is a
# system header). So "../app/app.h" and "app/app.h" are the same include.
set(LAYERS platform textout store cohort lifetable consumption resampling ui windows app)
set(FRONT_ENDS qt script)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()
get_filename_component(ROOT "${ROOT}" ABSOLUTE)
set(SRC "${ROOT}/src")

# The file `name` reaches from `folder`, in `out`; "" for a system header.
function(resolve_include folder name quoted out)
  set(candidates "")
  if(quoted)
    list(APPEND candidates "${folder}/${name}")
  endif()
  list(APPEND candidates "${SRC}/${name}")
  foreach(candidate IN LISTS candidates)
    if(EXISTS "${candidate}")
      cmake_path(NORMAL_PATH candidate OUTPUT_VARIABLE found)
      set(${out} "${found}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # Found nowhere: a file the build generates beside the source, which the
  # compiler looks for there first.
  if(quoted)
    set(beside "${folder}/${name}")
    cmake_path(NORMAL_PATH beside)
    set(${out} "${beside}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(faults "")

foreach(layer IN LISTS LAYERS FRONT_ENDS)
  list(FIND LAYERS ${layer} own_index)
  if(own_index EQUAL -1)
    list(LENGTH LAYERS own_index)  # front ends: everything of the core
  endif()
  file(GLOB_RECURSE sources "${SRC}/${layer}/*.h" "${SRC}/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH shown "${ROOT}" "${source}")
    get_filename_component(folder "${source}" DIRECTORY)
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT layer STREQUAL "qt")
        list(APPEND faults "${shown}: ${line} (only src/qt/ includes Qt)")
        continue()
      endif()
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        resolve_include("${folder}" "${CMAKE_MATCH_1}" TRUE reached)
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        resolve_include("${folder}" "${CMAKE_MATCH_1}" FALSE reached)
      else()
        continue()
      endif()
      if(NOT reached)
        continue()
      endif()
      file(RELATIVE_PATH in_src "${SRC}" "${reached}")
      if(in_src MATCHES "^\\.\\./" OR NOT in_src MATCHES "^([^/]+)/")
        file(RELATIVE_PATH reached_shown "${ROOT}" "${reached}")
        list(APPEND faults "${shown}: ${line} (reaches ${reached_shown}, outside the layers of src/)")
        continue()
      endif()
      set(target ${CMAKE_MATCH_1})
      if(target STREQUAL layer)
        continue()
      endif()
      list(FIND LAYERS ${target} target_index)
      if(target_index EQUAL -1 OR NOT target_index LESS own_index)
        list(APPEND faults "${shown}: ${line} (src/${layer}/ may not include src/${target}/)")
      endif()
    endforeach()
  endforeach()
endforeach()

# docs/architecture.md keeps the same order in its Layers block.
file(STRINGS "${ROOT}/docs/architecture.md" doc_lines REGEX "^src/[a-z_]+/")
set(doc_order "")
foreach(line IN LISTS doc_lines)
  string(REGEX MATCH "^src/([a-z_]+)/" _ "${line}")
  list(APPEND doc_order ${CMAKE_MATCH_1})
endforeach()
set(expected ${LAYERS} ${FRONT_ENDS})
if(NOT doc_order STREQUAL expected)
  list(APPEND faults "docs/architecture.md lists the layers as '${doc_order}', the build checks '${expected}'")
endif()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Layer order broken:\n${text}")
endif()
message(STATUS "Layers in order")
