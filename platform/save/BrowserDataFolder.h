#pragma once
// The browser build's data folder: a folder of the in-memory file system kept in the browser's
// IndexedDB, so saves and preferences survive a reload. Its files are read back once, before
// anything opens them; from then on every write, removal or rename under it sends the folder
// back soon after (one copy at a time, another after it when more changed meanwhile), and so
// does the page going hidden, the last moment a closing page is sure to get.
#include <string>

namespace plat {

class BrowserDataFolder {
public:
    // `ready` runs once the saved files are back (or at once in a browser without IndexedDB,
    // where the folder lasts as long as the page). The page reads `Module.kyrronStorage`
    // ({ready, readyAt, syncing, dirty, syncs, error}) to see whether everything has been sent.
    static void mount(const std::string& path, void (*ready)());
};

} // namespace plat
