/*
 * Reads the plain field types and the node paths of templates. The parsers either set the value or
 * throw through RejectField; those for vectors and insets share Numbers, which splits the text
 * into words. Paths go through ResolveNodes, which expands lists and stars and asks ResolveNode
 * for each single node.
 */
#include "engine/scene/Fields.h"

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Templates.h"

namespace threefold {
namespace {

std::vector<float> Numbers(std::string_view text, const FieldContext& context) {
    std::vector<float> numbers;
    for (const auto word : Words(text)) ParseField(word, numbers.emplace_back(), context);
    return numbers;
}

Ref<Node> ResolveNode(std::string_view path, const Node& owner) {
    constexpr std::string_view TEMPLATE = "template:";
    if (path.starts_with(TEMPLATE)) return Templates::Find(path.substr(TEMPLATE.size()));
    // Looks below the owner first, then below each ancestor in turn, so the match in the smallest
    // enclosing tree wins.
    for (const Node* scope = &owner; scope; scope = scope->Parent())
        if (auto found = scope->FindBelow(path)) return found;
    return nullptr;
}

}  // namespace

void RejectField(std::string_view expected, std::string_view text) {
    throw std::invalid_argument(Format("\"{0}\" is not {1}", text, expected));
}

void ParseField(std::string_view text, bool& value, const FieldContext&) {
    if (text != "true" && text != "false") RejectField("true or false", text);
    value = text == "true";
}

void ParseField(std::string_view text, std::string& value, const FieldContext&) {
    value = Replace(text, "\\n", "\n");
}

void ParseField(std::string_view text, Vec2& value, const FieldContext& context) {
    const auto numbers = Numbers(text, context);
    if (numbers.empty() || numbers.size() > 2) RejectField("one or two numbers", text);
    // One number serves for both axes: "3" gives {3, 3}.
    value = {numbers.front(), numbers.back()};
}

void ParseField(std::string_view text, Vec2i& value, const FieldContext& context) {
    Vec2 exact;
    ParseField(text, exact, context);
    value = Vec2i(exact);
}

void ParseField(std::string_view text, Insets& value, const FieldContext& context) {
    const auto numbers = Numbers(text, context);
    const auto count = numbers.size();
    if (count != 1 && count != 2 && count != 4) RejectField("one, two or four numbers", text);
    // The indices wrap round: "5 8" becomes 5, 8, 5, 8, and a single number fills all four.
    value = {numbers[0], numbers[1 % count], numbers[2 % count], numbers[3 % count]};
}

void ParseField(std::string_view text, Color& value, const FieldContext&) {
    const auto color = Color::Parse(Trim(text));
    if (!color) RejectField("a colour", text);
    value = *color;
}

void ParseField(std::string_view text, const Sprite*& value, const FieldContext&) {
    value = Sprite::Find(text);
    // Find is silent about unknown names, so the complaint is raised here; empty text is let
    // through.
    if (!value && !text.empty()) RejectField("a known sprite", text);
}

std::vector<Ref<Node>> ResolveNodes(std::string_view paths, const FieldContext& context) {
    std::vector<Ref<Node>> nodes;
    for (auto path : Split(paths, ';')) {
        if ((path = Trim(path)).empty()) continue;
        const bool wantsChildren = path.ends_with('*');
        const auto node = ResolveNode(path.substr(0, path.size() - (wantsChildren ? 1 : 0)), context.Owner);
        if (!node) RejectField("the path of a node", path);
        for (auto& named : wantsChildren ? node->Children() : std::vector{node}) nodes.push_back(std::move(named));
    }
    return nodes;
}

}  // namespace threefold
