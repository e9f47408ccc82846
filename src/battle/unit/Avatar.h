#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "framework/helpers/FloatChange.h"

namespace threefold {

class Skeleton;
class SortingGroup;
class SpriteRenderer;

// An anchor on an avatar where effects appear: 0 chest, 1 weapon, 2 above the head, 3 feet.
class FxPos : public Component {
    COMPONENT(FxPos, Component, PosID)

public:
    int PosID = 0;

    Node* MyTrans() const { return GetNode(); }
};

// The visible body of a unit: its animation, shadow, facing, hurt flash, fade and stone look.
class Avatar : public Component {
    COMPONENT(Avatar, Component)

public:
    void Init();
    Node* ScaleTrans() const { return mScaleT; }

    void PlayAni(const std::string& name, float speed = 1, bool loop = false);
    void StopAction(bool stop);
    // +1 faces right, -1 left.
    void SetOrientation(int facing);
    int SetSortOrder(int order);
    void SetColor(Color color);
    void Show(bool show);
    void ShowShadow(bool show);
    void FadeOut(float seconds);
    void Blink();
    void Petrify(bool forward);
    void ChangeMat(const std::string& name) { mCurMatName = name; }
    const std::string& CurMatName() const { return mCurMatName; }
    void CopyStateTo(Avatar& other) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void SetAlpha(float alpha);

    Ref<Node> mScaleT;
    Ref<Skeleton> mSA;
    Ref<SortingGroup> mSG;
    Ref<SpriteRenderer> mSRShadow;
    float mShadowAlpha = 1;
    Ref<Node> mShadow;
    bool mIsStopped = false;
    std::string mCurAni;
    std::string mCurMatName;
    FloatChange mFCBlink;
    FloatChange mFCFade;
    FloatChange mFCPetrify;
};

}  // namespace threefold
