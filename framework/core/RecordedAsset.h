#pragma once
// What the configuration and list assets share: an asset that records itself as the instance of
// T each time its fields have been read (the asset read last wins), and that takes itself out of
// the record when it is freed. T is the concrete asset class itself; Asset is the asset base it
// is read as.
namespace ZelvoEngine::Core {

template <class T, class Asset> class RecordedAsset : public Asset {
public:
    ~RecordedAsset() override {
        // Never leave the record pointing at freed memory.
        if (instance == this) {
            instance = nullptr;
        }
    }

    // Only the record: nothing is searched for or loaded.
    static T* Instance() { return instance; }

    void onFieldsRead() override {
        Asset::onFieldsRead();
        instance = static_cast<T*>(this);
    }

protected:
    static inline T* instance = nullptr;
};

} // namespace ZelvoEngine::Core
