# Leaves a brotli (.br) and a gzip (.gz) copy beside each file, for the
# project's server to send as they are. A copy is rewritten only when its file
# is newer. With MANIFEST set, also writes there each file's name and size,
# from which a page shows one progress bar for all it downloads.
# Run as: cmake -DFILES="a;b" -DBROTLI=... -DGZIP=... [-DMANIFEST=m.json] -P Precompress.cmake
foreach(file IN LISTS FILES)
  if(NOT BROTLI OR NOT GZIP)
    break()
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "precompress: ${file} is missing")
  endif()
  foreach(kind br gz)
    set(out "${file}.${kind}")
    if(EXISTS "${out}" AND NOT "${file}" IS_NEWER_THAN "${out}")
      continue()
    endif()
    if(kind STREQUAL "br")
      # --no-copy-stat: the copy gets its own (later) time, not its file's rounded one.
      execute_process(COMMAND "${BROTLI}" --force --best --no-copy-stat --output=${out}.tmp "${file}" RESULT_VARIABLE rc)
    else()
      # -n: no name or time stamp inside, so the same file gives the same bytes.
      execute_process(COMMAND "${GZIP}" -9 -n -c "${file}" OUTPUT_FILE ${out}.tmp RESULT_VARIABLE rc)
    endif()
    if(NOT rc EQUAL 0)
      file(REMOVE "${out}.tmp")
      message(FATAL_ERROR "precompress: cannot compress ${file} (${kind}: ${rc})")
    endif()
    file(RENAME "${out}.tmp" "${out}")
  endforeach()
endforeach()

if(MANIFEST)
  set(entries "")
  foreach(file IN LISTS FILES)
    get_filename_component(name "${file}" NAME)
    file(SIZE "${file}" size)
    list(APPEND entries "\"${name}\": ${size}")
  endforeach()
  list(JOIN entries ", " body)
  file(WRITE "${MANIFEST}.tmp" "{${body}}\n")
  file(RENAME "${MANIFEST}.tmp" "${MANIFEST}")
endif()
