/*
 * Tests web requests from start to finish against real servers on this machine and real files on
 * disk. A request is started with get, works in the background, and is polled until done before
 * its error, text and status are read. The limits on size, time, redirects and certificates each
 * have a server route or file that breaks them. The last test covers the reachability setting.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "LoopbackServer.h"
#include "SelfSignedCertificate.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebRequest.h"

using namespace apex;
using namespace apex::net;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A safety net so a broken request fails the test instead of hanging it.
void waitDone(const WebRequest& r) {
    const auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!r.isDone() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(2ms);
    // A failed ASSERT leaves only this helper; the calling test carries on with its own checks.
    ASSERT_TRUE(r.isDone()) << r.url();
}

// Half a second in total is well below the 3 s stall of /slow, so that request runs out of time
// before any answer exists.
RequestLimits quickLimits() {
    RequestLimits l;
    l.connectTimeout = 2.0;
    l.totalTimeout = 0.5;
    return l;
}

// Serves one route for each rule. The routes are added before the server starts, and the server's
// destructor stops and joins its thread, so no handler outlives the fixture it captured.
class LoopbackRequests : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Get("/good", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<doc/>", "application/xml");
        });
        r.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<oops/>", "application/xml");
        });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.stall(3s);
            res.set_content("<late/>", "application/xml");
        });
        // The body is set whole, so its length is announced in the headers and the client can know
        // of the 100 KiB before reading them.
        r.Get("/huge-with-length", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100 * 1024, 'x'), "application/xml");
        });
        // A chunked answer announces no length, so the client has to count what arrives. Up to 64
        // chunks of 8 KiB make 512 KiB, and the loop ends early once the client hangs up.
        r.Get("/huge-without-length", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/xml", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(8 * 1024, 'x');
                for (int i = 0; i < 64 && sink.is_writable(); ++i) sink.write(chunk.data(), chunk.size());
                sink.done();
                return true;
            });
        });
        // The target is the same loopback address that is accepted when asked for directly; as the
        // target of a redirect, plain http is refused even there.
        r.Get("/to-plain-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(server.url("/good"));
        });
        server.start();
    }
    apex::test::LoopbackServer server;
};

// A status of 0 means that the response code is not checked, as for /slow, where no answer arrives
// in time.
struct Expect {
    const char* path;
    long status;
    const char* text;        // whole body on success
    const char* errorPart;   // nullptr: success
};

TEST_F(LoopbackRequests, StatusSizeTimeoutAndRedirectRules) {
    const Expect cases[] = {
        {"/good", 200, "<doc/>", nullptr},
        {"/error", 500, "", "HTTP 500"},
        {"/missing", 404, "", "HTTP 404"},
        {"/slow", 0, "", "in time"},
        {"/huge-with-length", 200, "", "larger than 64 KiB"},
        {"/huge-without-length", 200, "", "larger than 64 KiB"},
        {"/to-plain-http", 302, "", "not https"},
    };
    for (const Expect& e : cases) {
        const auto request = WebRequest::get(server.url(e.path), quickLimits());
        waitDone(*request);
        if (e.errorPart) {
            EXPECT_NE(request->error().find(e.errorPart), std::string::npos) << e.path << ": " << request->error();
        } else {
            EXPECT_EQ(request->error(), "") << e.path;
        }
        // Failed requests must hand out no text, even where the server sent a body or the status
        // was 200.
        EXPECT_EQ(request->text(), e.text) << e.path;
        if (e.status) {
            EXPECT_EQ(request->responseCode(), e.status) << e.path;
        }
    }
}

TEST_F(LoopbackRequests, ResultsStayEmptyUntilDoneAndDroppingAPendingRequestCancelsIt) {
    RequestLimits patient;
    // Far longer than the stall, so the request is still pending when it is dropped and its own
    // time limit plays no part.
    patient.totalTimeout = 30.0;
    auto request = WebRequest::get(server.url("/slow"), patient);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->text(), "");
    EXPECT_EQ(request->error(), "");
    request.reset();  // must stop the worker without waiting out the transfer, and without a crash
    // A fresh request shows that cancelling the first left both the client and the server usable.
    const auto again = WebRequest::get(server.url("/good"), patient);
    waitDone(*again);
    EXPECT_EQ(again->text(), "<doc/>");
}

TEST(RefusedRequests, AreDoneAtOnceWithTheReasonAndSendNothing) {
    const auto request = WebRequest::get("http://ads.apex-game.example/AdsXML/a.xml");
    // Checked without waiting: the address is refused inside get, before anything is sent.
    ASSERT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("https://"), std::string::npos) << request->error();
    EXPECT_EQ(request->responseCode(), 0);
}

TEST(HttpsRequests, ACertificateNoAuthorityVouchesForIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("apex_net_tls_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto files = apex::test::writeSelfSignedCertificate(dir);
    apex::test::LoopbackServer server(files.cert, files.key);
    // Atomic because the handler runs on a server thread while the test reads the count.
    std::atomic<int> served{0};
    server.routes().Get("/good", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("<doc/>", "application/xml");
    });
    server.start();
    const auto request = WebRequest::get(server.url("/good"), quickLimits());
    waitDone(*request);
    EXPECT_FALSE(request->error().empty());
    EXPECT_EQ(request->text(), "");
    // The certificate is turned down during the TLS handshake, so the request itself never reaches
    // the handler.
    EXPECT_EQ(served.load(), 0);
    // The counter is declared after the server and would be destroyed before it, so the server is
    // stopped while its handler can still use the counter.
    server.stop();
    fs::remove_all(dir);
}

TEST(FileRequests, ReadTheShippedDocumentWithTheSameSizeCap) {
    const fs::path root = fs::temp_directory_path() / ("apex_net_content_" + std::to_string(::getpid()));
    fs::create_directories(root / "ads");
    std::ofstream(root / "ads" / "config.xml") << "<Ads/>";
    // 70 KiB is just over the 64 KiB cap that web answers have too.
    std::ofstream(root / "ads" / "big.xml") << std::string(70 * 1024, ' ');
    Settings::set("net.file_root", root.string());

    const auto good = WebRequest::get("file://" + (root / "ads" / "config.xml").string());
    waitDone(*good);
    EXPECT_EQ(good->error(), "");
    EXPECT_EQ(good->text(), "<Ads/>");
    const auto big = WebRequest::get("file://" + (root / "ads" / "big.xml").string());
    waitDone(*big);
    EXPECT_NE(big->error().find("larger than 64 KiB"), std::string::npos) << big->error();

    // Later tests share this setting, so it stops naming the folder before the folder goes.
    Settings::set("net.file_root", std::string());
    fs::remove_all(root);
}

TEST(Reachability, FollowsTheSetting) {
    Settings::set("net.reachability", std::string("off"));
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    Settings::set("net.reachability", std::string("on"));
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // The setting outlives this test, so it is not left forced to on or off.
    Settings::set("net.reachability", std::string("auto"));
}

}  // namespace
