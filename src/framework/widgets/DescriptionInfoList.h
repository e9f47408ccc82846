#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

class Text;

// One titled paragraph of a help text.
struct DescriptionData {
    std::string Titel{};
    std::string Info{};
};

class DescriptionItem : public Component {
    COMPONENT(DescriptionItem, Component, Tex_Titel, Tex_Info)

public:
    Ref<Text> Tex_Titel, Tex_Info;

    void SetData(DescriptionData data);

private:
    DescriptionData mData;
};

// A scrolling list of titled paragraphs, on the node of its scroll view.
class DescriptionInfoList : public Component {
    COMPONENT(DescriptionInfoList, Component, ItemRoot, mTplItem)

public:
    Ref<Node> ItemRoot;

    void Init(std::vector<DescriptionData> dataList);

private:
    void DescriptionInfoSet();
    void Skip2Top();

    Ref<DescriptionItem> mTplItem;
    std::vector<DescriptionData> mDataList;
    std::vector<Ref<DescriptionItem>> mDescriptionItmeList;
};

}  // namespace threefold
