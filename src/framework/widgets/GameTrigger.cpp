/*
 * Enabled colliders enter one shared list and leave it when disabled. A trigger compares its
 * node's world rectangle with that list on each update and sorts the overlaps into enter, stay and
 * exit.
 */
#include "framework/widgets/GameTrigger.h"

#include "engine/core/Singleton.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(Collider)
REGISTER_COMPONENT(GameTrigger)

namespace {

struct EnabledColliders : std::vector<Ref<Collider>> {};

bool Has(const std::vector<Ref<Collider>>& colliders, const Collider* collider) {
    return std::find(colliders.begin(), colliders.end(), collider) != colliders.end();
}

}  // namespace

void Collider::OnEnable() {
    Singleton<EnabledColliders>().emplace_back(this);
}

void Collider::OnDisable() {
    std::erase(Singleton<EnabledColliders>(), this);
}

void GameTrigger::Update() {
    std::vector<Ref<Collider>> inside;
    if (mCol && mCol->Enabled()) {
        for (const auto& other : Singleton<EnabledColliders>()) {
            const bool overlaps = !other->GetNode()->WorldRect().Intersection(GetNode()->WorldRect()).IsEmpty();
            if (other != mCol && overlaps) inside.push_back(other);
        }
    }
    // The new set is stored before any delegate runs, and both loops walk local copies. With its
    // own collider disabled, `inside` stays empty, so colliders held before get an exit.
    const auto before = std::exchange(mInside, inside);
    for (const auto& other : before) {
        if (other && !Has(inside, other)) DelTriggerExit(other);
    }
    for (const auto& other : inside) {
        if (other) (Has(before, other) ? DelTriggerStay : DelTriggerEnter)(other);
    }
}

}  // namespace threefold
