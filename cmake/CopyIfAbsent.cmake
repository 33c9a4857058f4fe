# Copies every file below SRC to the same place below DST unless it is there already.
# EXCLUDE (optional): a list of top-level folders of SRC that are not copied
# (sources that the build turns into delivered files of their own).
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" top ${f})
  if(DEFINED EXCLUDE)
    list(FIND EXCLUDE "${top}" excluded)
    if(excluded GREATER -1)
      continue()
    endif()
  endif()
  if(NOT EXISTS ${DST}/${f})
    get_filename_component(d ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${d})
    file(COPY ${SRC}/${f} DESTINATION ${d})
  endif()
endforeach()
