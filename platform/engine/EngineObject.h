#pragma once
// Base of everything a Ref can point at (scene objects and components). Each instance holds a
// slot in the process-wide registry for as long as it lives; destroying it marks it "doomed"
// at once, so every Ref reads empty from that moment although the memory lives to frame end.
#include "platform/engine/SlotId.h"
#include "platform/engine/SlotMap.h"

namespace plat {

class EngineObject {
public:
    EngineObject();
    EngineObject(const EngineObject&);
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject();

    SlotId handleId() const { return id_; }
    bool isDoomed() const { return doomed_; }

    // Inline: every Ref reads it, many times a frame.
    static SlotMap<EngineObject>& registry() {
        static SlotMap<EngineObject> table;
        return table;
    }

protected:
    void markDoomed() { doomed_ = true; }

private:
    SlotId id_;
    bool doomed_ = false;
};

} // namespace plat
