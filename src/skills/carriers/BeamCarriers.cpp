/*
 * Two carriers that hit inside the call that activates them. Active stores the target, draws to it
 * and calls the base's Effect, which hits and, when a bounce finds another target, calls Active
 * again from within. A whole chain of bounces therefore runs nested in one call, and the drawing
 * grows by one point or one bolt at each step. When the chain stops, DestroyCarrier leaves the
 * drawing up for a short afterglow.
 */
#include "engine/animation/LineRenderer.h"
#include "engine/scene/ComponentClass.h"
#include "skills/carriers/Lighting.h"
#include "skills/carriers/SkillCarrierBase.h"

namespace threefold {

// A ray that hits at once. With bounces it is one line through all its targets.
class SkillCarrierLine : public SkillCarrierBase {
public:
    void Init(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs) override {
        SkillCarrierBase::Init(skill, data, effectIDs);
        mLineRdr = GetNode()->GetComponentInChildren<LineRenderer>();
        mLineRdr->SetPoints({MuzzlePos()});
    }

    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        // Must come before Effect: a bounce enters the next Active from there, and the points
        // would otherwise be added last target first.
        mLineRdr->AddPoint(mCurTarget->Pos());
        Effect();
    }

    void DestroyCarrier(bool) override { End(AFTERGLOW_SECONDS); }

    std::string_view Lacks() const override {
        return GetNode()->GetComponentInChildren<LineRenderer>() ? "" : "line renderer";
    }

private:
    static constexpr float AFTERGLOW_SECONDS = 0.3f;

    Ref<LineRenderer> mLineRdr;

    COMPONENT(SkillCarrierLine, SkillCarrierBase)
};
REGISTER_COMPONENT(SkillCarrierLine)

// Lightning that hits at once and leaps on from unit to unit.
class SkillCarrierLighting : public SkillCarrierBase {
public:
    void Init(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs) override {
        SkillCarrierBase::Init(skill, data, effectIDs);
        mChain.Begin(mTplLighting, mCtnLighting, *mMaster, mSenderLinkPos);
    }

    void Active(SkillTargetPtr target) override {
        SkillCarrierBase::Active(std::move(target));
        // A cell cannot be linked, so the carrier ends here without any effect on it.
        if (!mChain.Extend(*mCurTarget, mReceiverLinkPos)) return DestroyCarrier(true);
        Effect();
    }

    // Bolts and carrier node get the same delay, so they fade together. The force flag plays no
    // part.
    void DestroyCarrier(bool) override {
        mChain.Destroy(AFTERGLOW_SECONDS);
        End(AFTERGLOW_SECONDS);
    }

    std::string_view Lacks() const override { return LightingChain::Lacks(mTplLighting); }

private:
    static constexpr float AFTERGLOW_SECONDS = 0.8f;

    int mSenderLinkPos = 1;
    int mReceiverLinkPos = 0;
    Ref<Node> mTplLighting;
    Ref<Node> mCtnLighting;
    LightingChain mChain;

    COMPONENT(SkillCarrierLighting, SkillCarrierBase, mSenderLinkPos, mReceiverLinkPos, mTplLighting, mCtnLighting)
};
REGISTER_COMPONENT(SkillCarrierLighting)

}  // namespace threefold
