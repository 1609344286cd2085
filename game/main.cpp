/*
 * Passes the arguments and standard streams to Cli::run, whose result becomes the exit code.
 */
#include <iostream>

#include "Cli/Cli.h"

int main(int argc, char** argv) { return Cli::run(argc, argv, std::cin, std::cout, std::cerr); }
