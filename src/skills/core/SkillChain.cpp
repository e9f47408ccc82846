/*
 * Counts the nested and total links of the running chain in one shared record and refuses those
 * past a limit.
 */
#include "skills/core/SkillChain.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

// Everything that the outermost running release or effect has set off.
struct SkillChain {
    int Depth = 0;
    int Links = 0;
    bool IsReported = false;
};

}  // namespace

SkillChainLink::SkillChainLink(std::string_view what, int id) {
    SkillChain& chain = Singleton<SkillChain>();
    ++chain.Depth;
    ++chain.Links;
    // The new link is counted first, so the 128th nested one passes and the 129th is refused.
    mIsAllowed = chain.Depth <= MAX_DEPTH && chain.Links <= MAX_LINKS;
    if (!mIsAllowed && !std::exchange(chain.IsReported, true)) {
        Log::Error("{0} {1} is part of an endless chain, which was cut short", what, id);
    }
}

SkillChainLink::~SkillChainLink() {
    SkillChain& chain = Singleton<SkillChain>();
    // Links returns to zero only when the outermost link ends.
    if (--chain.Depth == 0) chain = {};
}

}  // namespace threefold
