/*
 * Sends requests through APIRequestManager over a real loopback socket and checks how they end.
 * SendRequest only starts a request; its callbacks run later, in the frames that ServeHttp or Wait
 * steps, so expected errors are announced before those calls. The callbacks append to mOutcomes,
 * whose entries and order show how often each request called back.
 */
#include <gmock/gmock.h>

#include "engine/scene/Node.h"
#include "net/LoopbackPeer.h"
#include "net/transport/api/APIEncrypt.h"
#include "net/transport/api/APIRequestManager.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

struct ScoreRequest : APIRequestBase {
    std::string Url;
    int Level = 3;

    std::string RequestURL() const override { return Url; }
    std::string RequestType() const override { return "Post"; }
    std::string APIName() const override { return "score"; }
};
// Only Level is described and so reaches the body, {"Level":3}. Url stays out of it.
BOOST_DESCRIBE_STRUCT(ScoreRequest, (), (Level))

struct Score : APIRespondBase {
    int Points = 0;
};
BOOST_DESCRIBE_STRUCT(Score, (), (Points))

class HttpApi : public testing::Test {
protected:
    void Ask() {
        ScoreRequest request;
        request.Url = mPeer.Url();
        APIRequestManager::Instance().SendRequest<Score>(
            request, [this](const Score& score) { mOutcomes.push_back(std::to_string(score.Points)); },
            [this](const std::string& error) { mOutcomes.push_back(error); });
    }

    FrameworkDriver mGame;
    LoopbackPeer mPeer;
    std::vector<std::string> mOutcomes;
};

TEST_F(HttpApi, SendsPlainOrEncipheredAndUnwrapsTheAnswer) {
    const std::string answer = R"({"code":0,"data":{"Points":42}})";
    Ask();
    EXPECT_THAT(mPeer.ServeHttp(answer), AllOf(HasSubstr("encrypt: false"), EndsWith(R"({"Level":3})")));

    APIRequestManager::Instance().Encrypt = true;
    Ask();
    // With Encrypt set, the enciphered body travels in the params header and nothing follows the
    // blank line that ends the headers. The answer has to be enciphered too.
    EXPECT_THAT(mPeer.ServeHttp(APIEncrypt::XXTEAEncrypt(answer)),
                AllOf(HasSubstr("params: " + APIEncrypt::XXTEAEncrypt(R"({"Level":3})")), EndsWith("\r\n\r\n")));
    EXPECT_THAT(mOutcomes, ElementsAre("42", "42"));
}

TEST_F(HttpApi, EveryFailureEndsInOneErrorCallback) {
    Ask();
    mPeer.ServeHttp(R"({"code":7,"msg":"no such level"})");
    ExpectError("500");
    Ask();
    mPeer.ServeHttp("", 500);
    ExpectError("cannot be read");
    Ask();
    mPeer.ServeHttp("<html>");
    Ask();
    // The peer never accepts this fourth request, but its listen backlog completes the connection,
    // so the request times out instead of failing to connect. Waiting past twice the limit would
    // also bring out a second callback.
    mGame.Wait(2 * APIRequestUnit::TIME_OUT_SECONDS + 1);

    EXPECT_THAT(mOutcomes, ElementsAre("no such level", "Network error!", "Network error!", "Request timeout!"));
    EXPECT_FALSE(APIRequestManager::Instance().GetComponent<APIRequestUnit>());
}

TEST_F(HttpApi, CallsBackBeforeItEndsTheWorkerSoThatTheCallbackMayAskAgain) {
    ScoreRequest request, refused;
    request.Url = mPeer.Url();
    // The temporary peer is gone at the end of this statement, so its port refuses the connection.
    refused.Url = LoopbackPeer().Url();
    Ref<APIRequestUnit> first;
    APIRequestManager::Instance().SendRequest<Score>(
        request,
        [&](const Score&) {
            mOutcomes.push_back(first->RequestStarted() ? "still running" : "ended");
            APIRequestManager::Instance().SendRequest<Score>(
                refused, {}, [this](const std::string& error) { mOutcomes.push_back(error); });
        },
        {});
    // Has to be set before ServeHttp runs the callback, which dereferences it.
    first = APIRequestManager::Instance().GetComponent<APIRequestUnit>();
    ExpectError("Couldn't connect");
    mPeer.ServeHttp(R"({"code":0,"data":{"Points":1}})");
    mGame.Wait(2 * APIRequestUnit::TIME_OUT_SECONDS);

    EXPECT_THAT(mOutcomes, ElementsAre("still running", "Network error!"));
    EXPECT_FALSE(APIRequestManager::Instance().GetComponent<APIRequestUnit>());
}

TEST_F(HttpApi, ACallbackThatThrowsOrEndsTheApiStillEndsItsWorkerOnce) {
    ScoreRequest request, unanswered;
    request.Url = mPeer.Url();
    // Listens but never accepts, and lives until the test ends, so a request to it connects and
    // gets no answer.
    const LoopbackPeer silent;
    unanswered.Url = silent.Url();
    ExpectError("no use for it");
    APIRequestManager::Instance().SendRequest<Score>(
        request, [](const Score&) { throw std::runtime_error("no use for it"); },
        [this](const std::string& error) { mOutcomes.push_back(error); });
    mPeer.ServeHttp(R"({"code":0,"data":{"Points":1}})");
    mGame.Wait(2 * APIRequestUnit::TIME_OUT_SECONDS);
    // The exception does not reach the error callback, and no timeout follows it.
    EXPECT_TRUE(mOutcomes.empty());

    APIRequestManager::Instance().SendRequest<Score>(unanswered, {}, [this](const std::string& error) {
        mOutcomes.push_back(error);
        // Destroys the manager's node from inside a callback of its own request. The Ask below
        // then needs Instance() to give a working manager again.
        APIRequestManager::Instance().GetNode()->Destroy();
    });
    mGame.Wait(2 * APIRequestUnit::TIME_OUT_SECONDS);
    Ask();
    mPeer.ServeHttp(R"({"code":0,"data":{"Points":3}})");
    EXPECT_THAT(mOutcomes, ElementsAre("Request timeout!", "3"));
}

TEST_F(HttpApi, CiphersReadTheirOwnOutputAndRefuseOtherText) {
    EXPECT_EQ(APIEncrypt::AESDecrypt(APIEncrypt::AESEncrypt("三合").value()), "三合");
    EXPECT_THROW(APIEncrypt::AESEncrypt(""), std::invalid_argument);
    EXPECT_FALSE(APIEncrypt::XXTEADecrypt("not hex"));
    // The digest covers the encoded bytes: "abc" in UTF-16LE is the six bytes 61 00 62 00 63 00.
    EXPECT_EQ(APIEncrypt::GetMD5("abc", "UTF-16LE"), "ce1473cf80c6b3fda8e3dfc006adc315");
}

}  // namespace
}  // namespace threefold
