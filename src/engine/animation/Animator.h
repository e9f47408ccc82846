#pragma once

#include "engine/animation/Clip.h"
#include "engine/scene/Node.h"

namespace threefold {

// Plays named states that move, turn, scale, fade and switch its node and the nodes below it.
class Animator : public Component {
    COMPONENT(Animator, Component, mClips, mState, mSpeed, mUnscaled)

public:
    // From the start, also when it is already playing; the first pose shows at once. What the state before had changed
    // returns to rest. An unknown name is logged and changes nothing.
    void Play(std::string_view state);
    const std::string& CurrentState() const { return mCurrent; }
    // In seconds; 0 for an unknown name.
    float ClipLength(std::string_view state) const;

protected:
    void OnEnable() override;

private:
    struct Binding {
        const Track* Keys;
        Ref<Node> Target;
        float Rest;
    };

    void Update() override;
    const Clip* FindClip(std::string_view state) const;
    void Apply();

    // The name of a clip set.
    std::string mClips;
    // Played whenever the animator is enabled.
    std::string mState;
    float mSpeed = 1;
    bool mUnscaled = false;

    std::string mCurrent;
    const Clip* mPlaying = nullptr;
    float mTime = 0;
    std::vector<Binding> mBindings;
};

}  // namespace threefold
