/*
 * Starts one worker for each request and converts the answer's JSON to the type that the caller's
 * callback takes. Apart from that it stores values by their C++ type, which callers fill through
 * SetData themselves.
 */
#pragma once

#include <any>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/kernel/Singletons.h"
#include "net/transport/api/APIRequestUnit.h"

namespace threefold {

// JSON requests over HTTP, optionally enciphered. The game does not use it.
class APIRequestManager : public D_MonoSingleton<APIRequestManager> {
public:
    // Read when a request is sent; a later change does not affect requests under way.
    bool Encrypt = false;

    // type_identity_t keeps onData out of template deduction, so a lambda can convert to the
    // delegate. Callers name Data or get std::string.
    template <class Data = std::string, std::derived_from<APIRequestBase> Request>
    void SendRequest(const Request& request, const std::type_identity_t<Delegate<void(const Data&)>>& onData,
                     const APIRequestUnit::ErrorCallback& onError) {
        const auto read = [onData](const Json& json) {
            Data data{};
            // A JsonError thrown here is caught by the unit and ends in onError.
            FromJson(json, data);
            onData(data);
        };
        AddUnit()->SendRequest(request, APIRequestBase::RequestJson(request), read, onError);
    }

    // Keeps the last answer of each type.
    template <class T>
    void SetData(T data) {
        mRespondDataDic[typeid(T)] = std::move(data);
    }
    template <class T>
    const T* GetData() const {
        // The pointer leads into the stored value, so it must not be used after the next SetData
        // of the same type.
        const auto found = mRespondDataDic.find(typeid(T));
        return found == mRespondDataDic.end() ? nullptr : std::any_cast<T>(&found->second);
    }

private:
    Ref<APIRequestUnit> AddUnit();
    void OnRequestOver(APIRequestUnit* unit);

    std::vector<Ref<APIRequestUnit>> mRequestList;
    std::unordered_map<std::type_index, std::any> mRespondDataDic;
};

}  // namespace threefold
