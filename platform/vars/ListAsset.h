#pragma once
// A shared list asset of items of type T, read from the "items" field of its content file.
#include "platform/engine/DataAsset.h"

#include <vector>

namespace plat {

template <class T> class ListAsset : public DataAsset {
public:
    std::vector<T> items;

    void readFields(const FieldReader& fields) override {
        items.clear();
        for (const FieldReader& item : fields.array("items")) {
            try {
                items.push_back(item.value<T>());
            } catch (const nlohmann::json::exception& e) {
                item.fail("", std::string("unexpected value (") + e.what() + ")");
            }
        }
    }
};

} // namespace plat
