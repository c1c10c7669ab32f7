#include "framework/core/VariantStyleObject.h"

#include <algorithm>

namespace ZelvoEngine::Core {

void VariantStyleObject::ExecuteStyle(const std::string& style) {
    auto it = std::find_if(datas.begin(), datas.end(),
                           [&style](const VariantStyleInfo& info) { return info.styleName == style; });
    if (it == datas.end()) {
        return;
    }
    if (FeedBackAction* action = it->feedBackAction.get()) {
        action->Play();
    }
}

} // namespace ZelvoEngine::Core
