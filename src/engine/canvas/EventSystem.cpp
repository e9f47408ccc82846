#include "engine/canvas/EventSystem.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/render/Stage.h"

namespace threefold {
namespace {

// As a share of the screen's height, so that a tap may wobble as much in a small window as on a phone.
constexpr float DRAG_THRESHOLD = 0.01f;

template <class Handler>
std::vector<Ref<Component>> HandlersOn(const Node* node) {
    std::vector<Ref<Component>> handlers;
    if (!node) return handlers;
    for (const auto& component : node->OwnedComponents()) {
        if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
            handlers.emplace_back(component.get());
    }
    return handlers;
}

// Null for one that was switched off since it was listed.
template <class Handler>
Handler* Running(Component* component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

template <class Handler>
void Send(const Node* node, void (Handler::*hook)(const PointerEvent&), const PointerEvent& event) {
    for (const auto& component : HandlersOn<Handler>(node)) {
        if (auto* handler = Running<Handler>(component)) Guarded([&] { (handler->*hook)(event); });
    }
}

Ref<Node> HandlerAbove(Ref<Node> node) {
    while (node && HandlersOn<PointerHandler>(node).empty()) node = node->Parent();
    return node;
}

std::vector<Ref<Component>> DragHandlersAbove(Ref<Node> node) {
    std::vector<Ref<Component>> handlers;
    for (; node; node = node->Parent()) std::ranges::copy(HandlersOn<DragHandler>(node), std::back_inserter(handlers));
    return handlers;
}

// The interface blocks what lies behind it. In the world only what listens counts, so a health bar hides no cell.
Ref<Node> TargetAt(Vec2 screen) {
    if (!Rect{{}, Vec2(Application::Current().ScreenSize())}.Contains(screen)) return nullptr;
    for (const Hit& hit : Stage::HitsAt(screen)) {
        if (hit.IsInterface || HandlerAbove(hit.Target) || !DragHandlersAbove(hit.Target).empty()) return hit.Target;
    }
    return nullptr;
}

void Scroll(const WheelInput& wheel) {
    for (const auto& component : DragHandlersAbove(TargetAt(wheel.Position))) {
        if (auto* handler = Running<DragHandler>(component); handler && handler->OnScroll(wheel.Notches)) return;
    }
}

}  // namespace

EventSystem& EventSystem::Instance() {
    return Singleton<EventSystem>();
}

bool EventSystem::IsOverInterface(Vec2 screen) {
    const auto hits = Stage::HitsAt(screen);
    return !hits.empty() && hits.front().IsInterface;
}

Ref<Node> EventSystem::HandlerAt(Vec2 screen) {
    return HandlerAbove(TargetAt(screen));
}

void EventSystem::Step() {
    for (const InputEvent& event : Input::Events()) {
        if (const auto* wheel = std::get_if<WheelInput>(&event); wheel && !mIsDown) Scroll(*wheel);
        const auto* pointer = std::get_if<PointerInput>(&event);
        if (!pointer || pointer->Finger != 0) continue;
        if (pointer->What == PointerInput::Kind::Down && !mIsDown) Press(pointer->Position);
        if (!mIsDown) continue;
        if (pointer->What == PointerInput::Kind::Move) Move(pointer->Position);
        if (pointer->What == PointerInput::Kind::Up) Release(pointer->Position);
    }
    // Once a frame is enough for a fast mouse, and things also move under a resting finger.
    if (mIsDown) Hover(HandlerAt(mEvent.Position));
}

void EventSystem::Press(Vec2 position) {
    mIsDown = true;
    mEvent = {position, position};
    const Ref<Node> target = TargetAt(position);
    mPressed = HandlerAbove(target);
    // Listed before the press is sent, since its handler may move what was hit to another parent.
    mDragCandidates = DragHandlersAbove(target);
    Hover(mPressed);
    Send(mPressed, &PointerHandler::OnPointerDown, mEvent);
    std::erase_if(mDragCandidates, [](Component* component) { return !Running<DragHandler>(component); });
    for (const auto& component : mDragCandidates) {
        if (auto* handler = Running<DragHandler>(component)) handler->OnDragPossible(mEvent);
    }
}

void EventSystem::Move(Vec2 position) {
    if (position == mEvent.Position) return;
    mEvent.Position = position;
    if (!mDragged) TryBeginDrag();
    Send(mDragged, &DragHandler::OnDrag, mEvent);
}

void EventSystem::TryBeginDrag() {
    const Vec2 way = mEvent.Position - mEvent.PressPosition;
    if (glm::length(way) < DRAG_THRESHOLD * static_cast<float>(Application::Current().ScreenSize().y)) return;
    const auto claimant = std::ranges::find_if(mDragCandidates, [way](Component* component) {
        auto* handler = Running<DragHandler>(component);
        return handler && handler->ClaimsDrag(way);
    });
    if (claimant == mDragCandidates.end()) return;

    mDragged = (*claimant)->GetNode();
    mDragCandidates.clear();
    if (mPressed != mDragged) Send(std::exchange(mPressed, nullptr), &PointerHandler::OnPointerUp, mEvent);
    Send(mDragged, &DragHandler::OnBeginDrag, mEvent);
}

void EventSystem::Release(Vec2 position) {
    Move(position);
    Hover(HandlerAt(position));
    mIsDown = false;
    mDragCandidates.clear();
    const Ref<Node> pressed = std::exchange(mPressed, nullptr), dragged = std::exchange(mDragged, nullptr);
    // Losing the focus lifts the finger too, but the player did not mean a click by it.
    const bool isClick = !dragged && pressed == mHovered && Application::Current().HasFocus();
    Send(pressed, &PointerHandler::OnPointerUp, mEvent);
    if (isClick) Send(pressed, &PointerHandler::OnPointerClick, mEvent);
    Send(dragged, &DragHandler::OnEndDrag, mEvent);
    Hover(nullptr);
}

void EventSystem::Hover(Node* node) {
    if (mHovered == node) return;
    Send(std::exchange(mHovered, node), &PointerHandler::OnPointerExit, mEvent);
    Send(mHovered, &PointerHandler::OnPointerEnter, mEvent);
}

}  // namespace threefold
