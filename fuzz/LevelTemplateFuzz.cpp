// Any bytes in a level template's place either build a template or give a ContentError naming
// what is wrong; a crash, a hang, any other exception or a sanitizer report is a finding.
#include "fuzz/FuzzScratch.h"
#include "game/LevelTemplateLoader.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (plat::DebugLog::instance().setEchoToStderr(false), true);
    static plat::World world;
    static const kyrfuzz::FuzzScratch scratch;
    static plat::AssetStore store(scratch.dir());
    static const Kyrron::LevelTemplateLoader loader({store, nullptr});
    static_cast<void>(quiet);
    const auto file = scratch.write("levels/fuzzed.json", data, size);
    try {
        loader.load(file);
    } catch (const plat::ContentError&) {
    }
    return 0;
}
