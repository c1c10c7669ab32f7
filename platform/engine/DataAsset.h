#pragma once
// An authored data object read from a content file and referenced by name. readFields fills
// it from the file; onFieldsRead runs once the fields have been read (the hook that
// configuration bases extend to record themselves).
#include "platform/engine/FieldReader.h"

#include <string>

namespace plat {

class DataAsset {
public:
    virtual ~DataAsset() = default;

    const std::string& assetName() const { return assetName_; }
    void setAssetName(std::string name) { assetName_ = std::move(name); }

    virtual void readFields(const FieldReader& /*fields*/) {}
    virtual void onFieldsRead() {}

private:
    std::string assetName_;
};

} // namespace plat
