#pragma once

#include "engine/animation/Figure.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"

namespace threefold {

// Draws and animates a cut-out figure, facing right with its feet on the node. A frame costs only a clock's tick
// unless the figure is drawn. Child nodes named after the figure's anchors are moved there when it wakes.
class Skeleton : public Renderer {
    COMPONENT(Skeleton, Renderer, mFigure, mClip, mTimeScale)

public:
    // From the start, after a short cross-fade. `onEnd` runs when a clip that does not loop reaches its end, whose pose
    // it then holds; playing another clip first drops it. An unknown name is logged and changes nothing.
    void Play(std::string_view clip, bool loop, Action onEnd = {});
    bool HasClip(std::string_view clip) const;
    const std::string& CurrentClip() const { return mClip; }
    // Seconds into the current clip.
    float ClipTime() const { return mTime; }
    float TimeScale() const { return mTimeScale; }
    void SetTimeScale(float scale) { mTimeScale = scale; }

    // Tint, flash and grey of the whole figure.
    Material& GetMaterial() { return mMaterial; }
    const Material& GetMaterial() const { return mMaterial; }

    void Draw(const Painter& painter) override;

protected:
    void Awake() override;

private:
    void Update() override;
    const Figure* GetFigure() const;
    void Pose(const Figure& figure);

    std::string mFigure;
    // A clip named in the template loops from the start.
    std::string mClip;
    float mTimeScale = 1;
    Material mMaterial;

    mutable const Figure* mDefinition = nullptr;
    const Clip* mPlaying = nullptr;
    bool mLoops = false;
    float mTime = 0;
    Action mOnEnd;
    float mFadeLeft = 0;
    std::vector<BonePose> mPose, mFadeFrom;
    std::vector<Affine> mPlacements;
};

}  // namespace threefold
