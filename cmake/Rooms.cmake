# Every library shows its users only its own headers. Sources keep the spelling
# "engine/ui/Text.h" or "game/run/Player.h": each library gets an include root of its own in
# the build tree holding links to its headers, and no target sees the whole source tree. An
# include of a header from a library that is not linked fails to build.
#
#   aerodash_headers(<target> <folder or header>...)
#
# names the target's folders (their *.h files, not those of sub-folders, which are other
# libraries) or single headers, relative to the source root.
function(aerodash_headers target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(item ${ARGN})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${item})
      file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${item}/*.h)
    elseif(EXISTS ${CMAKE_SOURCE_DIR}/${item})
      set(headers ${item})
    else()
      message(FATAL_ERROR "aerodash_headers(${target}): no folder or header ${item}")
    endif()
    foreach(header ${headers})
      get_filename_component(folder ${root}/${header} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${header} ${root}/${header} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
