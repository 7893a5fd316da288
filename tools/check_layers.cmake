# Fails when a source file includes a folder above its own layer, when code
# outside src/qt includes Qt, or when docs/architecture.md lists the layers in
# another order. Run as: cmake -DROOT=<source dir> -P tools/check_layers.cmake
#
# The layers, lowest first. A folder may include its own folder and every
# folder before it; the two front ends (qt, script) sit side by side on top
# and never include each other.
set(LAYERS platform textout store cohort lifetable consumption resampling ui windows app)
set(FRONT_ENDS qt script)

get_filename_component(ROOT "${ROOT}" ABSOLUTE)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(faults "")

foreach(layer IN LISTS LAYERS FRONT_ENDS)
  list(FIND LAYERS ${layer} own_index)
  if(own_index EQUAL -1)
    list(LENGTH LAYERS own_index)  # front ends: everything of the core
  endif()
  file(GLOB_RECURSE sources "${ROOT}/src/${layer}/*.h" "${ROOT}/src/${layer}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH shown "${ROOT}" "${source}")
    foreach(line IN LISTS includes)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
        set(target ${CMAKE_MATCH_1})
        if(target STREQUAL layer)
          continue()
        endif()
        list(FIND LAYERS ${target} target_index)
        if(target_index EQUAL -1 OR NOT target_index LESS own_index)
          list(APPEND faults "${shown}: ${line} (src/${layer}/ may not include src/${target}/)")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<Q" AND NOT layer STREQUAL "qt")
        list(APPEND faults "${shown}: ${line} (only src/qt/ includes Qt)")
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
