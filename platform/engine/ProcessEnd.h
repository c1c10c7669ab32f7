#pragma once
// The point after which the process only tears the game down and ends: every save point has passed.
// From there, what the operating system takes back with the process anyway (the window and its
// display connection, the sound device) is left to it: closing them one by one costs the exit round
// trips to the display server and a drained sound buffer, and keeps nothing the player would miss.
namespace plat {

class ProcessEnd {
public:
    // Called once, by the program's entry, when the game has run and saved its last.
    static void begin();
    static bool begun();
};

} // namespace plat
