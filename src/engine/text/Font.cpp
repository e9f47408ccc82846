#include "engine/text/Font.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/text/FontFace.h"
#include "engine/text/Utf8.h"

namespace threefold {
namespace {

constexpr std::string_view FONT_LIST = "settings/Fonts.json";
constexpr std::string_view DEFAULT_NAME = "Display";
// Scripts from here on have square characters that are never kerned.
constexpr char32_t FIRST_UNKERNED = 0x2E80;

// Opens the fonts of the font list as they are asked for.
class FontLibrary {
public:
    std::shared_ptr<Font>& Get(std::string_view name) {
        if (const auto found = mFonts.find(name); found != mFonts.end()) return found->second;
        std::vector<std::unique_ptr<FontFace>> faces;
        try {
            const auto list = nlohmann::json::parse(Resources::Read(FONT_LIST).value_or(""));
            for (const auto& entry : list.at("Fonts").at(std::string(name))) {
                const auto file =
                    Locate(entry.at("File").get<std::string>(), list.at("SystemFolder").get<std::string>());
                if (auto face = FontFace::Open(file, entry.value("Weight", 0.0f))) faces.push_back(std::move(face));
            }
        } catch (const nlohmann::json::exception& fault) {
            Log::Error("{0}: font {1}: {2}", FONT_LIST, name, fault.what());
            // The default font is left out here, or its own fault would make Get call itself
            // without end. It goes on with the faces opened before the fault, perhaps none.
            if (name != DEFAULT_NAME) return mFonts.emplace(name, Get(DEFAULT_NAME)).first->second;
        }
        return mFonts.emplace(name, std::make_shared<Font>(std::move(faces))).first->second;
    }

private:
    // A build for a device without these fonts ships them in its content.
    static std::filesystem::path Locate(const std::string& file, const std::filesystem::path& systemFolder) {
        const std::string shipped = "fonts/" + file;
        return Resources::Exists(shipped) ? *Resources::PathOf(shipped) : systemFolder / file;
    }

    // An unknown name shares the default font, so that it is looked up and logged once.
    std::map<std::string, std::shared_ptr<Font>, std::less<>> mFonts;
};

}  // namespace

Font& Font::Default() {
    return Get(DEFAULT_NAME);
}

Font& Font::Get(std::string_view name) {
    return *Singleton<FontLibrary>().Get(name);
}

Font::Font(std::vector<std::unique_ptr<FontFace>> faces) : mFaces(std::move(faces)) {}

Font::~Font() = default;

bool Font::Has(char32_t code) {
    return Resolve(code).Code == code;
}

const Font::Character& Font::Resolve(char32_t code) {
    const auto [entry, isNew] = mCharacters.try_emplace(code);
    if (!isNew) return entry->second;
    for (const char32_t candidate : {code, Utf8::REPLACEMENT, U'?'}) {
        const auto face = std::ranges::find_if(mFaces, [&](const auto& each) { return each->Has(candidate); });
        if (face != mFaces.end()) return entry->second = {face->get(), candidate, (*face)->Advance(candidate)};
    }
    return entry->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    if (left >= FIRST_UNKERNED || right >= FIRST_UNKERNED || left == U' ' || right == U' ') return 0;
    // The left character fills the upper 32 bits, so order counts: A (0x41) before V (0x56) gives
    // 0x4100000056, and V before A gives another key.
    const auto [entry, isNew] = mKerning.try_emplace(std::uint64_t{left} << 32 | right);
    if (isNew) {
        const Character first = Resolve(left), second = Resolve(right);
        // Kerning is asked of a single face, so a pair drawn by two faces keeps the 0 that
        // try_emplace put there.
        if (first.Face && first.Face == second.Face) entry->second = first.Face->Kerning(first.Code, second.Code);
    }
    return entry->second;
}

GlyphBitmap Font::Rasterise(char32_t code, int pixelSize) {
    const Character& character = Resolve(code);
    return character.Face ? character.Face->Rasterise(character.Code, pixelSize) : GlyphBitmap();
}

}  // namespace threefold
