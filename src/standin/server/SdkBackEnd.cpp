#include "standin/server/SdkBackEnd.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Strings.h"
#include "engine/crypto/Crypto.h"
#include "standin/server/VerifiedOrders.h"

namespace threefold::standin {
namespace {

constexpr int GUEST = 0;
constexpr int BAD_ARGUMENTS = 400, BAD_SIGNATURE = 401, NOT_THE_HOLDER = 403, NO_SUCH_USER = 404, ORDER_EXISTS = 430,
              NOT_SAVED = 500;
constexpr std::size_t ID_BYTES = 16;

// A user's key holds its token, and an identity's key the user that it signs in as.
constexpr std::string_view USER_PREFIX = "sdk/user/";
constexpr std::string_view IDENTITY_PREFIX = "sdk/identity/";
// A deleted user's key holds the time of its deletion, or nothing for one that an older version deleted.
constexpr std::string_view DELETED_PREFIX = "sdk/deleted/";

std::string UserKey(const std::string& userId) {
    return std::string(USER_PREFIX) + userId;
}

std::string IdentityKey(int type, const std::string& uid) {
    return Format("{0}{1}/{2}", IDENTITY_PREFIX, type, uid);
}

std::vector<std::string> IdentitiesOf(const Database& database, const std::string& userId) {
    std::vector<std::string> keys;
    for (const auto& [key, owner] : database.All()) {
        if (key.starts_with(IDENTITY_PREFIX) && owner == userId) keys.push_back(key);
    }
    return keys;
}

std::string NewId() {
    return crypto::ToHex(crypto::RandomBytes(ID_BYTES));
}

}  // namespace

// The arguments that some path reads, under the peer's names.
struct SdkBackEnd::Params {
    std::string platform, package_name, channel, app_version, app_version_code, language, ip, ts, sign;
    int user_type = GUEST, is_force = 0;
    std::string third_uid, user_id, token, device_id, order_id, product_id, purchase_token, text;
    // A bind's: the orders that the device holds for the holder, separated by commas.
    std::string order_ids;

    BOOST_DESCRIBE_CLASS(Params, (),
                         (platform, package_name, channel, app_version, app_version_code, language, ip, ts, sign,
                          user_type, is_force, third_uid, user_id, token, device_id, order_id, product_id,
                          purchase_token, text, order_ids),
                         (), ())
};

struct SdkBackEnd::Result {
    Json Data = Json::object();
    int Code = 0;
    std::string Message = "success";
    std::string ErasedUser;  // a user deleted, whose game data goes with it

