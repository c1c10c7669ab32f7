#pragma once
// Small platform facts and switches the game reads: development-editor flag, screen sleep
// time-out, network reachability.
namespace plat {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

struct EngineSettings {
    static constexpr int kScreenNeverSleeps = -1;
    static constexpr int kScreenSleepSystemSetting = -2;

    // True only inside the development editor; the app always runs with false.
    bool developmentEditor = false;
    int screenSleepTimeout = kScreenSleepSystemSetting;
    Reachability reachability = Reachability::ViaLocalAreaNetwork;
};

} // namespace plat
