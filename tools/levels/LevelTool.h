#pragma once
// The command-line level tool, kyrron-levels: the solver's figures and strokes for level
// templates, the linter over the whole catalogue, the simulated players' predictions for it and
// the play order those predictions give.
#include <ostream>
#include <string>
#include <vector>

namespace Kyrron {

class LevelTool {
public:
    // The exit status: 0 done (lint: no errors), 1 lint errors, a broken file or no order that
    // keeps the curve's rules, 2 bad usage.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static std::string usage();
};

} // namespace Kyrron
