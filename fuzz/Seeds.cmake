# Builds the fuzz seed corpora in OUT from the generated assets (ASSETS), the shipped
# content (CONTENT), the game (GAME) and the hand-written seeds (SOURCE/seeds): a few
# small real files per target, since small seeds fuzz fastest.
function(seed target)
  file(MAKE_DIRECTORY ${OUT}/${target})
  foreach(file ${ARGN})
    file(COPY ${file} DESTINATION ${OUT}/${target})
  endforeach()
endfunction()

# The files matching the pattern under ASSETS no larger than max_bytes.
function(small result pattern max_bytes)
  file(GLOB_RECURSE files ${ASSETS}/${pattern})
  set(kept)
  foreach(file ${files})
    file(SIZE ${file} bytes)
    if(bytes LESS_EQUAL max_bytes)
      list(APPEND kept ${file})
    endif()
  endforeach()
  set(${result} ${kept} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT})
file(GLOB hand_written LIST_DIRECTORIES true ${SOURCE}/seeds/*)
foreach(folder ${hand_written})
  get_filename_component(target ${folder} NAME)
  file(GLOB files ${folder}/*)
  seed(${target} ${files})
endforeach()

# The effects are Ogg Vorbis too: the small ones whole, and the start of a tune (its headers
# and first pages), since whole tunes are too large to fuzz fast. The WAV reader's seeds are
# hand-written (seeds/wav): the generator writes no WAV.
small(oggs "sounds/*.ogg" 20000)
seed(ogg ${oggs})
execute_process(COMMAND head -c 12000 ${ASSETS}/music/menu_0.ogg OUTPUT_FILE ${OUT}/ogg/menu_0.ogg
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot cut the Ogg seed from ${ASSETS}/music/menu_0.ogg")
endif()
small(pngs "*.png" 2000)
seed(png ${pngs})
small(models "models/*.glb" 40000)
seed(glb ${models})
seed(manifest ${ASSETS}/manifest.json)
seed(font ${ASSETS}/fonts/interface.glyphs)
file(GLOB contents ${CONTENT}/*.json)
foreach(file ${contents})
  get_filename_component(name ${file} NAME_WE)
  seed(content_${name} ${file})
endforeach()

# A store as the game leaves it, with values of each type.
file(MAKE_DIRECTORY ${OUT}/store)
foreach(value "LoadLevel int 3" "SpeedMax float 0.5" "GameMode string Race_Timer")
  separate_arguments(words UNIX_COMMAND ${value})
  execute_process(COMMAND ${GAME} --save ${OUT}/store/settings.db save set ${words}
    RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot write the store seed: ${GAME} save set ${value}")
  endif()
endforeach()
