#pragma once
// A shared integer variable asset. Every assignment stores the value and raises the change
// signal, also when the value does not change (an assignment is an event, not a diff).
#include "platform/vars/GameSignal.h"

namespace plat {

class ObservableInt : public DataAsset {
public:
    int value() const { return value_; }
    void setValue(int value) {
        value_ = value;
        changed_.Raise();
    }
    GameSignal& changed() { return changed_; }

    void readFields(const FieldReader& fields) override { value_ = fields.get<int>("value", 0); }

private:
    int value_ = 0;
    GameSignal changed_;
};

} // namespace plat
