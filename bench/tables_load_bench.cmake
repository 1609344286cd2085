# The load benchmark falls back to the test fixture tables when no shipped ones are built.
target_compile_definitions(tables_load_bench PRIVATE ARCANEPAWS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
