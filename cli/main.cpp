/*
 * Collects every argument after the program name and exits with the code runCli returns.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_core.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return pralvex::runCli(args, std::cout, std::cerr);
}
