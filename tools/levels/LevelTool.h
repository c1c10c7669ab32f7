#pragma once
// The command-line level tool, kyrron-levels: the solver's figures and strokes for level
// templates, and the linter over the whole catalogue.
#include <ostream>
#include <string>
#include <vector>

namespace Kyrron {

class LevelTool {
public:
    // The exit status: 0 done (lint: no errors), 1 lint errors or a broken file, 2 bad usage.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static std::string usage();
};

} // namespace Kyrron
