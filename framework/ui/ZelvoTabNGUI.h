#pragma once
// One tab of a tab bar (ZelvoGroupTabNGUI). Its pressed state tints the image of its button and
// swaps its picture, and every write of it raises the pressed or released event with the tab's
// index, also when the state does not change.
#include "framework/ui/IntEvent.h"
#include "platform/engine/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

#include <memory>

class ZelvoGroupTabNGUI;

class ZelvoTabNGUI : public plat::Clonable<ZelvoTabNGUI> {
public:
    plat::Ref<plat::UiButton> _button;
    // Declared for content; read by nothing.
    plat::Ref<plat::UiImage> _image;
    bool _pressed = false;
    bool colorActive = true;
    plat::Color colorNormal = plat::Color::white();
    plat::Color colorPressed = plat::Color::white();
    std::shared_ptr<const plat::Sprite> normalSprite2D;
    std::shared_ptr<const plat::Sprite> pressedSprite2D;

protected:
    ZelvoEngine::UI::IntEvent eventOnPressed;
    ZelvoEngine::UI::IntEvent eventOnUnPress;

public:
    plat::Ref<ZelvoGroupTabNGUI> parentTab;
    int _index = 0;

    // The button of this object unless one is set.
    plat::UiButton* ButtonTab();
    // The image on the button's object: what the state tints.
    plat::UiImage* ImageSkin();
    bool Pressed() const { return _pressed; }
    void Pressed(bool value);
    ZelvoEngine::UI::IntEvent& EventOnPressed() { return eventOnPressed; }
    ZelvoEngine::UI::IntEvent& EventOnUnPress() { return eventOnUnPress; }
    ZelvoGroupTabNGUI* ParentTab() const { return parentTab.get(); }
    void ParentTab(ZelvoGroupTabNGUI* value) { parentTab = value; }
    int Index() const { return _index; }
    void Index(int value) { _index = value; }

    // Chooses this tab in its group, with the group's actions.
    void performClick();
    // Adds or removes performClick as a click listener of ButtonTab. The tab does not call them
    // itself: whoever builds the bar decides how clicks reach it.
    void RegisterClickTab();
    void UnregisterClick();

    void visitRefs(plat::RefVisitor& visit) override;

protected:
    // Runs after every write of Pressed; the base does nothing.
    virtual void doSomeThingOnPressed() {}

private:
    int clickListener_ = 0;
};
