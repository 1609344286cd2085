# The windowed start-up benchmark launches the game binary itself.
if(TARGET startup_window_bench)
  add_dependencies(startup_window_bench arcanepaws)
  target_compile_definitions(startup_window_bench PRIVATE ARCANEPAWS_EXE="$<TARGET_FILE:arcanepaws>")
endif()