    static Result Failure(int code, std::string message) { return {Json::object(), code, std::move(message)}; }
};

SdkBackEnd::SdkBackEnd(const ServerContent& content, Database& database, Clock clock, Deletion deletion)
    : mContent(content), mDatabase(database), mClock(std::move(clock)), mDeletion(std::move(deletion)) {}

std::optional<HttpReply> SdkBackEnd::Serve(const HttpCall& call) {
    static const std::map<std::string, Result (SdkBackEnd::*)(const Params&)> PATHS{
        {"/velk/user/login", &SdkBackEnd::Login},           {"/velk/user/bind", &SdkBackEnd::Bind},
        {"/velk/user/delete", &SdkBackEnd::Delete},         {"/velk/report/iap", &SdkBackEnd::ReportOrder},
        {"/velk/iap/check-order", &SdkBackEnd::CheckOrder}, {"/obq/user/censor-text", &SdkBackEnd::Censor},
    };
    const auto path = PATHS.find(call.Path);
    if (path == PATHS.end()) return std::nullopt;

    const std::string& key = mContent.Settings.CipherKey;
    const auto cipher = call.Headers.contains("params") ? crypto::FromHex(call.Headers.at("params")) : std::nullopt;
    const auto plain = cipher ? crypto::XxteaDecrypt(*cipher, key) : std::nullopt;
    const auto params = plain ? ParseJson<Params>(*plain) : std::nullopt;
    if (!params) return HttpReply{HttpReply::BAD_REQUEST, ""};

    // A report makes one write, on its own and synced, so that its answer can say whether a restart keeps it.
    std::optional<Database::Transaction> transaction;
    if (path->second != &SdkBackEnd::ReportOrder) transaction.emplace(mDatabase);
    const Result result =
        IsSigned(*params) ? (this->*path->second)(*params) : Result::Failure(BAD_SIGNATURE, "bad sign");
    // What the store refused did not happen, and the caller asks again.
    if (transaction && !transaction->Commit()) return HttpReply{HttpReply::FAULT, ""};
    if (!result.ErasedUser.empty() && mDeletion.Erased) mDeletion.Erased(result.ErasedUser);
    const Json reply{{"code", result.Code}, {"msg", result.Message}, {"data", result.Data}, {"ts", mClock()}};
    return HttpReply{HttpReply::OK, crypto::ToHex(crypto::XxteaEncrypt(DumpJson(reply), key))};
}

bool SdkBackEnd::IsSigned(const Params& params) const {
    return params.sign ==
           crypto::Md5Hex(Format(
               "{0}platform={1}packagename={2}channel={3}appversion={4}appversioncode={5}language={6}ip={7}ts={8}",
               mContent.Settings.SignSalt, params.platform, params.package_name, params.channel, params.app_version,
               params.app_version_code, params.language, params.ip, params.ts));
}

std::optional<std::string> SdkBackEnd::TokenOf(const std::string& userId) const {
    return mDatabase.Get(UserKey(userId));
}

bool SdkBackEnd::IsTokenOf(const Database& database, const std::string& userId, const std::string& token) {
    return !token.empty() && database.Get(UserKey(userId)) == token;
}

// Every id that the back end gives is NewId's.
bool SdkBackEnd::IsGone(const Database& database, const std::string& userId, DeletionRecord record) {
    if (database.Has(std::string(DELETED_PREFIX) + userId)) return true;
    if (record == DeletionRecord::Whole) return false;
    const bool hasIdForm = userId.size() == 2 * ID_BYTES && std::ranges::all_of(userId, [](char digit) {
                               return ('0' <= digit && digit <= '9') || ('a' <= digit && digit <= 'f');
                           });
    return hasIdForm && !database.Has(UserKey(userId));
}

void SdkBackEnd::RecordDeletion(Database& database, const std::string& userId) {
    (void)database.Set(std::string(DELETED_PREFIX) + userId, "");
}

std::optional<std::string> SdkBackEnd::HolderOf(const std::string& token) const {
    if (token.empty()) return std::nullopt;
    for (const auto& [key, value] : mDatabase.All()) {
        if (key.starts_with(USER_PREFIX) && value == token) return key.substr(USER_PREFIX.size());
    }
    return std::nullopt;
}

// A guest, until an outside identity is bound to it.
int SdkBackEnd::TypeOf(const std::string& userId) const {
    int type = GUEST;
    for (const std::string& key : IdentitiesOf(mDatabase, userId)) {
        type = std::max(type, std::stoi(key.substr(IDENTITY_PREFIX.size())));
    }
    return type;
}

SdkBackEnd::Result SdkBackEnd::Login(const Params& params) {
    if (params.third_uid.empty()) return Result::Failure(BAD_ARGUMENTS, "third_uid is empty");
    const std::string identity = IdentityKey(params.user_type, params.third_uid);
    const bool isNew = !mDatabase.Has(identity);
    if (isNew) {
        // Inside the request's transaction, whose commit says whether they went through.
        (void)mDatabase.Set(identity, NewId());
        (void)mDatabase.Set(UserKey(*mDatabase.Get(identity)), NewId());
    }
    const std::string userId = *mDatabase.Get(identity);
    return {{{"user_id", userId},
             {"token", TokenOf(userId).value()},
             {"user_type", TypeOf(userId)},
             {"first_login", isNew ? 1 : 0}}};
}

// A bind acts for the holder of the token that it carries, which the game keeps from its login: it binds an identity
// to the holder's own account, or, when the identity has an account already, forces the holder's choice of that
// account, which a login with the identity would bring too. A refusal names no user and carries no token.
SdkBackEnd::Result SdkBackEnd::Bind(const Params& params) {
    if (params.third_uid.empty()) return Result::Failure(BAD_ARGUMENTS, "third_uid is empty");
    // Before anything else, so that a request without a user's token learns nothing, not even which users there are.
    const auto holder = HolderOf(params.token);
    if (!holder) return Result::Failure(NOT_THE_HOLDER, "the token is no user's");
    const auto token = TokenOf(params.user_id);
    if (!token) return Result::Failure(NO_SUCH_USER, "no such user");

    const std::string identity = IdentityKey(params.user_type, params.third_uid);
    const auto ownerOnRecord = mDatabase.Get(identity);
    const std::string owner = ownerOnRecord.value_or(params.user_id);
    const bool choosesOwner = params.is_force != 0 && ownerOnRecord == params.user_id;
    if (params.user_id != *holder && !choosesOwner) return Result::Failure(NOT_THE_HOLDER, "not the user's token");
    if (owner != params.user_id && params.is_force == 0) return {{{"user_ids", Json::array({params.user_id, owner})}}};

    // As in a login, the commit says.
    (void)mDatabase.Set(identity, params.user_id);
    // The device follows the player's choice, so that it finds the account even when the outside sign-in fails; only
    // a device that signs in as the holder, or one not seen yet, since a device id is no secret of its player's.
    const std::string device = IdentityKey(GUEST, params.device_id);
    if (!params.device_id.empty() && mDatabase.Get(device).value_or(*holder) == *holder) {
        (void)mDatabase.Set(device, params.user_id);
    }
    // The holder goes on as the account that it chose, so the orders that its device holds for it go there too.
    if (params.user_id != *holder) {
        for (std::string_view orderId : Split(params.order_ids, ',')) {
            VerifiedOrders::Move(mDatabase, std::string(orderId), *holder, params.user_id);
        }
    }
    return {{{"user_id", params.user_id}, {"token", *token}, {"user_ids", Json::array()}}};
}

// Only the holder of the user's token deletes it, and the game's data of the user goes in the same step.
SdkBackEnd::Result SdkBackEnd::Delete(const Params& params) {
    // A user that is not there is refused alike, so that the answer tells nobody which users there are.
    if (!IsTokenOf(mDatabase, params.user_id, params.token))
        return Result::Failure(NOT_THE_HOLDER, "not the user's token");
    // As in a login, the commit says.
    for (const std::string& identity : IdentitiesOf(mDatabase, params.user_id)) (void)mDatabase.Erase(identity);
    (void)mDatabase.Erase(UserKey(params.user_id));
    (void)mDatabase.Set(std::string(DELETED_PREFIX) + params.user_id, std::to_string(mClock()));
    if (mDeletion.Erase) mDeletion.Erase(params.user_id);
    Result result;
    result.ErasedUser = params.user_id;
    return result;
}

// A subscription is checked at every start, so its check does not count as a report.
SdkBackEnd::Result SdkBackEnd::CheckOrder(const Params& params) {
    const bool isComplete = !params.order_id.empty() && !params.purchase_token.empty();
    const bool isIssued = isComplete && IsIssuedByTheStore(params);
    return {{{"environment", "sandbox"},
             {"illegal_order", isIssued ? 0 : 1},
             {"illegal_msg", !isComplete ? "the receipt is incomplete"
                             : !isIssued ? "the store did not issue the receipt"
                                         : ""}}};
}

// The stand-in store's purchase token is its signature of the order id and the product; without a key, no store is
// trusted.
bool SdkBackEnd::IsIssuedByTheStore(const Params& params) const {
    const std::string& key = mContent.Settings.StoreKey;
    return !key.empty() &&
           params.purchase_token == crypto::HmacSha256Hex(key, params.order_id + '\n' + params.product_id);
}

// A report of an order that has been accepted before says so; it is the game server that delivers only once.
SdkBackEnd::Result SdkBackEnd::ReportOrder(const Params& params) {
    Result result = CheckOrder(params);
    if (result.Data["illegal_order"] != 0) return result;
    // An order is not verified for a user that was deleted, or for an id that the back end never gave, whose account
    // can never claim it: the device keeps it and reports it again. A report may name a user that the version before
    // the record deleted, so the record alone does not say.
    if (IsGone(mDatabase, params.user_id, DeletionRecord::MissesOlderDeletions))
        return Result::Failure(NO_SUCH_USER, "no such user");
    // The report names the order's buyer, whose account the goods are; a device names the user signed in then.
    const auto outcome = IsTakenOver(params) ? VerifiedOrders::GiveTo(mDatabase, params.order_id, params.user_id)
                                             : VerifiedOrders::Add(mDatabase, params.order_id, params.product_id,
                                                                   params.user_id, mClock());
    switch (outcome) {
        case VerifiedOrders::Outcome::Added:
            break;
        case VerifiedOrders::Outcome::OnRecordBefore:
            result.Code = ORDER_EXISTS;
            result.Message = "the order exists";
            break;
        // The client reports it again later, as it does while the back end is down.
        case VerifiedOrders::Outcome::Unsaved:
            return Result::Failure(NOT_SAVED, "the order cannot be recorded");
    }
    // Whose the order is, which a choice made since the report was sent may have changed.
    const auto paid = VerifiedOrders::Find(mDatabase, params.order_id);
    if (paid && !paid->UserId.empty()) result.Data["user_id"] = paid->UserId;
    return result;
}

// An order verified for a user that has been deleted since, and never claimed, pays nobody where it is: the device that
// holds its receipt goes on as another user, whose report takes it, as a first report would. The receipt is all that a
// first report proves, and anyone can hold some user's token, so a report without one, as an older SDK sends it, takes
// it too; one that carries a token carries that of the user that it names, and one that names no user takes nothing.
// An order claimed before the deletion stays claimed, and one of a live user stays theirs.
bool SdkBackEnd::IsTakenOver(const Params& params) const {
    const auto paid = VerifiedOrders::Find(mDatabase, params.order_id);
    return paid && !paid->UserId.empty() && !params.user_id.empty() && paid->UserId != params.user_id &&
           IsGone(mDatabase, paid->UserId, DeletionRecord::MissesOlderDeletions) &&
           !VerifiedOrders::IsClaimed(mDatabase, params.order_id) &&
           (params.token.empty() || IsTokenOf(mDatabase, params.user_id, params.token));
}

SdkBackEnd::Result SdkBackEnd::Censor(const Params& params) {
    std::string text = params.text;
    for (const std::string& word : mContent.Rules.SensitiveWords) {
        const auto letters = std::ranges::count_if(word, [](char byte) { return (byte & 0xC0) != 0x80; });
        std::size_t at = 0;
        while (letters > 0 && (at = ToLower(text).find(ToLower(word), at)) != text.npos) {
            text.replace(at, word.size(), letters, '*');
            at += letters;
        }
    }
    return {{{"has_sensitive", text != params.text}, {"content", text}}};
}

}  // namespace threefold::standin
