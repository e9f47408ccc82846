#pragma once

#include "Asset.h"

namespace threefold::packer {

// The sounds of a file of content/sounds, baked as WAV files; docs/sound.md describes the format.
std::vector<Asset> ReadSounds(const std::filesystem::path& file, const std::string& text);

}  // namespace threefold::packer
