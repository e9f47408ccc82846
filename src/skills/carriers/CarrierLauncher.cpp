/*
 * Turns one carrier row into carriers on picked targets. Launch checks the row's condition, picks
 * the targets and passes them to LaunchOnce, either all in one go or spaced out by a timer.
 * LaunchOnce hits directly for a row of no kind; otherwise it loads the template and makes,
 * initialises and activates the carrier in the callback. Hits and loads can overlap with an abort,
 * so the launch loop and the load callbacks compare mAbortCount with the value they noted at the
 * start.
 */
#include "skills/carriers/CarrierLauncher.h"

#include "battle/bonus/HeroManager.h"
#include "battle/unit/BattleUnit.h"
#include "data/tables/SkillTables.h"
#include "engine/core/Log.h"
#include "framework/helpers/CommonUtils.h"
#include "framework/kernel/ClassName.h"
#include "framework/services/ResourceManager.h"
#include "skills/carriers/SkillCarrierBase.h"
#include "skills/conditions/ConditionChecker.h"
#include "skills/core/KindCache.h"
#include "skills/core/SkillDisplay.h"
#include "skills/core/SkillMath.h"
#include "skills/core/SkillUnit.h"
#include "skills/targets/TargetPicker.h"

namespace threefold {
namespace {

// Where the carriers go when there are more of them than targets.
constexpr int ALL_AT_FIRST_TARGET = 2;
constexpr int TARGETS_IN_TURN = 3;

// A carrier of no kind has nothing to show and nowhere to go.
void HitAtOnce(SkillUnit& skill, const DataSkillCarrier& data, const std::vector<int>& effectIDs,
               const SkillTargetPtr& target) {
    // Lives on the stack for this one hit. The base's Active only stores the target, so Effect has
    // to be called here.
    SkillCarrierBase carrier;
    carrier.Init(skill, data, effectIDs);
    carrier.Active(target);
    carrier.Effect();
}

// Null when the template does not carry the class of the kind.
Ref<SkillCarrierBase> FindKind(const Node* prototype, SkillCarrierType kind) {
    const Ref<SkillCarrierBase> original = prototype ? prototype->GetComponent<SkillCarrierBase>() : nullptr;
    const SkillCarrierBase* component = original;
    // The class must match exactly: typeid of the dereferenced pointer gives the dynamic type, so
    // a class derived from the kind's own is turned down as well.
    return component && ClassName(typeid(*component)) == KindClassName<SkillCarrierBase>(kind) ? original : nullptr;
}

// Null when the template does not carry the class of the row's kind, or lacks what the kind draws with.
Ref<SkillCarrierBase> MakeCarrier(const Node* prototype, const DataSkillCarrier& data) {
    const Ref<SkillCarrierBase> original = FindKind(prototype, data.CarrierType);
    if (!original) {
        Log::Error("载体[{0}]挂载脚本错误！", data.CarrierPrefab);
        return nullptr;
    }
    // Asked of the template itself, so that an incomplete one is never copied.
    if (const std::string_view lack = original->Lacks(); !lack.empty()) {
        Log::Error("Carrier template [{0}] has no {1}; the carrier is skipped", data.CarrierPrefab, lack);
        return nullptr;
    }
    return Instantiate(original);
}

}  // namespace

// Skill and row are kept by reference and must outlive the launcher. An empty effect list stays
// empty here; the carrier's Init puts the row's effects in its place.
CarrierLauncher::CarrierLauncher(SkillUnit& skill, const DataSkillCarrier& data, std::vector<int> effectIDs,
                                 int pickerID)
    : mSkill(skill),
      mDataCarrier(data),
      mEffectIDs(std::move(effectIDs)),
      mTargetPicker(pickerID > 0 ? pickerID : data.TargetPicker) {}

CarrierLauncher::List CarrierLauncher::ForEach(SkillUnit& skill, const std::vector<int>& carrierIDs,
                                               const std::vector<int>& effectIDs, int pickerID) {
    List launchers;
    for (const int carrierID : carrierIDs) {
        // Ids without a row are skipped, so the result can be shorter than carrierIDs and its
        // indexes need not match.
        if (const DataSkillCarrier* data = TableSkillCarrier::Instance().GetData(carrierID)) {
            launchers.push_back(std::make_unique<CarrierLauncher>(skill, *data, effectIDs, pickerID));
        }
    }
    return launchers;
}

void CarrierLauncher::LaunchAt(SkillUnit& skill, const DataSkillCarrier& data, const SkillTargetPtr& target) {
    if (data.CarrierType == SkillCarrierType::None) return HitAtOnce(skill, data, {}, target);
    // The target is captured by value because the load may finish after this call has returned.
    // Skill and row are captured by reference and must still exist then.
    const auto start = [&skill, &data, target](Node* prototype) {
        const Ref<SkillCarrierBase> carrier = MakeCarrier(prototype, data);
        if (!carrier) return;
        carrier->Init(skill, data, {});
        carrier->Active(target);
    };
    ResourceManager::Instance().LoadResAsync<Node>(data.CarrierPrefab, {&skill, start});
}

// Makes the same two checks as MakeCarrier, but returns the reason as text and creates nothing.
std::string CarrierLauncher::TemplateFault(const Node* prototype, SkillCarrierType kind) {
    const Ref<SkillCarrierBase> original = FindKind(prototype, kind);
    if (!original) return "it does not carry " + KindClassName<SkillCarrierBase>(kind);
    const std::string_view lack = original->Lacks();
    return lack.empty() ? "" : "it has no " + std::string(lack);
}

void CarrierLauncher::Launch() {
    if (!ConditionChecker::Instance().Check(mDataCarrier.LaunchCondition, mSkill, 0)) return;
    // Forgets the carriers of the previous launch without ending them: they carry on, but Abort no
    // longer reaches them. A failed condition returns earlier and leaves the list as it was.
    mCarriers.clear();
    SkillDisplay::Sound(mDataCarrier.ReleaseSE);
    const SkillTargets targets = PickTargets();

    // Spacing needs a time span, a skill with an act and at least two targets. With 4 targets the
    // first carrier leaves now and the timer is started with a count of 3.
    if (mDataCarrier.ActiveTimeSpan > 0 && mSkill.Data().HasAct && targets.size() > 1) {
        mTargets = targets;
        mCurLaunchIdx = 0;
        // Armed before the first hit, so that a cancel which that hit causes finds the timer.
        mLaunchTimer.Start({this, &CarrierLauncher::LaunchNext}, Seconds(mDataCarrier.ActiveTimeSpan),
                           static_cast<int>(targets.size()) - 1);
        return LaunchNext();
    }
    // A hit can abort this launcher while the loop is still running; the changed count then skips
    // the remaining targets.
    const int aborts = mAbortCount;
    for (const SkillTargetPtr& target : targets) {
        if (mAbortCount == aborts) LaunchOnce(target);
    }
}

SkillTargets CarrierLauncher::PickTargets() const {
    // The tests run from left to right, so the bet is only made for a summon skill of the player's
    // camp.
    const bool isDoubled = mSkill.Master().Camp == BattleCamp::Player && mSkill.Data().IsSummonSkill &&
                           CommonUtils::Bet(HeroManager::Instance().GetHeroSkillVal(HeroType::Hero400005));
    const int count = std::max(mDataCarrier.CarrierCount, 0);
    SkillTargets targets =
        TargetPicker::Instance().Pick(mTargetPicker, &mSkill, mSkill.ReleaseDistance(), isDoubled ? 2 * count : count);
    if (targets.empty()) return {};

    if (mDataCarrier.MultipleHitType == ALL_AT_FIRST_TARGET) return SkillTargets(count, targets.front());
    if (mDataCarrier.MultipleHitType == TARGETS_IN_TURN) {
        // Repeats the list in order by reading the entries it has just added: targets A and B with
        // a count of 5 become A, B, A, B, A. A list that already has count entries or more stays
        // as it is.
        for (size_t next = 0; std::ssize(targets) < count; ++next) targets.push_back(targets[next]);
    }
    return targets;
}

void CarrierLauncher::LaunchNext() {
    // The target is copied and the index moved on before the launch, because a hit may start a new
    // launch that replaces mTargets and resets the index.
    if (mCurLaunchIdx < mTargets.size()) LaunchOnce(SkillTargetPtr(mTargets[mCurLaunchIdx++]));
}

void CarrierLauncher::LaunchOnce(const SkillTargetPtr& target) {
    mSkill.Master().UnitFxMgr().AddInstantFx(mDataCarrier.SenderFx);
    if (mDataCarrier.CarrierType == SkillCarrierType::None) return HitAtOnce(mSkill, mDataCarrier, mEffectIDs, target);

    // Notes the abort count at launch time. If it was 0 and an abort raises it to 1 during the
    // load, the callback makes no carrier.
    const auto start = [this, target, aborts = mAbortCount](Node* prototype) {
        const Ref<SkillCarrierBase> carrier = mAbortCount == aborts ? MakeCarrier(prototype, mDataCarrier) : nullptr;
        if (!carrier) return;
        // Listed before it is activated, since some kinds hit within Active and an abort caused by
        // that hit must find this carrier.
        mCarriers.push_back(carrier);
        carrier->Init(mSkill, mDataCarrier, mEffectIDs);
        carrier->Active(target);
    };
    ResourceManager::Instance().LoadResAsync<Node>(mDataCarrier.CarrierPrefab, {this, start});
}

// Leaves mAbortCount alone, so carriers whose templates are still loading will appear.
void CarrierLauncher::Cancel() {
    mLaunchTimer.Cancel();
}

void CarrierLauncher::Abort() {
    // Raised first, so that a launch loop or load under way sees the abort whatever the calls
    // below set off.
    ++mAbortCount;
    Cancel();
    // The list is emptied before the loop, so code that reacts to a carrier's end can change
    // mCarriers without disturbing the iteration. The end is forced because pulsing kinds ignore
    // an unforced one.
    for (const Ref<SkillCarrierBase>& carrier : std::exchange(mCarriers, {})) {
        if (carrier) carrier->DestroyCarrier(true);
    }
}

}  // namespace threefold
