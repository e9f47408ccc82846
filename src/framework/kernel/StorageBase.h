#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <type_traits>

#include "engine/core/JsonFwd.h"
#include "engine/core/Object.h"

namespace threefold {

// Base of a class whose one instance is kept in the save file, whole, under the class's name.
// The class describes its saved fields with Boost.Describe, and its .cpp file says DEFINE_STORAGE(Class)
// (DefineStorage.h), which keeps JSON out of every other file.
template <class T>
class StorageBase : public Object {
public:
    static T& Instance();
    // True once the instance is in the file. Its callers may go on when it is not: the save file keeps a refused write
    // and writes it again, and the game tells the player meanwhile.
    static bool Save();

    std::int64_t DataVersion() const { return mDataVersion; }
    void SetDataVersion(std::int64_t version);

protected:
    // What a setter does: takes the value and saves.
    template <class Field>
    static void Store(Field& field, std::type_identity_t<Field> value) {
        field = std::move(value);
        Save();
    }

    // Once per installation, on a store that the save file did not have.
    virtual void InitFirstDefault() {}
    // Once per build of the application.
    virtual void InitBuildDefault() {}
    // Each time a saved entry has been read, with that entry: what an older form of it kept elsewhere, or said by what
    // it holds beside its fields, goes where it is kept now.
    virtual void ReadOlderForm(const Json& /*entry*/) {}

private:
    static void Load();

    std::int64_t mDataVersion = 0;
};

}  // namespace threefold
