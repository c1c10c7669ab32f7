#pragma once
#include "platform/vars/SharedBool.h"

namespace plat {

// Reads and writes its attached SharedBool, or a value of its own when none is attached.
class SharedBoolRef {
public:
    SharedBoolRef() = default;
    explicit SharedBoolRef(SharedBool* variable) : variable_(variable) {}
    explicit SharedBoolRef(bool constant) : constant_(constant) {}

    bool value() const { return variable_ != nullptr ? variable_->value() : constant_; }
    void setValue(bool value) {
        if (variable_ != nullptr) {
            variable_->setValue(value);
        } else {
            constant_ = value;
        }
    }
    SharedBool* variable() const { return variable_; }
    void attach(SharedBool* variable) { variable_ = variable; }

private:
    SharedBool* variable_ = nullptr;
    bool constant_ = false;
};

} // namespace plat
