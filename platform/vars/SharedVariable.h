#pragma once
// A shared variable asset of type T. Every assignment stores the value and raises the change
// signal, also when the value does not change (an assignment is an event, not a diff).
#include "platform/vars/GameSignal.h"

namespace plat {

template <class T> class SharedVariable : public DataAsset {
public:
    T value() const { return value_; }
    void setValue(T value) {
        value_ = value;
        changed_.Raise();
    }
    GameSignal& changed() { return changed_; }

    void readFields(const FieldReader& fields) override { value_ = fields.get<T>("value", T{}); }

private:
    T value_{};
    GameSignal changed_;
};

} // namespace plat
