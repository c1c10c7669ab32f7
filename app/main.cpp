/*
 * Turns the arguments after the program name into options and runs the game on them; a command
 * line that does not parse exits with 2, a help request with 0.
 */
#include "app/CommandLine.h"
#include "app/GameApp.h"

#include <iostream>

int main(int argc, char** argv) {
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
    return game.run();
}
