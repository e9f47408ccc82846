#pragma once

#include <string>

namespace threefold {

// Receives the phone side's answers and notices, on any thread.
class IPhoneCallback {
public:
    virtual ~IPhoneCallback() = default;
    virtual void callback(int code, const std::string& data) = 0;
};

// The part of the SDK that lives in the phone's own runtime. Any operation may throw.
class IPhoneSide {
public:
    virtual ~IPhoneSide() = default;

    virtual void Init(IPhoneCallback& receiver) = 0;
    // One numbered request of KWInteractiveProtocol; returns its immediate answer.
    virtual std::string Request(int code, const std::string& json) = 0;

    virtual std::string PackageName() const = 0;
    virtual int VersionCode() const = 0;
    // 0 when the phone's game services are installed in at least that version.
    virtual int GameServicesStatus(int minimumVersion) const = 0;
};

}  // namespace threefold
