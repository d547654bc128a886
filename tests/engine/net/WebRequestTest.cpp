// Web requests against a real HTTP server on 127.0.0.1: what each kind of
// reply or failure reports, the bounds (time, body, redirects, protocols),
// cancelling and releasing, a routine waiting on a request, TLS, and the web
// library staying out of the process until a request is made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalHttpsServer.h"
#include "tests/support/MappedLibrary.h"

namespace {

using engine::HttpClient;
using engine::WebError;
using engine::WebRequest;
using engine::WebRequestOptions;
using Clock = std::chrono::steady_clock;

// Runs web requests against servers on this machine and checks the error, status and body they end
// with. HttpClient::Get returns a WebRequest owned by the caller, and the client moves it on when
// polled: Finish() polls by hand, while the routine tests add the client to an Engine and let its
// frames do so. Adding it also makes it HttpClient::Current(), which the static WebRequest::Get
// relies on. This reply text is shared by the server's handlers and the expectations, so the two
// cannot drift apart.
const std::string kTimeReply = R"({"currentDateTime":"2026-03-14T09:30Z"})";

class WebRequestTest : public ::testing::Test {
 protected:
  // Routes are registered before Start(), so they are in place when the first request arrives.
  WebRequestTest() {
    auto& s = server.server();
    s.Get("/time", [](const httplib::Request&, httplib::Response& r) { r.set_content(kTimeReply, "application/json"); });
    s.Get("/empty-object", [](const httplib::Request&, httplib::Response& r) { r.set_content("{}", "application/json"); });
    s.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>hello</html>", "text/html"); });
    s.Get("/fail", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("server trouble", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      // 102400 bytes, past the 65536 that /exact-cap shows to be accepted. Its length is announced
      // in the headers.
      r.set_content(std::string(100 * 1024, 'x'), "text/plain");
    });
    // No length announced: the cap has to hold while the body streams in.
    s.Get("/big-stream", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::string chunk(8 * 1024, 'y');
        // Twelve chunks of 8 KiB make 96 KiB. Eight of them fill the 64 KiB cap exactly, so the
        // ninth is the first to go over it.
        for (int i = 0; i < 12; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    s.Get("/exact-cap", [](const httplib::Request&, httplib::Response& r) {
      // Exactly 65536 bytes: the cap is inclusive, so this body must arrive whole.
      r.set_content(std::string(64 * 1024, 'z'), "text/plain");
    });
    s.Get("/hop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/time"); });
    // Redirects to itself, so only the client's redirect limit ends it.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    // The first address is a web address and passes; the file scheme appears only in the redirect,
    // so the target has to be checked as well.
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
    server.Start();
  }

  // Polls until `request` ends or `limit` passes; true if it ended.
  bool Finish(WebRequest& request, std::chrono::milliseconds limit = std::chrono::milliseconds(8000)) {
    // The limit only keeps a stuck request from hanging the test. The clock is steady, so a change
    // of the system time does not affect it.
    const auto end = Clock::now() + limit;
    while (!request.done() && Clock::now() < end) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks again instead of returning false after the loop, since the last Poll may have ended the
    // request just as time ran out.
    return request.done();
  }

  // Declared before the client and so destroyed after it: the client goes while its server still
  // exists.
  testsupport::LocalHttpServer server;
  HttpClient client;
};

struct ReplyCase {
  std::string path;
  WebError error;
  // The status of the last reply received, kept even when the request fails: 200 for a body over
  // the cap, 302 for a refused redirect.
  long status;
  std::string body;  // "*" : any
};

TEST_F(WebRequestTest, EachKindOfReplyReportsItsStatusBodyAndError) {
  // An HTTP error status keeps the server's body, as /fail shows, while a body over the cap is
  // dropped whole, not cut short.
  const ReplyCase cases[] = {
      {"/time", WebError::None, 200, kTimeReply},
      {"/empty-object", WebError::None, 200, "{}"},
      {"/text", WebError::None, 200, "<html>hello</html>"},
      {"/fail", WebError::HttpStatus, 500, "server trouble"},
      {"/missing", WebError::HttpStatus, 404, "*"},
      {"/big", WebError::BodyTooLarge, 200, ""},
      {"/big-stream", WebError::BodyTooLarge, 200, ""},
      {"/exact-cap", WebError::None, 200, std::string(64 * 1024, 'z')},
      {"/hop", WebError::None, 200, kTimeReply},
      {"/loop", WebError::TooManyRedirects, 302, "*"},
      {"/to-file", WebError::InvalidAddress, 302, "*"},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.path);
    auto request = client.Get(server.Url(c.path));
    ASSERT_TRUE(Finish(*request));
    const auto& r = request->response();
    EXPECT_EQ(r.error, c.error) << ToString(r.error) << ": " << r.errorText;
    EXPECT_EQ(r.statusCode, c.status);
    if (c.body != "*") {
      EXPECT_EQ(r.body, c.body);
    }
    // The error text must be filled exactly when there is an error.
    EXPECT_EQ(r.errorText.empty(), c.error == WebError::None) << r.errorText;
  }
  EXPECT_EQ(client.activeCount(), 0u);
}

