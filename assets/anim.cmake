# Animator controllers: assets/Anim/*.json are copied as they stand (read by AnimatorController::load).
file(GLOB ANIM_CONTROLLERS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Anim/*.json)
foreach(src ${ANIM_CONTROLLERS})
  get_filename_component(name ${src} NAME)
  set(out ${ARCANEPAWS_ASSETS_OUT}/Anim/${name})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
                     DEPENDS ${src} COMMENT "" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()
