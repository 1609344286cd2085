# Bakes the art: each folder assets/Atlas/<Atlas>/ becomes one packed atlas (pages + JSON
# index) in Atlas/, and each assets/Backgrounds/*.svg a repeating texture of its own. One
# command per atlas and per background, so a changed SVG rebakes only its own output.
# A 1080x1920 screen shows one layout unit per pixel, so the atlases are baked at 1 pixel per
# unit: more would only be filtered away and cost four times the memory. The repeating field
# backgrounds are stretched over the battle view (a 512-unit tile spans the 1920-pixel height),
# so they keep 2.
set(ATLAS_BAKE_SCALE 1 CACHE STRING "Pixels per layout unit of the baked atlases")
set(BACKGROUND_SCALE 2 CACHE STRING "Pixels per layout unit of the baked backgrounds")
# Each page also gets an ETC2 copy (<page>.etc2) when it compresses without visible loss: on
# OpenGL ES 3 it is uploaded as it is, a quarter of the memory of the decoded PNG.
option(ARCANEPAWS_ETC2_PAGES "Bake ETC2 copies of the atlas pages and backgrounds" ON)
set(ATLAS_ETC2)
if(ARCANEPAWS_ETC2_PAGES)
  set(ATLAS_ETC2 --etc2)
endif()
# librsvg and glib keep caches alive until exit, which LeakSanitizer would report in the
# sanitizer build; the baker is a build tool, its leaks do not reach the game.
set(ATLASBAKE ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:atlasbake>)

file(GLOB ATLAS_DIRS CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/Atlas/*)
foreach(dir ${ATLAS_DIRS})
  if(NOT IS_DIRECTORY ${dir})
    continue()
  endif()
  get_filename_component(atlas ${dir} NAME)
  file(GLOB atlas_svgs CONFIGURE_DEPENDS ${dir}/*.svg)
  if(NOT atlas_svgs)
    continue()
  endif()
  list(SORT atlas_svgs)
  set(index ${ARCANEPAWS_ASSETS_OUT}/Atlas/${atlas}.json)
  add_custom_command(OUTPUT ${index}
    COMMAND ${ATLASBAKE} atlas --name ${atlas} --out ${ARCANEPAWS_ASSETS_OUT}/Atlas --scale ${ATLAS_BAKE_SCALE}
            ${ATLAS_ETC2} ${atlas_svgs}
    DEPENDS atlasbake ${atlas_svgs}
    COMMENT "Baking atlas ${atlas}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${index})
endforeach()

file(GLOB BACKGROUND_SVGS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Backgrounds/*.svg)
foreach(svg ${BACKGROUND_SVGS})
  get_filename_component(stem ${svg} NAME_WE)
  set(png ${ARCANEPAWS_ASSETS_OUT}/Backgrounds/${stem}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${ATLASBAKE} texture --scale ${BACKGROUND_SCALE} ${ATLAS_ETC2} ${svg} ${png}
    DEPENDS atlasbake ${svg}
    COMMENT "Baking background ${stem}" VERBATIM)
  list(APPEND ASSET_OUTPUTS ${png})
endforeach()