TEST_F(WebRequestTest, AddressesOutsideTheWebAreRefusedWithoutBeingRead) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not an address", ""}) {
    SCOPED_TRACE(url);
    auto request = client.Get(url);
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->response().error, WebError::InvalidAddress) << request->response().errorText;
    // An empty body shows that nothing of the local file was handed over.
    EXPECT_TRUE(request->response().body.empty());
  }
}

TEST_F(WebRequestTest, ARefusedConnectionFailsAtOnce) {
  testsupport::RefusingPort closed;
  auto request = client.Get(closed.Url("/time"));
  const auto start = Clock::now();
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->response().error, WebError::Connect) << request->response().errorText;
  EXPECT_EQ(request->response().statusCode, 0);
  // Well below the 8 seconds Finish() allows: the refusal itself must end the request, not a wait.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

TEST_F(WebRequestTest, AServerThatAcceptsAndNeverAnswersEndsAtTheTimeLimit) {
  testsupport::SilentListener silent;
  WebRequestOptions options;
  // The clock below starts only after Get() has returned, so the lower bound sits 50 ms under
  // these 400 ms. The upper one leaves a second for a slow machine.
  options.timeoutSeconds = 0.4;
  auto request = client.Get(silent.Url("/time"), options);
  const auto start = Clock::now();
  ASSERT_TRUE(Finish(*request));
  const auto took = Clock::now() - start;
  EXPECT_EQ(request->response().error, WebError::Timeout) << request->response().errorText;
  EXPECT_GE(took, std::chrono::milliseconds(350));
  EXPECT_LT(took, std::chrono::milliseconds(1400));
}

TEST_F(WebRequestTest, CancellingOrReleasingAPendingRequestFreesIt) {
  testsupport::SilentListener silent;
  auto cancelled = client.Get(silent.Url("/time"));
  auto released = client.Get(silent.Url("/time"));
  // One poll gets both requests under way; the server stays silent, so neither can end by itself.
  client.Poll();
  EXPECT_EQ(client.activeCount(), 2u);
  // Takes effect at once, without another Poll. The handle stays valid for reading the result.
  cancelled->Cancel();
  EXPECT_TRUE(cancelled->done());
  EXPECT_EQ(cancelled->response().error, WebError::Cancelled);
  // Dropping the handle is enough to give the request up; no Cancel is needed.
  released.reset();
  EXPECT_EQ(client.activeCount(), 0u);
  cancelled->Cancel();  // a second cancel changes nothing
  EXPECT_EQ(cancelled->response().error, WebError::Cancelled);
}

TEST_F(WebRequestTest, RequestsOutlivingTheFacilityEndAsCancelled) {
  testsupport::SilentListener silent;
  std::unique_ptr<WebRequest> request;
  {
    HttpClient shortLived;
    // The handle is declared outside the block, so it outlives its client and must still be
    // readable.
    request = shortLived.Get(silent.Url("/time"));
    shortLived.Poll();
  }
  EXPECT_TRUE(request->done());
  EXPECT_EQ(request->response().error, WebError::Cancelled);
  // With no engine running there is no facility: a request ends at once, named.
  EXPECT_EQ(HttpClient::Current(), nullptr);
  // The server is up and has this route, and the fixture's client exists but was not added to an
  // engine. The failure therefore comes only from having no current client.
  auto orphan = WebRequest::Get(server.Url("/time"));
  EXPECT_TRUE(orphan->done());
  EXPECT_EQ(orphan->response().error, WebError::Transfer);
}

