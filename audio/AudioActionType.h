#pragma once
// What an authored audio action does.
namespace Vyn::Audio {

enum class AudioActionType {
    PlaySoundGroup = 0,
    Playlist = 1,
    StopSoundGroup = 2,
    StopPlaylist = 3,
    ChangeVolumeSoundGroup = 4,
    ChangeVolumePLaylist = 5,
    StopAllPlaylist = 6,
    PreloadMusicGroup = 7,
};

} // namespace Vyn::Audio
