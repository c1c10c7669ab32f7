#pragma once
// The bool counterpart of ObservableInt: assignment stores and always raises the change signal.
#include "platform/vars/GameSignal.h"

namespace plat {

class SharedBool : public DataAsset {
public:
    bool value() const { return value_; }
    void setValue(bool value) {
        value_ = value;
        changed_.Raise();
    }
    GameSignal& changed() { return changed_; }

    void readFields(const FieldReader& fields) override { value_ = fields.get<bool>("value", false); }

private:
    bool value_ = false;
    GameSignal changed_;
};

} // namespace plat
