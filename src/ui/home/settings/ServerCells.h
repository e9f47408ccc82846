#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "net/features/ServerSelectData.h"

namespace threefold {

class Image;
class Sprite;
class Text;
class WebImage;

// A button with a server's name and a medal for its state.
class ServerButton : public Component {
    COMPONENT(ServerButton, Component, Img_State, Tex_SerName, Sp_States)

protected:
    void Show(ServerState state, const std::string& name);
    virtual void OnClick() = 0;
    // The one name of a server, wherever it is shown: its row of the table of names, else its number.
    static std::string NameOf(int serverId);

private:
    // Each release channel has this many rows of server names.
    static constexpr int TABLE_CHECK = 10000;

    void Awake() final;

    Ref<Image> Img_State;
    Ref<Text> Tex_SerName;
    // By ServerState.
    std::vector<const Sprite*> Sp_States;
};

// The current server in the settings, which opens the server selection.
class ServerShowButton : public ServerButton {
    COMPONENT(ServerShowButton, ServerButton)

public:
    // Hides the button until the server list has arrived.
    void Init();
    void SetData(const ServerSelectData& data);
    void SetActive(bool isActive) { GetNode()->SetActive(isActive); }

private:
    void OnClick() override;
};

// A server to change to, which takes effect at the next start.
class RowSelectCommonServerCell : public ServerButton {
    COMPONENT(RowSelectCommonServerCell, ServerButton, Gob_CurSvr)

public:
    // Hides the cell for no server.
    virtual void SetData(const SelectServerInfo* server);
    void SetCur(bool isCurrent) { Gob_CurSvr->SetActive(isCurrent); }

protected:
    void OnClick() override;

private:
    std::string ShownName() const { return NameOf(mServer.ID); }
    bool IsCurrentServer() const;
    static void RestartGame(const SelectServerInfo& server);

    Ref<Node> Gob_CurSvr;
    SelectServerInfo mServer;
};

// A server on which the account has played, with its head and progress there.
class RowSelectSelfServerCell : public RowSelectCommonServerCell {
    COMPONENT(RowSelectSelfServerCell, RowSelectCommonServerCell, Img_Head, WImg_Head, Tex_Level)

public:
    Delegate<void(const std::string&)> DelChooseForBinding;

    void SetData(const SelectServerInfo* server) override;
    // From now on a press reports that account, and changes no server.
    void SetForBinding(const std::string& account);
    // "2-16" for level index 15 of the second chapter.
    static std::string ProgressText(int level);

private:
    static constexpr int ID_CHECK = 9000000, LEVEL_CHECK = 1000;

    void OnClick() override;

    Ref<Image> Img_Head;
    Ref<WebImage> WImg_Head;
    Ref<Text> Tex_Level;
    std::string mAccountToBind;
    bool mIsForBinding = false;
};

}  // namespace threefold
