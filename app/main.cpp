#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/engine/ProcessEnd.h"

#include <exception>
#include <iostream>

namespace {

int play(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::CommandLine::parse(args);
    if (auto* error = std::get_if<app::CommandLineError>(&parsed)) {
        std::cerr << "kyrron: " << error->message << "\n\n" << app::CommandLine::usage();
        return 2;
    }
    const auto& options = std::get<app::AppOptions>(parsed);
    if (options.help) {
        std::cout << app::CommandLine::usage();
        return 0;
    }
    app::GameApp game(options);
    const int status = game.run();
    // Every save point has passed: only the teardown is left.
    plat::ProcessEnd::begin();
    return status;
}

} // namespace

// What the game does not handle itself (an allocation that fails, a fault in a library) still
// ends the run with its reason on stderr and a failing status, not an unexplained abort.
int main(int argc, char** argv) {
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "kyrron: stopped by an unexpected error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "kyrron: stopped by an unexpected error\n";
    }
    return 1;
}
