#pragma once
// Identity of a registered handler, so that registering the same one twice has no effect
// and removing it needs no token: an owner address plus, for member functions, the bytes
// of the member-function pointer (the same pair means the same handler).
#include <array>
#include <cstring>

namespace plat {

class HandlerKey {
public:
    HandlerKey() = default;
    explicit HandlerKey(const void* owner, int tag = 0) : owner_(owner), tag_(tag) {}

    template <class C, class Method> static HandlerKey of(const C* owner, Method method) {
        static_assert(sizeof(Method) <= sizeof(Bytes), "HandlerKey: member pointer too large");
        HandlerKey key(owner);
        std::memcpy(key.method_.data(), &method, sizeof(Method));
        return key;
    }

    const void* owner() const { return owner_; }
    friend bool operator==(const HandlerKey&, const HandlerKey&) = default;

private:
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
    const void* owner_ = nullptr;
    int tag_ = 0;
    Bytes method_{};
};

} // namespace plat
