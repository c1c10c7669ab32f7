#pragma once
// Anything that reacts to a back request (the device's back key). A back-navigation handler
// asks the candidates for their layer with GetIndex() and whether the request stops at them
// with BlockHere().
#include <cstdint>

namespace ZelvoEngine::UI {

class IBackBehaviour {
public:
    virtual ~IBackBehaviour() = default;
    virtual void OnBack() = 0;
    virtual std::int32_t GetIndex() const = 0;
    virtual bool BlockHere() const = 0;
};

} // namespace ZelvoEngine::UI
