// https against a loopback server whose certificates are made at test time: the client's
// certificate folder decides which servers it trusts. A server signed by an authority in
// the folder is accepted; one signed by an authority outside it is refused, and so is the
// first one when the folder is not given (libcurl's own bundle knows neither authority).
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/TlsServer.h"

using namespace engine;

namespace {

struct Answer {
    bool succeeded = false;
    std::string body;
    std::string error;
};

class Https : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(certificates_.ok()) << certificates_.error();
        ASSERT_TRUE(trusted_.running() && stranger_.running()) << "the TLS servers did not start";
    }
    void TearDown() override {
        HttpClient::shared().setCertificateFolder(HttpClient::defaultCertificateFolder());
        EngineFixture::TearDown();
    }

    // One GET, with frames stepped in real time until it completes (or 30 s passed).
    std::optional<Answer> fetch(const std::string& url) {
        std::optional<Answer> answer;
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setRequestType(HttpRequest::Method::Get);
        request->setResponseCallback(nullptr, [&answer](HttpClient*, HttpResponse* response) {
            const std::vector<char>& body = response->getResponseData();
            answer = Answer{response->isSucceed(), std::string(body.begin(), body.end()), response->getErrorBuffer()};
        });
        HttpClient::shared().send(request);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer;
    }

    TempDir folder_;
    TestCertificates certificates_{folder_.path()};
    TlsServer trusted_{certificates_.trustedCertificate(), certificates_.trustedKey()};
    TlsServer stranger_{certificates_.strangerCertificate(), certificates_.strangerKey()};
};

TEST_F(Https, OnlyServersSignedByAnAuthorityInTheCertificateFolderAreAccepted) {
    struct Case {
        const char* what;
        bool withStore;
        bool trustedServer;
        bool accepted;
    };
    const Case cases[] = {
        {"the store's authority signed the server", true, true, true},
        {"an authority outside the store signed the server", true, false, false},
        {"no store named: libcurl's own bundle", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HttpClient::shared().setCertificateFolder(c.withStore ? certificates_.store() : "");
        const std::optional<Answer> answer = fetch((c.trustedServer ? trusted_ : stranger_).url("/hello"));
        ASSERT_TRUE(answer.has_value()) << "no completion";
        EXPECT_EQ(answer->succeeded, c.accepted) << answer->error;
        if (c.accepted) {
            EXPECT_EQ(answer->body, "secure");
        } else {
            EXPECT_TRUE(answer->body.empty());
            EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
        }
    }
}

}  // namespace
