# Music: each Sound/*.score is rendered by tools/synth to Sound/<name>.ogg (or .wav without Vorbis).
# The outputs depend on the score and on the synth binary, so either change re-renders.
get_target_property(SYNTH_FORMAT synth SYNTH_FORMAT)
file(GLOB SOUND_SCORES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Sound/*.score)
foreach(score ${SOUND_SCORES})
  get_filename_component(clip ${score} NAME_WE)
  set(out ${ARCANEPAWS_ASSETS_OUT}/Sound/${clip}.${SYNTH_FORMAT})
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${ARCANEPAWS_ASSETS_OUT}/Sound
                     COMMAND $<TARGET_FILE:synth> ${score} ${out}
                     DEPENDS synth ${score} COMMENT "Rendering music ${clip}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()