TEST_F(WebRequestTest, AnHttpsServerWhoseCertificateNoAuthorityVouchesForIsRefused) {
  testsupport::LocalHttpsServer tls;
  bool served = false;
  tls.server().Get("/time", [&served](const httplib::Request&, httplib::Response& r) {
    served = true;
    r.set_content(kTimeReply, "application/json");
  });
  tls.Start();
  auto request = client.Get(tls.Url("/time"));
  ASSERT_TRUE(Finish(*request));
  const auto& r = request->response();
  EXPECT_EQ(r.error, WebError::Transfer) << ToString(r.error) << ": " << r.errorText;
  // Transfer also covers other failures, such as a request without a client, so the text has to
  // name the certificate as the cause.
  EXPECT_NE(r.errorText.find("certificate"), std::string::npos) << r.errorText;
  EXPECT_EQ(r.statusCode, 0);
  EXPECT_TRUE(r.body.empty());
  // The handler did not run, so the connection ended before the request was served.
  EXPECT_FALSE(served);
  // Plain HTTP spoken to a TLS port gets no reply either.
  auto plain = client.Get("http" + tls.Url("/time").substr(5));
  ASSERT_TRUE(Finish(*plain));
  EXPECT_NE(plain->response().error, WebError::None);
}

bool WebLibraryMapped() { return testsupport::LibraryMapped("/libcurl"); }

TEST(WebLibraryTest, IsLoadedByTheFirstRequestAndNotBefore) {
  // A process of its own, so that no earlier request of this program has loaded it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The exit code adds up what failed: 1 mapped at the start, 2 mapped after an idle client and
  // poll, 4 wrong error, 8 not mapped after a request. A code of 12 means the last two. _Exit
  // skips destructors and exit handlers, so nothing else can change the code.
  EXPECT_EXIT(
      {
        int failures = WebLibraryMapped() ? 1 : 0;
        HttpClient client;
        client.Poll();
        failures += WebLibraryMapped() ? 2 : 0;
        testsupport::RefusingPort closed;
        auto request = client.Get(closed.Url("/time"));
        for (int i = 0; i < 4000 && !request->done(); ++i) {
          client.Poll();
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        failures += request->response().error == WebError::Connect ? 0 : 4;
        failures += WebLibraryMapped() ? 0 : 8;
        std::_Exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

// A routine that fetches `url` and records what it got.
struct Fetcher : engine::Component {
  std::string url;
  bool finished = false;
  WebError error = WebError::None;
  std::string body;
  bool* released = nullptr;

  // Sets *flag when the routine's frame (and so its request) is gone.
  struct Release {
    bool* flag;
    ~Release() {
      // The flag may be null, for callers that do not track the release.
      if (flag) *flag = true;
    }
  };
  // The address is taken by value so that the coroutine frame holds its own copy; a reference
  // could dangle once the routine is suspended. self is a plain pointer, valid because the routine
  // is started on that component and is dropped with it.
  static engine::Routine Fetch(Fetcher* self, std::string url, bool* released) {
    // Declared before the request, so it is destroyed after it: when the flag turns true, the
    // request is already released.
    Release guard{released};
    auto request = WebRequest::Get(url);
    co_await request->Completion();
    self->finished = true;
    self->error = request->response().error;
    self->body = request->response().body;
  }
};

TEST_F(WebRequestTest, ARoutineWaitsForItsRequestAndResumesWhenItEnds) {
  engine::Engine engine;
  engine.AddSystem(&client);
  EXPECT_EQ(HttpClient::Current(), &client);
  auto& fetcher = engine::SceneObject::Create("Fetcher").AddComponent<Fetcher>();
  fetcher.StartRoutine(Fetcher::Fetch(&fetcher, server.Url("/time"), nullptr));
  const auto end = Clock::now() + std::chrono::seconds(8);
  while (!fetcher.finished && Clock::now() < end) {
    // Nothing here polls the client directly: the engine's frames both move the request on and
    // resume the routine.
    engine.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(fetcher.finished);
  EXPECT_EQ(fetcher.error, WebError::None);
  EXPECT_EQ(fetcher.body, kTimeReply);
  engine.RemoveSystem(&client);
}

TEST_F(WebRequestTest, DestroyingTheOwnerOfAWaitingRoutineReleasesItsRequest) {
  testsupport::SilentListener silent;
  engine::Engine engine;
  engine.AddSystem(&client);
  bool released = false;
  auto& object = engine::SceneObject::Create("Fetcher");
  auto& fetcher = object.AddComponent<Fetcher>();
  fetcher.StartRoutine(Fetcher::Fetch(&fetcher, silent.Url("/time"), &released));
  // Gives the routine time to start its request. The listener does not answer, so it is still
  // waiting when its owner is destroyed.
  engine.RunFrames(3);
  EXPECT_EQ(client.activeCount(), 1u);
  engine.DestroyImmediate(object);
  // Checked without running another frame: destroying the owner must drop the routine and its
  // request at once.
  EXPECT_TRUE(released);
  EXPECT_EQ(client.activeCount(), 0u);
  engine.RemoveSystem(&client);
}

}  // namespace
