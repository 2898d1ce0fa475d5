# Run by CPack on the staged package tree, before it is packed, for Debian's layout: a
# game's program lives in /usr/games.
file(GLOB_RECURSE staged_programs "${CPACK_TEMPORARY_DIRECTORY}/*usr/bin/aerodash")
foreach(program ${staged_programs})
  get_filename_component(bin "${program}" DIRECTORY)
  get_filename_component(usr "${bin}" DIRECTORY)
  file(MAKE_DIRECTORY "${usr}/games")
  file(RENAME "${program}" "${usr}/games/aerodash")
  file(GLOB left "${bin}/*")
  if(NOT left)
    file(REMOVE_RECURSE "${bin}")
  endif()
endforeach()
