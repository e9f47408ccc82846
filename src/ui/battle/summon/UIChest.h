#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "framework/kernel/TimerManager.h"

namespace threefold {

class Animator;
class Button;
class Image;

enum class ChestType { Hero = 1, Treasure = 2 };

// Stages a summon: the chest drops in, waits for a tap, throws out a copy of each result in turn, and leaves.
class UIChest : public Component {
    COMPONENT(UIChest, Component, mBtnOpen, mBtnSkip, mChestACHero, mChestACTreasure, mRctStart, mRctSingle,
              mCtnMultiple, mLights, mTplBurst)

public:
    Delegate<Ref<Node>(int index)> DelGetRewardItem;
    Action DelOver;

    // Starts over, whatever was going on.
    void ShowChest(ChestType type, int count, int parentOrder);
    void HideChest() { GetNode()->SetActive(false); }
    void ForceOpenChest() { OpenChest(); }

private:
    void Awake() override;
    void OpenChest();
    void OpenOnce();
    void Reveal(const Node& item, Node* place);
    void Tint(Color color);
    void CloseChest();
    void Over();
    void OnClickSkip() { Over(); }

    Ref<Button> mBtnOpen, mBtnSkip;
    Ref<Animator> mChestACHero, mChestACTreasure, mChestAC;
    Ref<Node> mRctStart, mRctSingle, mCtnMultiple;
    // They take the colour of the result that is about to come out.
    std::vector<Ref<Image>> mLights;
    // Copied for each reveal, since its coins are still falling when the next one comes.
    Ref<Node> mTplBurst;
    std::vector<Ref<Node>> mRctMultiple, mShowedGobs;
    TimerUnit mOpenTimer;
    int mOpenIndex = 0, mOpenCount = 0;
};

}  // namespace threefold
