#pragma once
// Carries the attribution table (the game's event names and the attribution network's tokens)
// for the run. Nothing looks an event up yet; the newest copy is the live one.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/AttributionEvent.h"

#include <vector>

namespace Vyn {

class VynAttribution : public plat::Clonable<VynAttribution> {
public:
    static VynAttribution* Instance() { return _instance.get(); }

    std::vector<AttributionEvent> AttributionEvents;

protected:
    void onCreated() override;

private:
    static inline plat::Ref<VynAttribution> _instance;
};

} // namespace Vyn
