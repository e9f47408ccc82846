/*
 * Draws lightning as a chain of bolts between units. LightingChain remembers the anchor it reached
 * last and, for each new target, copies the template into a Lighting that spans the two anchors. A
 * Lighting hangs its markers on those anchors and redraws its lines between them in every
 * LateUpdate.
 */
#include "skills/carriers/Lighting.h"

#include "battle/unit/BattleUnit.h"
#include "engine/animation/LineRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentClass.h"
#include "skills/targets/SkillTarget.h"

namespace threefold {
namespace {

void Ride(Node& marker, Node& anchor) {
    marker.SetPosition(anchor.Position());
    marker.SetParent(&anchor);
}

}  // namespace

REGISTER_COMPONENT(Lighting)

void Lighting::SetPoint(Node& start, Node& end) {
    Ride(*mTransStart, start);
    Ride(*mTransEnd, end);
    mLines = GetNode()->GetComponentsInChildren<LineRenderer>();
    // Draws at once instead of waiting for the next LateUpdate.
    Refresh();
}

void Lighting::Refresh() {
    // DestroyLighting lets go of the markers, so a lingering bolt keeps the last points it was
    // given.
    if (!mTransStart || !mTransEnd) return;
    for (const Ref<LineRenderer>& line : mLines) line->SetPoints({mTransStart->Position(), mTransEnd->Position()});
}

void Lighting::DestroyLighting(float delay) {
    // The markers are children of the units' anchors by now, so destroying the bolt's own node
    // would leave them behind.
    for (Ref<Node>* marker : {&mTransStart, &mTransEnd}) {
        if (Node* node = std::exchange(*marker, nullptr)) node->Destroy(delay);
    }
    GetNode()->Destroy(delay);
}

std::string_view LightingChain::Lacks(const Node* tplLighting) {
    if (!tplLighting) return "tplLighting";
    const Ref<Lighting> bolt = tplLighting->GetComponent<Lighting>();
    return bolt && bolt->HasEnds() ? "" : "Lighting with both ends on its tplLighting";
}

void LightingChain::Begin(Node* tplLighting, Node* ctnLighting, BattleUnit& master, int linkPos) {
    mTplLighting = tplLighting;
    mCtnLighting = ctnLighting;
    // Hides the template itself; Extend shows its copies. The template must have passed Lacks, as
    // it is used unchecked.
    mTplLighting->SetActive(false);
    mLastAnchor = master.UnitFxMgr().GetFxPosTrans(linkPos);
}

bool LightingChain::Extend(const SkillTarget& target, int linkPos) {
    if (!target.Unit()) {
        Log::Error("Lightning can only link units, not cells");
        return false;
    }
    Node* end = target.Unit()->UnitFxMgr().GetFxPosTrans(linkPos);
    // The anchor moves on even if it is null. When the second of three targets has none, only the
    // bolt from the master to the first is drawn.
    Node* start = std::exchange(mLastAnchor, end);
    // A unit that has been cleared away can still hit and be hit, but has nothing to draw to.
    if (!start || !end) return true;

    const Ref<Node> copy = Instantiate(mTplLighting, mCtnLighting);
    copy->SetActive(true);
    mLightings.push_back(copy->GetComponent<Lighting>());
    mLightings.back()->SetPoint(*start, *end);
    return true;
}

void LightingChain::Destroy(float delay) {
    for (const Ref<Lighting>& lighting : std::exchange(mLightings, {})) lighting->DestroyLighting(delay);
}

}  // namespace threefold
