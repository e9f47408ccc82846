#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Node.h"

// A screen is a panel (its logic), a view (the nodes of its template that the logic uses) and, if it is opened with
// anything, a plain data struct. docs/framework.md shows a whole one.
namespace threefold {

class Canvas;

// The open data of a screen that needs none.
struct UIDataBase {};

// Holds a template's nodes and components in typed fields.
class UIViewBase : public Component {
public:
    virtual void RegistView() {}

protected:
    // The path may leave out its beginning: "Btn@Close" is the nearest node of that name. A missing node, or one
    // without the field's component, is an error that names the path; the field then stays empty.
    void Bind(Ref<Node>& field, std::string_view path) const;
    template <class T>
    void Bind(Ref<T>& field, std::string_view path) const {
        Ref<Node> node;
        Bind(node, path);
        field = node ? node->GetComponent<T>() : nullptr;
        if (node && !field) ReportMissingComponent(typeid(T), path);
    }

private:
    void ReportMissingComponent(const std::type_info& type, std::string_view path) const;
};

// A panel as the manager, the groups and a screen that hosts pages see it.
class IUILogic : public Component {
public:
    // Runs once, at the next close. Openers set it, or add to it, after opening.
    Action DelClose;

    Ref<Node> UIRct() const { return GetNode(); }
    Ref<Canvas> UICanvas() const { return mUICanvas; }
    const std::string& GroupName() const { return mGroupName; }
    void SetGroupName(std::string name) { mGroupName = std::move(name); }
    bool IsOpened() const { return GetNode()->ActiveSelf(); }
    void Close();

    // An override of these calls its base.
    // Once, with the view bound.
    virtual void OnInit();
    // With the data in place, but before the panel has its sorting order.
    virtual void OnOpen();
    virtual void OnClose();
    // Only a host calls this, on the pages inside it.
    virtual void OnFocus(bool /*focus*/) {}
    virtual void OnRefreshSorting(int /*newOrder*/) {}

private:
    Ref<Canvas> mUICanvas;
    std::string mGroupName;
};

// Base of every screen. Its .cpp file says REGISTER_COMPONENT, and UISettings.json names its group.
template <class TData, class TView, class TLogic = IUILogic>
class UIPanelBase : public TLogic {
public:
    using Data = TData;

    void SetUIData(TData data) { mUIData = std::move(data); }

protected:
    // What the panel was last opened with.
    TData mUIData{};
    Ref<TView> mUIView;

private:
    void Awake() final {
        mUIView = this->GetNode()->template GetOrAddComponent<TView>();
        mUIView->RegistView();
        this->OnInit();
    }
};

// A control inside a screen that has a view of its own.
template <class TView>
class UIControlBase : public Component {
protected:
    virtual void OnInit() {}

    Ref<TView> mView;

private:
    void Awake() final {
        mView = GetNode()->template GetOrAddComponent<TView>();
        mView->RegistView();
        OnInit();
    }
};

}  // namespace threefold
