#pragma once
// A layout that places the children of its object; item boxes ask it to after every repaint.
namespace ZelvoEngine::UI {

class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;
    virtual void Reposition() = 0;
};

} // namespace ZelvoEngine::UI
