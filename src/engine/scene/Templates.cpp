/*
 * Turns named templates into prototype node trees, keeps each one for later calls and hands out
 * copies. A name is cut to its last part and looked up among the known prototypes; failing that,
 * the library expands it into a blueprint, which TemplateBuilder builds under the world's
 * prototype root. The builder works in two passes: Build makes and places nodes and components,
 * then Finish applies sibling order and component fields. Finish must run while the blueprint is
 * still alive. An attribute that is rejected is logged and skipped, and the rest of the tree is
 * still built.
 */
#include "engine/scene/Templates.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/World.h"

namespace threefold {
namespace {

struct TemplateStore {
    TemplateLibrary Library;
    std::map<std::string, Ref<Node>, std::less<>> Prototypes;
};

std::string_view BaseName(std::string_view name) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    return name.substr(name.rfind('/') + 1);
}

// The anchors that a name such as "top-left" or "stretch-bottom" stands for, or two numbers.
Rect ParseAnchors(std::string_view text, const FieldContext& context) {
    // The cast matters because isalpha is undefined for a negative char.
    if (text.empty() || !std::isalpha(static_cast<unsigned char>(text.front()))) {
        Vec2 point;
        ParseField(text, point, context);
        return {point, point};
    }
    const bool stretches = text.starts_with("stretch");
    // Each word then narrows this start: "stretch-bottom" goes from (0,0)-(1,1) to (0,0)-(1,0),
    // and "top" alone from the centre to (0.5,1).
    Rect anchors = stretches ? Rect{{0, 0}, {1, 1}} : Rect{Vec2(0.5f), Vec2(0.5f)};
    for (const auto word : Split(text, '-')) {
        if (word == "left" || word == "center" || word == "right") {
            anchors.Min.x = anchors.Max.x = word == "left" ? 0 : word == "right" ? 1 : 0.5f;
        } else if (word == "bottom" || word == "middle" || word == "top") {
            anchors.Min.y = anchors.Max.y = word == "bottom" ? 0 : word == "top" ? 1 : 0.5f;
        } else if (word != "stretch") {
            RejectField("an anchor", text);
        }
    }
    return anchors;
}

}  // namespace

// The attributes that every node has, gathered so that their order does not matter.
struct TemplatePlacement {
    Rect Anchors{Vec2(0.5f), Vec2(0.5f)};
    Vec2 Pivot{0.5f}, Position, Size, Scale{1};
    Insets Margin;
    float Rotation = 0;
    bool Active = true;
    int Layer = WORLD_LAYER;
    // Stays empty unless the attribute is given, and the node then keeps the place it was built
    // in.
    std::optional<int> Sibling;

    // False for an attribute that is not the node's own.
    bool Take(std::string_view name, std::string_view text, const FieldContext& context) {
        // Parses only on a matching name, so the chain of || below stops at the first attribute
        // that fits.
        const auto read = [&](std::string_view wanted, auto& value) {
            if (name == wanted) ParseField(text, value, context);
            return name == wanted;
        };
        // A dock counts for both lines: "stretch-bottom" gives anchors (0,0)-(1,0) and their
        // centre (0.5,0) as the pivot.
        if (name == "anchor" || name == "dock") Stretch(ParseAnchors(text, context));
        if (name == "pivot" || name == "dock") Pivot = ParseAnchors(text, context).Center();
        return name == "anchor" || name == "pivot" || name == "dock" || read("anchorMin", Anchors.Min) ||
               read("anchorMax", Anchors.Max) || read("position", Position) || read("x", Position.x) ||
               read("y", Position.y) || read("size", Size) || read("width", Size.x) || read("height", Size.y) ||
               read("margin", Margin) || read("scale", Scale) || read("rotation", Rotation) || read("active", Active) ||
               read("layer", Layer) || read("sibling", Sibling);
    }

    // Stretching an axis drops the size that a nested template gave it.
    void Stretch(const Rect& anchors) {
        // A 200 by 50 node that gets "stretch-bottom" ends with size (0,50), while a size read
        // after this still counts. Setting anchorMin or anchorMax directly does not come through
        // here and keeps the size.
        for (const int axis : {0, 1})
            if (anchors.Size()[axis] > 0 && Anchors.Size()[axis] == 0) Size[axis] = 0;
        Anchors = anchors;
    }

    void ApplyTo(Node& node) const {
        // One for a stretched axis and zero for the others, so a margin has no effect on an axis
        // whose anchors meet.
        const Vec2 stretched(Anchors.Width() > 0, Anchors.Height() > 0);
        const Vec2 low = Vec2(Margin.Left, Margin.Bottom) * stretched,
                   high = Vec2(Margin.Right, Margin.Top) * stretched;
        node.SetAnchors(Anchors.Min, Anchors.Max);
        node.SetPivot(Pivot);
        node.SetSizeDelta(Size - low - high);
        // With margins of 10 left and 30 right, pivot 0.5 and no size or position, the size delta
        // is -40 and x is 10 - 40 * 0.5 = -10. In a parent 200 wide the node then spans 10 to 170.
        node.SetAnchoredPosition(Position + low - (low + high) * Pivot);
        node.SetLocalScale(Scale);
        node.SetRotation(Rotation);
        node.SetActive(Active);
        node.SetLayer(Layer);
    }
};

