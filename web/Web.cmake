# The browser build: engine and game compiled by emscripten against the libraries that
# scripts/web-deps built from Debian's sources, packed with the assets a native build baked.
# Configured by scripts/web; the desktop build never reads this file.
set(ARCANEPAWS_WEB_PREFIX "$ENV{HOME}/.cache/arcanepaws-web/prefix" CACHE PATH "libraries built by scripts/web-deps")
set(ARCANEPAWS_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "the assets folder of a native build")
set(ARCANEPAWS_WEB_FONTS "/usr/share/fonts/truetype/nanum" CACHE PATH "where NanumGothic.ttf and NanumGothicBold.ttf are")
set(P ${ARCANEPAWS_WEB_PREFIX})

# Exceptions are caught in a few places (the table reader); the flag must match at every step.
add_compile_options(-sDISABLE_EXCEPTION_CATCHING=0)
# libc++ of this emscripten has coroutines only as std::experimental; the engine takes either.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-sDISABLE_EXCEPTION_CATCHING=0)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${P}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${P}/lib/libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${P}/include)
add_library(Threads::Threads INTERFACE IMPORTED)

add_library(arcanepaws_web_libs INTERFACE)
target_include_directories(arcanepaws_web_libs INTERFACE ${P}/include ${P}/include/SDL2)
target_link_libraries(arcanepaws_web_libs INTERFACE
  ${P}/lib/libSDL2_mixer.a ${P}/lib/libSDL2_ttf.a ${P}/lib/libfreetype.a ${P}/lib/libSDL2_image.a
  ${P}/lib/libSDL2.a)

add_subdirectory(engine)
add_subdirectory(game)

add_executable(arcanepaws_web web/WebMain.cpp)
target_link_libraries(arcanepaws_web PRIVATE game arcanepaws_warnings)
set_target_properties(arcanepaws_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
set(WEB_JS ${CMAKE_SOURCE_DIR}/engine/src/platform/web/web.js)
set(WEB_SHELL ${CMAKE_SOURCE_DIR}/web/shell.html)
set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/engine/src/platform/web/library.js)
target_link_options(arcanepaws_web PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sENVIRONMENT=web -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  # Debian's emcc cannot run its HTML minifier; the shell is small anyway.
  -sMINIFY_HTML=0
  -lidbfs.js --pre-js ${WEB_JS} --js-library ${WEB_LIBRARY} --shell-file ${WEB_SHELL}
  "SHELL:--preload-file ${ARCANEPAWS_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file ${ARCANEPAWS_WEB_ASSETS}/CMakeFiles"
  "SHELL:--exclude-file ${ARCANEPAWS_WEB_ASSETS}/cmake_install.cmake"
  # The pages' ETC2 copies are a byte a pixel, several times their PNGs: the download stays
  # PNG-only, and a browser with WEBGL_compressed_texture_etc decodes the PNGs like any other.
  "SHELL:--exclude-file *.etc2"
  "SHELL:--preload-file ${ARCANEPAWS_WEB_FONTS}/NanumGothic.ttf@/fonts/NanumGothic.ttf"
  "SHELL:--preload-file ${ARCANEPAWS_WEB_FONTS}/NanumGothicBold.ttf@/fonts/NanumGothic-Bold.ttf")
# The page is linked again when its script, its shell or an asset changes.
file(GLOB_RECURSE WEB_ASSET_FILES ${ARCANEPAWS_WEB_ASSETS}/*.json ${ARCANEPAWS_WEB_ASSETS}/*.png
     ${ARCANEPAWS_WEB_ASSETS}/*.ogg ${ARCANEPAWS_WEB_ASSETS}/*.wav ${ARCANEPAWS_WEB_ASSETS}/*.txt)
set_property(TARGET arcanepaws_web APPEND PROPERTY LINK_DEPENDS ${WEB_JS} ${WEB_LIBRARY} ${WEB_SHELL} ${WEB_ASSET_FILES})
# Started from a phone's home screen, the page opens full screen and upright.
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_BINARY_DIR}/site/manifest.webmanifest COPYONLY)
