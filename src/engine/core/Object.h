#pragma once

#include <cstdint>
#include <utility>

namespace threefold {

class Object;

// Tells whether an object is still there. It outlives the object for as long as someone holds it.
// Like everything that belongs to the scene, it is for the main thread only.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime& other) : mRecord(other.mRecord) {
        if (mRecord) ++mRecord->Holders;
    }
    Lifetime(Lifetime&& other) noexcept : mRecord(std::exchange(other.mRecord, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(mRecord, other.mRecord);
        return *this;
    }
    ~Lifetime() {
        if (mRecord) Release();
    }

    bool IsAlive() const { return mRecord && mRecord->Alive; }
    bool HasEnded() const { return mRecord && !mRecord->Alive; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Object;
    struct Record {
        std::uint32_t Holders = 1;
        bool Alive = true;
    };
    void Release();

    Record* mRecord = nullptr;
};

// Base of everything that a Ref can point to and that can own callbacks, timers and tweens.
class Object {
public:
    Object() = default;
    // A copy is another object: references to the original do not follow it.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { EndLifetime(); }

    const Lifetime& GetLifetime() const;

protected:
    // Empties every Ref to this object and drops its callbacks; also ends its tweens.
    void EndLifetime();
    // For pooled objects: whatever was started for the previous use does not reach the next one.
    void RenewLifetime();

private:
    mutable Lifetime mLifetime;
    bool mHasEnded = false;
};

}  // namespace threefold
