#pragma once

#include <string_view>

namespace threefold {

// Unit events are synchronous, so a table can make skills and effects set each other off without end. Each release
// and each effect holds a link for as long as it runs, and is dropped when the chain has grown too long.
class SkillChainLink {
public:
    // Room for a chain of death blasts through a full board.
    static constexpr int MAX_DEPTH = 128;
    // A loop that branches would take for ever to reach the depth limit everywhere.
    static constexpr int MAX_LINKS = 8192;

    // The arguments name the culprit in the log.
    SkillChainLink(std::string_view what, int id);
    ~SkillChainLink();
    SkillChainLink(const SkillChainLink&) = delete;
    SkillChainLink& operator=(const SkillChainLink&) = delete;

    bool IsAllowed() const { return mIsAllowed; }

private:
    bool mIsAllowed;
};

}  // namespace threefold
