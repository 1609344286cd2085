# The bake benchmark runs the baker itself.
if(TARGET AtlasBake)
  add_dependencies(AtlasBake atlasbake)
  target_compile_definitions(AtlasBake PRIVATE ATLASBAKE_EXE="$<TARGET_FILE:atlasbake>"
                                               ARCANEPAWS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
