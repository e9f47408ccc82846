#pragma once

#include <memory>

#include "engine/animation/Figure.h"

namespace threefold {

// The figures of content/figures and the animators' clip sets of content/animations; docs/animation.md has the format.
// Each is built when first asked for and lasts as long as the application. A fault is logged with its file and line.
class AnimationLibrary {
public:
    AnimationLibrary();
    ~AnimationLibrary();
    static AnimationLibrary& Instance();

    // Null for an unknown name, which is logged, and for a faulty definition.
    const Figure* FindFigure(const std::string& name);
    const ClipSet* FindClips(const std::string& name);
    // Adds the definitions of one more file.
    void Define(std::string file, std::string xml);

private:
    class Sources;

    std::unique_ptr<Sources> mSources;
    std::map<std::string, std::optional<Figure>> mFigures;
    std::map<std::string, std::optional<ClipSet>> mClipSets;
};

}  // namespace threefold
