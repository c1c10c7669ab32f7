#pragma once
// A data asset holding one stored animation, read from <content>/<name>.json:
//     {"_animation": {"_id": "bob", "_duration": 1.5, "timeMode": "scaled", "wrapMode": "pingPong",
//                     "arrivedAction": "keepPlaying",
//                     "_animations": [{"target": "Ball", "from": [-1, 0], "to": [1, 0]}]}}
// Every field of the animation but "_animations" may be left out (the defaults of AnimationInfo);
// the direction, the state and the arrival events are never stored. A broken file is a
// ContentError naming the file and the field.
#include "framework/tween/AnimationInfo.h"
#include "platform/engine/DataAsset.h"

namespace ZelvoEngine::Tween {

class TweenAsset : public plat::DataAsset {
public:
    AnimationInfo _animation;

    void readFields(const plat::FieldReader& fields) override;
};

} // namespace ZelvoEngine::Tween
