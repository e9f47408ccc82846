/*
 * Turns XML text into figures and clip sets in two stages. Sources parses each document as it is
 * added and files its top-level definitions by tag and name, but builds none of them. The first
 * FindFigure or FindClips for a name has a fresh Reader flatten the definition and its bases into
 * one list of elements and apply them in order. Reader throws on a fault and keeps the element it
 * was at, which Sources turns into a log line.
 */
#include "engine/animation/AnimationLibrary.h"

#include <functional>
#include <list>
#include <numeric>

#include <pugixml.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace threefold {
namespace {

constexpr int DEEPEST_BASE = 16;

// "scale" stands for both axes.
constexpr std::pair<std::string_view, Channel> CHANNELS[] = {
    {"x", Channel::X},           {"y", Channel::Y},           {"rotation", Channel::Rotation},
    {"scaleX", Channel::ScaleX}, {"scaleY", Channel::ScaleY}, {"scale", Channel::ScaleX},
    {"scale", Channel::ScaleY},  {"alpha", Channel::Alpha},   {"active", Channel::Active},
};

// A single word is both front and back, so "2" gives (2, 2) and "2 3" gives (2, 3).
Vec2 ReadPair(std::string_view text) {
    const auto words = Words(text);
    if (words.size() == 1 || words.size() == 2) {
        const auto x = ParseNumber<float>(words.front()), y = ParseNumber<float>(words.back());
        if (x && y) return {*x, *y};
    }
    RejectField("one or two numbers", text);
}

Color ReadColor(std::string_view text) {
    const auto color = Color::Parse(text);
    if (!color) RejectField("a colour", text);
    return *color;
}

// Reads one definition on top of its bases, and remembers where it is for the sake of a fault's message.
class Reader {
public:
    using Lookup = std::function<pugi::xml_node(const std::string& name)>;

    explicit Reader(Lookup lookup) : mLookup(std::move(lookup)) {}
    pugi::xml_node Place() const { return mPlace; }

    Figure ReadFigure(pugi::xml_node definition) {
        const auto elements = Flatten(definition);
        Figure figure;
        // A bone may name a parent that is drawn, and so listed, after it.
        for (const auto element : elements) {
            const std::string name = element.attribute("name").value();
            // A bone met again, because a base has it too, keeps its first index and with it its
            // place in the drawing order. The second pass then writes the new attributes over the
            // old.
            if (element.name() == std::string_view("Bone") && mBones.emplace(name, figure.Bones.size()).second)
                figure.Bones.emplace_back().Name = name;
        }
        for (const auto element : elements) {
            mPlace = element;
            const std::string_view tag = element.name();
            const std::string name = element.attribute("name").value();
            if (tag == "Bone")
                ReadBone(element, figure.Bones[BoneIndex(name)]);
            else if (tag == "Anchor")
                figure.Anchors[name] = ReadPair(element.attribute("at").value());
            else
                ReadClip(element, figure.Clips);
        }
        mPlace = definition;
        SortParentsFirst(figure);
        return figure;
    }

    ClipSet ReadClips(pugi::xml_node definition) {
        ClipSet clips;
        for (const auto element : Flatten(definition)) ReadClip(element, clips);
        mPlace = definition;
        // Checked after all clips are read, since a clip may name one that comes later.
        for (const auto& [name, clip] : clips)
            if (!clip.Next.empty() && !clips.contains(clip.Next)) RejectField("the name of a clip", clip.Next);
        return clips;
    }

private:
    // Bases come first, in the order named, and the definition's own children last: a base of "A
    // B" gives A's elements, B's, then its own. What is read later wins.
    std::vector<pugi::xml_node> Flatten(pugi::xml_node definition, int depth = 0) {
        std::vector<pugi::xml_node> elements;
        for (const auto name : Words(definition.attribute("base").value())) {
            mPlace = definition;
            const auto base = mLookup(std::string(name));
            // The definition asked for has depth 0, so a chain of 17 bases still passes; one at
            // depth 17 that names a further base is refused. A loop of bases ends here as well.
            if (!base || depth > DEEPEST_BASE) RejectField("a base that is defined, and not through itself", name);
            std::ranges::copy(Flatten(base, depth + 1), std::back_inserter(elements));
        }
        for (const auto element : definition.children()) elements.push_back(element);
        return elements;
    }

