#pragma once

#include <deque>
#include <fstream>
#include <map>
#include <string>

#include "engine/app/FrameService.h"
#include "engine/core/Delegate.h"
#include "engine/storage/Database.h"
#include "sdk/core/SDKValue.h"

namespace threefold::standin {

// One thing that a service was told.
struct ServiceCall {
    std::string Service;
    std::string Name;
    SDKParams Params;
};

// What the stand-ins of one device share: its storage and its log, both in the data folder, and the frame.
class DeviceBase : public FrameService {
public:
    // Hears each call as it was made; the log file has its secrets masked.
    Delegate<void(const ServiceCall&)> OnCall;

    DeviceBase();
    DeviceBase(const DeviceBase&) = delete;
    ~DeviceBase() override;

    // No service answers from inside the call that asked. The wait does not depend on the time scale.
    void Later(Action answer, int frames = 1);
    void Record(const ServiceCall& call);

    Database& Storage() { return mStorage; }
    // Random, and the same whenever this device is asked for that name.
    std::string StableId(const std::string& name);

private:
    struct Pending {
        std::int64_t Frame;
        Action Answer;
    };

    void Step() override;

    Database mStorage;
    std::map<std::string, std::string> mUnkept;  // the ids made while the storage could not be opened
    std::ofstream mLog;
    std::deque<Pending> mPending;
};

}  // namespace threefold::standin
