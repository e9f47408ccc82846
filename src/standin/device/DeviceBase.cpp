#include "standin/device/DeviceBase.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/PlayerFiles.h"
#include "sdk/core/KWDebugger.h"

namespace threefold::standin {
namespace {

constexpr std::uintmax_t MAX_LOG_SIZE = 4 << 20;

std::ofstream OpenLog(const std::filesystem::path& file) {
    std::error_code missing;
    const bool isFull = std::filesystem::file_size(file, missing) > MAX_LOG_SIZE && !missing;
    MakeOwnerOnly(file);
    return std::ofstream(file, isFull ? std::ios::trunc : std::ios::app);
}

}  // namespace

DeviceBase::DeviceBase()
    : mStorage(Application::Current().DataFolder() / "device.db"),
      mLog(OpenLog(Application::Current().DataFolder() / "analytics.log")) {
    PlayerFiles::Add(mStorage);
}

DeviceBase::~DeviceBase() {
    PlayerFiles::Remove(mStorage);
}

void DeviceBase::Later(Action answer, int frames) {
    const std::int64_t frame = Time::FrameCount() + frames;
    mPending.insert(std::ranges::upper_bound(mPending, frame, {}, &Pending::Frame), {frame, std::move(answer)});
}

void DeviceBase::Step() {
    while (!mPending.empty() && mPending.front().Frame <= Time::FrameCount()) {
        const Action answer = std::move(mPending.front().Answer);
        mPending.pop_front();
        Guarded(answer);
    }
}

void DeviceBase::Record(const ServiceCall& call) {
    mLog << Time::UnixSeconds() << ' ' << call.Service << ' ' << call.Name << ' '
         << ToJsonText(KWDebugger::Masked(call.Params)) << std::endl;
    OnCall(call);
}

std::string DeviceBase::StableId(const std::string& name) {
    const std::string key = "id/" + name;
    // The first digit is fixed because an id that starts with zeros reads as one that the owner has withheld. One that
    // is not kept stays this start's, as a device's id that was reset would.
    const auto made = [] { return "d" + crypto::ToHex(crypto::RandomBytes(16)).substr(1); };
    // A file that cannot be opened may hold the id still, so none is written over it: this start's stays in memory.
    if (!mStorage.Reopen()) return mUnkept.try_emplace(key, made()).first->second;
    if (!mStorage.Has(key)) (void)mStorage.Set(key, made());
    return *mStorage.Get(key);
}

}  // namespace threefold::standin
