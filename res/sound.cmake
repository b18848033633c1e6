# Sound effects and music, made at build time from the text recipes under res/sound/.
# res/sound/<Folder>/<name>.recipe becomes ${PLINKORA_RES_DIR}/<Folder>/<name>.ogg, one
# command per recipe, so editing a recipe re-renders only that file.
file(GLOB_RECURSE SOUND_RECIPES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sound/*.recipe)
set(SOUND_OUTPUTS)
foreach(recipe ${SOUND_RECIPES})
  file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/sound ${recipe})
  string(REGEX REPLACE "\\.recipe$" ".ogg" rel ${rel})
  set(out ${PLINKORA_RES_DIR}/${rel})
  add_custom_command(OUTPUT ${out}
                     COMMAND plinkora-synth ${recipe} ${out}
                     DEPENDS ${recipe} plinkora-synth
                     COMMENT "Rendering ${rel}" VERBATIM)
  list(APPEND SOUND_OUTPUTS ${out})
endforeach()
add_custom_target(sound_resources DEPENDS ${SOUND_OUTPUTS})
add_dependencies(resources sound_resources)