// Turns a blueprint into a prototype. Fields are set last, when every node that they may refer to is there.
class TemplateBuilder {
public:
    Node& Build(const Blueprint& blueprint, Node& parent) {
        Node& node = parent.AddDormantChild(blueprint.Name);
        for (const auto* componentClass : blueprint.Components) node.AddDormantComponent(componentClass->Create);

        // Starts from the layer that the new node already has, so a blueprint without a layer
        // attribute leaves it unchanged.
        TemplatePlacement placement{.Layer = node.Layer()};
        for (const auto& attribute : blueprint.Attributes) {
            Report(attribute, [&] {
                // What the placement does not take is kept for Finish as a component field. The
                // entry points into the blueprint and does not copy the attribute.
                if (!placement.Take(attribute.Name, attribute.Value, {node})) mFields.emplace_back(&node, &attribute);
            });
        }
        placement.ApplyTo(node);
        if (placement.Sibling) mMoves.emplace_back(&node, *placement.Sibling);
        // The children come after the node's own fields are queued, which keeps each node's fields
        // in one unbroken run. Finish relies on that.
        for (const auto& child : blueprint.Children) Build(child, node);
        return node;
    }

    // Sibling indexes wait until now because a node's later siblings do not exist yet while it is
    // being built.
    void Finish() {
        for (const auto& [node, index] : mMoves) node->SetSiblingIndex(index);
        for (auto field = mFields.begin(); field != mFields.end(); ++field) {
            const auto overrides = [&](const Field& later) { return later.second->Name == field->second->Name; };
            const auto nextNode =
                std::find_if(field, mFields.end(), [&](const Field& later) { return later.first != field->first; });
            // Only the last of several attributes with the same name on a node is set, so an
            // earlier value that is overridden is not even parsed. Names are compared whole:
            // "color" and "Text.color" count as different.
            if (std::none_of(field + 1, nextNode, overrides))
                Report(*field->second, [&] { SetField(*field->first, *field->second); });
        }
    }

private:
    using Field = std::pair<Node*, const Blueprint::Attribute*>;

    static void SetField(Node& node, const Blueprint::Attribute& attribute) {
        const std::string_view name = attribute.Name;
        const auto dot = name.find('.');
        // Without a dot this is again npos + 1 = 0, and the field is the whole name. Such a field
        // goes to the first component that has it, while "Text.color" considers only components of
        // class Text.
        const auto field = name.substr(dot + 1);
        for (const auto& component : node.OwnedComponents()) {
            const auto& componentClass = *ComponentClass::Of(*component);
            if ((dot == name.npos || componentClass.Name == name.substr(0, dot)) && componentClass.HasField(field))
                return componentClass.SetField(*component, field, attribute.Value, {node});
        }
        throw std::invalid_argument("no component of " + node.Name() + " has this field");
    }

    template <class F>
    static void Report(const Blueprint::Attribute& attribute, F step) {
        // Only invalid_argument is caught here; any other exception leaves the build.
        try {
            step();
        } catch (const std::invalid_argument& fault) {
            Log::Error("{0}: {1}: {2}", attribute.Place, attribute.Name, fault.what());
        }
    }

    std::vector<Field> mFields;
    std::vector<std::pair<Node*, int>> mMoves;
};

// Looks only for a source, so it is also true for a template whose file turns out to be malformed.
bool Templates::Exists(std::string_view name) {
    return Singleton<TemplateStore>().Library.Has(BaseName(name));
}

Ref<Node> Templates::Find(std::string_view name) {
    name = BaseName(name);
    auto& store = Singleton<TemplateStore>();
    if (const auto known = store.Prototypes.find(name); known != store.Prototypes.end()) return known->second;

    const auto blueprint = store.Library.Expand(name);
    // Nothing is stored for a failed expansion, so the next call tries again.
    if (!blueprint) return nullptr;
    TemplateBuilder builder;
    // Known before its fields are set, so templates may refer to each other.
    const Ref<Node> prototype = store.Prototypes[std::string(name)] =
        &builder.Build(*blueprint, World::Instance().Prototypes());
    builder.Finish();
    return prototype;
}

Ref<Node> Templates::Instantiate(std::string_view name, Node* parent) {
    if (!Exists(name)) Log::Error("There is no template \"{0}\"", name);
    return threefold::Instantiate(Find(name), parent);
}

std::vector<std::string> Templates::Names() {
    return Singleton<TemplateStore>().Library.Names();
}

void Templates::Define(std::string name, std::string xml) {
    name = std::string(BaseName(name));
    // Dropping the prototype makes the next Find expand the new text. It comes first because the
    // name is moved away below.
    Singleton<TemplateStore>().Prototypes.erase(name);
    Singleton<TemplateStore>().Library.Define(std::move(name), std::move(xml));
}

}  // namespace threefold
