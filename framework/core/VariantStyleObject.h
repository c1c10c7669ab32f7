#pragma once
// Plays the feedback action stored under a style name, so a screen switches a look by name.
#include "framework/core/FeedBackAction.h"
#include "platform/engine/Component.h"

#include <string>
#include <vector>

namespace ZelvoEngine::Core {

struct VariantStyleInfo {
    std::string styleName;
    plat::Ref<FeedBackAction> feedBackAction;
};

class VariantStyleObject : public plat::Clonable<VariantStyleObject> {
public:
    std::vector<VariantStyleInfo> datas;

    // Plays the action of the first entry of that name (compared exactly); an unknown style, or
    // an entry without an action, does nothing.
    void ExecuteStyle(const std::string& style);

    void visitRefs(plat::RefVisitor& visit) override {
        for (VariantStyleInfo& info : datas) {
            visit(info.feedBackAction);
        }
    }
};

} // namespace ZelvoEngine::Core