    int BoneIndex(const std::string& name) const {
        const auto found = mBones.find(name);
        if (found == mBones.end()) RejectField("the name of a bone", name);
        return found->second;
    }

    // Writes only the attributes that are present, so a bone that extends one from a base keeps
    // the rest.
    void ReadBone(pugi::xml_node element, Figure::Bone& bone) const {
        for (const auto attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            const std::string text = attribute.value();
            if (name == "parent")
                bone.Parent = BoneIndex(text);
            else if (name == "at")
                bone.Rest.Position = ReadPair(text);
            else if (name == "rotation")
                bone.Rest.Rotation = ReadPair(text).x;
            else if (name == "scale")
                bone.Rest.Scale = ReadPair(text);
            else if (name == "alpha")
                bone.Rest.Alpha = ReadPair(text).x;
            else if (name == "color")
                bone.Tint = ReadColor(text);
            else if (name == "sprite")
                bone.Picture = ReadSprite(text);
            else if (name != "name")
                RejectField("an attribute of a bone", name);
        }
    }

    static const Sprite* ReadSprite(std::string_view name) {
        const Sprite* sprite = Sprite::Find(name);
        if (!sprite) RejectField("the name of a sprite", name);
        return sprite;
    }

    void ReadClip(pugi::xml_node element, ClipSet& clips) {
        mPlace = element;
        if (element.name() != std::string_view("Clip")) RejectField("a known element", element.name());
        Clip& clip = clips[element.attribute("name").value()];
        // The value so far is the default for a missing attribute, which keeps what a base has
        // set. Text without a leading number reads as 0 and fails the check below, as does NaN.
        clip.Length = element.attribute("length").as_float(clip.Length);
        if (!(clip.Length > 0)) RejectField("a length above zero", element.attribute("length").value());
        clip.Stagger = element.attribute("stagger").as_bool(clip.Stagger);
        clip.Loop = element.attribute("loop").as_bool(clip.Loop);
        // Tested for presence, not for text: an empty next drops the one inherited from a base.
        if (const auto next = element.attribute("next")) clip.Next = next.value();
        for (const auto track : element.children()) ReadTrack(track, clip);
    }

    void ReadTrack(pugi::xml_node element, Clip& clip) {
        mPlace = element;
        const std::string target = element.attribute("target").value();
        // A clip set has no bones, so its targets are node paths that the animator resolves later,
        // and the index stays 0. In a figure the bones are indexed before any clip is read.
        const int bone = mBones.empty() ? 0 : BoneIndex(target);
        for (const auto attribute : element.attributes()) {
            bool isKnown = attribute.name() == std::string_view("target");
            for (const auto& entry : CHANNELS) {
                if (entry.first != attribute.name()) continue;
                isKnown = true;
                // The newer track replaces the older one for the same target and channel, so there
                // is at most one of each. If a base keys scale and this clip keys scaleX, the
                // base's ScaleY track stays.
                std::erase_if(clip.Tracks,
                              [&](const Track& old) { return old.Target == target && old.Property == entry.second; });
                clip.Tracks.push_back({target, entry.second, Curve::Parse(attribute.value()), bone});
            }
            if (!isKnown) RejectField("a property that can be keyed", attribute.name());
        }
    }

    // Sorting by depth puts a parent, which is one level up, before its children. With hand
    // (parent arm), arm (parent body) and body listed in that order, the depths are 2, 1, 0 and
    // the result is {2, 1, 0}. Equal depths keep the listed order.
    static void SortParentsFirst(Figure& figure) {
        const auto& bones = figure.Bones;
        const auto depthOf = [&](int bone) {
            std::size_t depth = 0;
            // A chain without a loop has fewer steps than there are bones, so a higher count means
            // that the parents form a loop.
            for (; bones[bone].Parent >= 0; bone = bones[bone].Parent)
                if (++depth > bones.size()) RejectField("a bone that is not its own ancestor", bones[bone].Name);
            return depth;
        };
        figure.ParentsFirst.resize(bones.size());
        std::iota(figure.ParentsFirst.begin(), figure.ParentsFirst.end(), 0);
        std::ranges::stable_sort(figure.ParentsFirst, {}, depthOf);
    }

