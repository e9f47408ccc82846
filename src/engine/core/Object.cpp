/*
 * Manages the counted record through which a Lifetime can outlast its object.
 */
#include "engine/core/Object.h"

#include <stdexcept>
#include <string>

#include <boost/core/demangle.hpp>

#include "engine/core/Ref.h"

namespace threefold {

void Lifetime::Release() {
    if (--mRecord->Holders == 0) delete mRecord;
}

const Lifetime& Object::GetLifetime() const {
    // Made on first request; an object already ended gets a dead record, so late references read
    // as empty.
    if (!mLifetime.mRecord) mLifetime.mRecord = new Lifetime::Record{.Alive = !mHasEnded};
    return mLifetime;
}

void Object::EndLifetime() {
    mHasEnded = true;
    if (mLifetime.mRecord) mLifetime.mRecord->Alive = false;
}

void Object::RenewLifetime() {
    EndLifetime();
    // Old holders keep the dead record; the next request makes a new one.
    mLifetime = {};
    mHasEnded = false;
}

void ThrowEmptyRef(const std::type_info& type) {
    throw std::logic_error("Used an empty or destroyed " + boost::core::demangle(type.name()));
}

}  // namespace threefold
