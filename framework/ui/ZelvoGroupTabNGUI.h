#pragma once
// A tab bar: tab k belongs to page k. Choosing a tab shows its page (opening it if it is a UI
// panel), hides or closes the others and leaves only that tab pressed:
//     bar.changeTab(2, true);   // raises onChooseIndex(2), shows page 2, presses tab 2
// With AtleastOneTabChoosed the bar always has a chosen tab: tab 0 at start and, by the rules of
// onActivated, again when it is activated.
#include "framework/ui/IntEvent.h"
#include "framework/ui/ZelvoTabNGUI.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

#include <vector>

class ZelvoGroupTabNGUI : public plat::Clonable<ZelvoGroupTabNGUI> {
public:
    std::vector<plat::Ref<ZelvoTabNGUI>> groupTab;
    std::vector<plat::Ref<plat::SceneObject>> groupLayer;
    ZelvoEngine::UI::IntEvent onChooseIndex;
    int currentTab = 0;
    bool AtleastOneTabChoosed = false;
    bool isLockOnEnable = false;
    bool performOnEnable = true;
    bool refreshPageOnEnable = false;

    std::vector<plat::Ref<ZelvoTabNGUI>>& GroupTab() { return groupTab; }
    std::vector<plat::Ref<plat::SceneObject>>& GroupLayer() { return groupLayer; }
    int CurrentTab() const { return currentTab; }
    void CurrentTab(int value) { currentTab = value; }

    // Gives every tab its index and this group.
    void reloadTabs();
    // An index outside the pages shows no page but is still the current tab, with no tab pressed.
    void changeTab(int index, bool performAction);

    // Once, before the group's first frame.
    virtual void Start();

    void visitRefs(plat::RefVisitor& visit) override {
        visit(groupTab);
        visit(groupLayer);
    }

protected:
    void onActivated() override;
    void onFirstFrame() override { Start(); }

private:
    void hidePage(plat::SceneObject& page);
    void showPage(plat::SceneObject& page);

    bool isFirst = true;
};
