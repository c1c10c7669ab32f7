#pragma once
// Owns the data assets of a run, each under a name. load<T>(name) reads
// <content>/<name>.json once and returns the same object on every later call.
#include "platform/engine/DataAsset.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace plat {

class AssetStore {
public:
    explicit AssetStore(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    const std::filesystem::path& contentDir() const { return contentDir_; }

    // Throws ContentError naming the file and field when the file is broken.
    template <class T> T& load(const std::string& name) {
        if (T* existing = find<T>(name)) {
            return *existing;
        }
        const std::string file = (contentDir_ / (name + ".json")).string();
        if (assets_.count(name) != 0) {
            // Replacing it would free an asset that others already point at.
            throw ContentError(file + ": already loaded as another kind of asset");
        }
        const nlohmann::json json = FieldReader::parseFile(file);
        auto asset = std::make_unique<T>();
        asset->setAssetName(name);
        asset->readFields(FieldReader(json, file));
        asset->onFieldsRead();
        return add(name, std::move(asset));
    }

    // An asset made in code (shared variables that no file describes).
    template <class T> T& add(const std::string& name, std::unique_ptr<T> asset) {
        T& added = *asset;
        asset->setAssetName(name);
        assets_[name] = std::move(asset);
        return added;
    }

    template <class T> T& getOrAdd(const std::string& name) {
        if (T* existing = find<T>(name)) {
            return *existing;
        }
        return add(name, std::make_unique<T>());
    }

    template <class T> T* find(const std::string& name) const {
        auto it = assets_.find(name);
        return it == assets_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<DataAsset>> assets_;
};

} // namespace plat
