# Music and sound effects: each Sound/*.score (music) and Sound/Sfx/*.score (effects, marked
# "oneshot") is rendered by tools/synth to the same path with .ogg (or .wav without Vorbis).
# The outputs depend on the score and on the synth binary, so either change re-renders.
get_target_property(SYNTH_FORMAT synth SYNTH_FORMAT)
foreach(folder Sound Sound/Sfx)
  file(GLOB SOUND_SCORES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.score)
  foreach(score ${SOUND_SCORES})
    get_filename_component(clip ${score} NAME_WE)
    set(out ${ARCANEPAWS_ASSETS_OUT}/${folder}/${clip}.${SYNTH_FORMAT})
    add_custom_command(OUTPUT ${out}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${ARCANEPAWS_ASSETS_OUT}/${folder}
                       COMMAND $<TARGET_FILE:synth> ${score} ${out}
                       DEPENDS synth ${score} COMMENT "Rendering sound ${folder}/${clip}" VERBATIM)
    list(APPEND ASSET_OUTPUTS ${out})
  endforeach()
endforeach()
