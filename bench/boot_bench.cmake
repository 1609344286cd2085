# The boot benchmark falls back to the test fixture tables when no shipped ones are built.
target_compile_definitions(boot_bench PRIVATE ARCANEPAWS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
