#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace threefold {

// The in-game debug panel: properties and buttons by category, in the order in which they were added. Once it has an
// entry, a small tab at the edge of the screen opens it.
class DebugPanel : public Object {
public:
    template <class T>
    struct Property {
        std::function<T()> Get;
        std::function<void(T)> Set;
    };
    using Button = std::function<void()>;
    using Control = std::variant<Property<int>, Property<std::string>, Property<bool>, Button>;

    struct Entry {
        std::string Category, Label;
        Control Kind;
    };

    static DebugPanel& Instance();

    void AddNumber(std::string category, std::string label, std::function<int()> get, std::function<void(int)> set);
    void AddText(std::string category, std::string label, std::function<std::string()> get,
                 std::function<void(std::string)> set);
    void AddSwitch(std::string category, std::string label, std::function<bool()> get, std::function<void(bool)> set);
    void AddButton(std::string category, std::string label, Button press);

    const std::vector<Entry>& Entries() const { return mEntries; }
    bool IsOpen() const { return mIsOpen; }

    // These use the first entry with the label as a tester would. They throw when it is missing or of another kind.
    void Press(std::string_view label) const { std::get<Button>(Find(label))(); }
    template <class T>
    T Value(std::string_view label) const {
        return std::get<Property<T>>(Find(label)).Get();
    }
    template <class T>
    void SetValue(std::string_view label, T value) const {
        std::get<Property<T>>(Find(label)).Set(std::move(value));
    }

private:
    const Control& Find(std::string_view label) const;
    void Add(Entry entry);
    void Draw();
    void DrawEntries();

    std::vector<Entry> mEntries;
    bool mIsOpen = false;
};

}  // namespace threefold
