// Any bytes in the catalogue's place (its entries may name the shipped first level, "level_01")
// either load or give a ContentError, and each entry's template then reads or is reported broken;
// bytes that the index's plain scanner takes must read to the same entries through the checked
// reading. Anything else is a finding.
#include "fuzz/FuzzScratch.h"
#include "game/CatalogueIndex.h"
#include "game/LevelContainerData.h"
#include "platform/engine/DebugLog.h"
#include "platform/engine/World.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (plat::DebugLog::instance().setEchoToStderr(false), true);
    static plat::World world;
    static const kyrfuzz::FuzzScratch scratch;
    static plat::AssetStore store(scratch.dir());
    static_cast<void>(quiet);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto plain = Kyrron::CatalogueIndex::scanPlain(text)) {
        if (Kyrron::CatalogueIndex::readChecked(text, "catalogue.json") != *plain) {
            std::abort();
        }
    }
    const auto file = scratch.write("levels/catalogue.json", data, size);
    Kyrron::LevelContainerData catalogue;
    try {
        catalogue.load(file, Kyrron::LevelTemplateLoader({store, nullptr}));
    } catch (const plat::ContentError&) {
        return 0;
    }
    for (const Kyrron::LevelData& entry : catalogue.levels) {
        catalogue.templateOf(entry);
    }
    return 0;
}