    Lookup mLookup;
    std::map<std::string, int> mBones;
    pugi::xml_node mPlace;
};

}  // namespace

// The parsed files, with their definitions by tag and name.
class AnimationLibrary::Sources {
public:
    // A text that fails to parse is reported and adds no definitions. Of two definitions with the
    // same tag and name the first stays.
    void Add(std::string name, std::string xml) {
        File& file = mFiles.emplace_back();
        file.Name = std::move(name);
        file.Text = std::move(xml);
        if (const auto result = file.Document.load_string(file.Text.c_str()); !result)
            return file.Report(result.offset, result.description());
        for (const auto definition : file.Document.document_element().children()) {
            const Key key{definition.name(), definition.attribute("name").value()};
            if (!mDefinitions.emplace(key, definition).second)
                file.Report(definition.offset_debug(), Format("\"{0}\" is defined twice", key.second));
        }
    }

    template <class T>
    const T* Find(const std::string& tag, const std::string& name, T (Reader::*read)(pugi::xml_node),
                  std::map<std::string, std::optional<T>>& built) const {
        // A failure is stored too, as an empty optional, so it is logged once and not built again.
        // A definition must therefore be added before its name is first asked for. Map entries do
        // not move, which keeps the returned pointers valid as more are built.
        const auto [entry, isNew] = built.try_emplace(name);
        if (isNew) entry->second = Build(tag, name, read);
        return entry->second ? &*entry->second : nullptr;
    }

private:
    using Key = std::pair<std::string, std::string>;

    struct File {
        std::string Name, Text;
        pugi::xml_document Document;

        void Report(std::ptrdiff_t offset, std::string_view fault) const {
            const auto line = 1 + std::ranges::count(std::string_view(Text).substr(0, offset), '\n');
            Log::Error("{0}:{1}: {2}", Name, line, fault);
        }
    };

    template <class T>
    std::optional<T> Build(const std::string& tag, const std::string& name, T (Reader::*read)(pugi::xml_node)) const {
        // Bases are looked up under the same tag, so a figure can only extend figures.
        const auto lookup = [&](const std::string& wanted) {
            const auto found = mDefinitions.find({tag, wanted});
            return found == mDefinitions.end() ? pugi::xml_node() : found->second;
        };
        if (!lookup(name)) {
            Log::Error("No <{0}> is named \"{1}\"", tag, name);
            return std::nullopt;
        }
        Reader reader(lookup);
        try {
            return (reader.*read)(lookup(name));
        } catch (const std::exception& fault) {
            // The faulty element may belong to a base in another file, so the file is found by
            // comparing document roots.
            for (const File& file : mFiles)
                if (file.Document == reader.Place().root()) file.Report(reader.Place().offset_debug(), fault.what());
            return std::nullopt;
        }
    }

    // A list, because mDefinitions holds handles into these documents, which must stay where they
    // are as files are added.
    std::list<File> mFiles;
    std::map<Key, pugi::xml_node> mDefinitions;
};

AnimationLibrary::AnimationLibrary() : mSources(std::make_unique<Sources>()) {
    // If reading gives no value, an empty text is defined; pugixml finds no document element in
    // it, so the file still turns up in the log.
    for (const auto folder : {"figures", "animations"})
        for (const auto& file : Resources::List(folder, ".xml")) Define(file, Resources::Read(file).value_or(""));
}

AnimationLibrary::~AnimationLibrary() = default;

AnimationLibrary& AnimationLibrary::Instance() {
    return Singleton<AnimationLibrary>();
}

const Figure* AnimationLibrary::FindFigure(const std::string& name) {
    return mSources->Find("Figure", name, &Reader::ReadFigure, mFigures);
}

const ClipSet* AnimationLibrary::FindClips(const std::string& name) {
    return mSources->Find("Clips", name, &Reader::ReadClips, mClipSets);
}

void AnimationLibrary::Define(std::string file, std::string xml) {
    mSources->Add(std::move(file), std::move(xml));
}

}  // namespace threefold
