/*
 * Passes the arguments on without the program name and returns the tool's status.
 */
#include "tools/levels/LevelTool.h"

#include <iostream>

int main(int argc, char** argv) {
    return Kyrron::LevelTool::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
