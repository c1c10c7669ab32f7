/*
 * Keeps pages and tabs in step with one chosen index. Start and onActivated call reloadTabs before
 * they touch any tab, because Pressed raises events that carry the tab's index. changeTab then
 * does the whole switch, hiding the other pages before it shows the chosen one.
 */
#include "framework/ui/ZelvoGroupTabNGUI.h"

#include "framework/ui/UIElement.h"

void ZelvoGroupTabNGUI::reloadTabs() {
    for (std::size_t k = 0; k < groupTab.size(); ++k) {
        if (ZelvoTabNGUI* tab = groupTab[k].get()) {
            tab->Index(static_cast<int>(k));
            tab->ParentTab(this);
        }
    }
}

void ZelvoGroupTabNGUI::changeTab(int index, bool performAction) {
    // Callbacks run before currentTab is written, so they still read the previous choice there,
    // and a changeTab made inside one is followed by the rest of this call.
    if (performAction) {
        onChooseIndex.invoke(index);
    }
    currentTab = index;
    for (std::size_t j = 0; j < groupLayer.size(); ++j) {
        if (plat::SceneObject* page = groupLayer[j].get(); page != nullptr && static_cast<int>(j) != index) {
            hidePage(*page);
        }
    }
    if (index >= 0 && static_cast<std::size_t>(index) < groupLayer.size()) {
        if (plat::SceneObject* page = groupLayer[static_cast<std::size_t>(index)].get()) {
            showPage(*page);
        }
    }
    for (std::size_t k = 0; k < groupTab.size(); ++k) {
        if (ZelvoTabNGUI* tab = groupTab[k].get()) {
            tab->Pressed(static_cast<int>(k) == index);
        }
    }
}

void ZelvoGroupTabNGUI::hidePage(plat::SceneObject& page) {
    // Only a panel that is on screen can animate its close; any other page goes at once.
    auto* panel = page.getComponent<ZelvoEngine::UI::UIElement>();
    if (panel != nullptr && page.activeInHierarchy()) {
        panel->close();
    } else {
        page.setActive(false);
    }
}

void ZelvoGroupTabNGUI::showPage(plat::SceneObject& page) {
    if (auto* panel = page.getComponent<ZelvoEngine::UI::UIElement>()) {
        panel->show();
    } else {
        page.setActive(true);
    }
}

void ZelvoGroupTabNGUI::Start() {
    // Until this is cleared, onActivated leaves the first choice to Start, so it is not made
    // twice.
    isFirst = false;
    reloadTabs();
    if (currentTab == 0 && AtleastOneTabChoosed) {
        changeTab(0, performOnEnable);
    }
}

void ZelvoGroupTabNGUI::onActivated() {
    reloadTabs();
    if (AtleastOneTabChoosed) {
        // A bar left on tab 2 keeps it when activated again, unless refreshPageOnEnable sends it
        // back to tab 0.
        if (!isFirst && !isLockOnEnable && (currentTab == 0 || refreshPageOnEnable)) {
            changeTab(0, performOnEnable);
        }
    } else if (refreshPageOnEnable) {
        for (const plat::Ref<ZelvoTabNGUI>& tab : groupTab) {
            if (ZelvoTabNGUI* alive = tab.get()) {
                // Only the tabs are released; currentTab and the pages stay as they are.
                alive->Pressed(false);
            }
        }
    }
}
