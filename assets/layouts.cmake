# Layout documents: assets/Layouts/*.json are copied as they stand (read by engine::Layouts).
file(GLOB LAYOUT_DOCUMENTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Layouts/*.json)
foreach(src ${LAYOUT_DOCUMENTS})
  get_filename_component(name ${src} NAME)
  set(out ${ARCANEPAWS_ASSETS_OUT}/Layouts/${name})
  add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${out}
                     DEPENDS ${src} COMMENT "" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${out})
endforeach()
