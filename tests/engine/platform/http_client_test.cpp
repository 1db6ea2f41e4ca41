// HTTP client against a loopback server: success, error statuses, refused connections, time-outs,
// forms, images, size limits, several requests at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <thread>

#include "engine/image/image.hpp"
#include "engine/log/log.hpp"
#include "engine/platform/http_client.hpp"
#include "tests/support/frame_driver.hpp"
#include "tests/support/local_http_server.hpp"
#include "tests/support/temp_dir.hpp"
#include "tests/support/tls_certificate.hpp"

namespace rr {
namespace {

// Holds handlers back until released (or until a generous limit, so a failing test cannot hang the server).
class Gate {
 public:
  // Counts the caller before blocking, so the test can tell how many handlers have arrived. The
  // count never goes down: it is the number of arrivals, not of those still held.
  void waitOpen() {
    std::unique_lock lock(mutex_);
    ++waiting_;
    changed_.notify_all();
    // The wait gives up the mutex, so further handlers can come in and open() can run. The
    // condition covers early wake-ups and lets a caller through at once if the gate is already
    // open. After 5 s the handler goes on anyway.
    changed_.wait_for(lock, std::chrono::seconds(5), [this] { return open_; });
  }
  int waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }
  // The gate stays open from here on, so calling this twice does no harm; TearDown does so after
  // tests that opened it themselves.
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  // Guards both the count and the flag, which the server's threads and the test thread share.
  std::mutex mutex_;
  std::condition_variable changed_;
  int waiting_ = 0;
  bool open_ = false;
};

// Makes an opaque picture whose red value tells the pixels apart: i x 40, so a 3 x 2 image runs
// from 0 to 200. From the seventh step on the value wraps at 256.
std::string pngBytes(int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  for (int i = 0; i < width * height; ++i)
    image.rgba.insert(image.rgba.end(), {std::uint8_t(i * 40), 20, 200, 255});
  return encodePng(image);
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Routes are added before start(), so no request can meet a half-filled table.
  void SetUp() override {
    auto& routes = server.routes();
    routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello 你好", "text/plain; charset=utf-8");
    });
    routes.Get("/server-error", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("{\"code\":-1}", "application/json");
    });
    // Stays unanswered until the test or TearDown opens the gate, or 5 s pass.
    routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      slow.waitOpen();
      res.set_content("late", "text/plain");
    });
    routes.Get("/together", [this](const httplib::Request& req, httplib::Response& res) {
      together.waitOpen();
      // Sends the number back, so a test can match each answer to its request.
      res.set_content(req.get_param_value("n"), "text/plain");
    });
    routes.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("data"), "text/plain");
    });
    routes.Get("/image.png", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(pngBytes(3, 2), "image/png");
    });
    routes.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
      // A correct 8-byte signature followed by junk: it looks like a PNG at first and fails only
      // once it is decoded.
      res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, 'x'), "image/png");
    });
    routes.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
      // A valid header that claims 100000 x 100000 pixels: it must be refused before decoding.
      std::string header = pngBytes(1, 1).substr(0, 33);
      // Width and height sit at bytes 16 and 20, after the signature, the chunk length and the
      // chunk type. They are big-endian: 00 01 86 A0 is 100000. The 33 bytes kept are the
      // signature and the whole header chunk.
      for (int at : {16, 20}) header.replace(at, 4, std::string("\x00\x01\x86\xA0", 4));
      res.set_content(header, "image/png");
    });
    routes.Get("/large", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'a'), "text/plain");
    });
    routes.Get("/large-streamed", [](const httplib::Request&, httplib::Response& res) {
      // Sent in chunks without a total length, so the client cannot refuse it from the headers and
      // has to count the bytes as they come in.
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::string chunk(1000, 'b');
        for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    server.start();
  }
  // The gates open first, since a handler still held would keep the server from stopping. After
  // the engine is reset the http reference is dead and must not be used.
  void TearDown() override {
    slow.open();
    together.open();
    engine.reset();  // closes the client's kept-alive connections, so the server stops at once
    server.stop();
  }

  // Waits for one request and returns its response, checking the callback ran once on this thread.
  HttpResponse await(const std::shared_ptr<HttpRequest>& request, const int& calls) {
    // Callbacks run inside engine frames, so the engine has to tick while waiting. calls is a
    // reference for that reason: it is read after the frames have raised it.
    EXPECT_TRUE(test::tickUntil(*engine, [&] { return request->done(); })) << request->url();
    EXPECT_EQ(calls, 1) << request->url();
    return request->response();
  }

  test::LocalHttpServer server;
  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  // Taken from the engine, so it must be declared after it.
  HttpClient& http = engine->system<HttpClient>();
  Gate slow, together;
};

TEST_F(HttpClientTest, GetCompletesInALaterFrameOnTheMainThread) {
  int calls = 0;
  std::thread::id callbackThread;
  HttpResponse seen;
  auto request = http.get(server.url("/hello"), [&](const HttpResponse& r) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    seen = r;
  });
  EXPECT_EQ(calls, 0) << "never inside the call that starts the request";
  // Still unfinished, because no frame has run yet.
  EXPECT_FALSE(request->done());
  await(request, calls);
  // The callback belongs to the thread that ticks the engine, so game code needs no locks.
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_TRUE(seen.ok()) << seen.error;
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(seen.body, "hello 你好");
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, FailuresCarryAnErrorText) {
  // A status of 0 means that no HTTP answer arrived at all. With an error status, the error text
  // is the server's status line.
  struct Case {
    const char* name;
    std::string url;
    std::string errorPart;
    long status;
  };
  const std::vector<Case> cases = {
      {"not found", server.url("/missing"), "HTTP/1.1 404 Not Found", 404},
      {"server error", server.url("/server-error"), "HTTP/1.1 500 Internal Server Error", 500},
      {"refused", "http://127.0.0.1:" + std::to_string(test::refusedPort()) + "/", "Failed to connect", 0},
      {"not the web", "file:///etc/hostname", "Protocol", 0},
      {"not a URL", "::nonsense::", "", 0},
  };
  // Every kind of failure reaches the callback once, even for an address that cannot be requested
  // at all.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    auto request = http.get(c.url, [&](const HttpResponse&) { ++calls; });
    HttpResponse r = await(request, calls);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    EXPECT_EQ(r.status, c.status);
  }
}

TEST_F(HttpClientTest, SlowServerTimesOut) {
  // Far below the 5 s after which the handler answers by itself, so nothing but the time-out can
  // end the request.
  http.settings().timeoutSeconds = 0.2;
  int calls = 0;
  auto request = http.get(server.url("/slow"), [&](const HttpResponse&) { ++calls; });
  HttpResponse r = await(request, calls);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpClientTest, PostSendsTheFormFieldsInOrderUrlEncoded) {
  HttpForm form;
  // Holds the characters that have a meaning in a form, "&", "=", "+" and the space, together with
  // quotes and a multi-byte character. Any one left unescaped would split or change the field.
  form.addField("data", "{\"uid\":\"中\",\"a\":\"x&y=z +\"}");
  form.addField("b", "2");
  form.addField("a", "");
  int calls = 0;
  auto request = http.postForm(server.url("/form"), form, [&](const HttpResponse&) { ++calls; });
  HttpResponse r = await(request, calls);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.body, "{\"uid\":\"中\",\"a\":\"x&y=z +\"}") << "the server decodes what was sent";
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
  // A space becomes %20 and a plus %2B, so the two cannot be mixed up. The one Chinese character
  // becomes its three UTF-8 bytes. The fields stay in the order data, b, a and are not sorted.
  EXPECT_EQ(requests[0].body,
            "data=%7B%22uid%22%3A%22%E4%B8%AD%22%2C%22a%22%3A%22x%26y%3Dz%20%2B%22%7D&b=2&a=");
}

TEST_F(HttpClientTest, ImageDownloadDecodesPng) {
  int calls = 0;
  auto request = http.getImage(server.url("/image.png"), [&](const HttpResponse&) { ++calls; });
  HttpResponse r = await(request, calls);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.image);
  EXPECT_EQ(r.image->width, 3);
  EXPECT_EQ(r.image->height, 2);
  // 3 x 2 pixels of 4 bytes each.
  ASSERT_EQ(r.image->rgba.size(), 24u);
  // Pixel 5 starts at byte 20, and its red value is 5 x 40 = 200.
  EXPECT_EQ(r.image->rgba[4 * 5], 200);  // red channel of the last pixel
  EXPECT_EQ(r.image->rgba[4 * 5 + 2], 200);
}

TEST_F(HttpClientTest, BadImagesAndOversizedAnswersFail) {
  // The two large bodies are 5000 bytes and exceed this. The image cases are far smaller, so they
  // must fail on their content and not on their size.
  http.settings().maxBodyBytes = 1000;
  struct Case {
    const char* path;
    bool image;
    const char* errorPart;
  };
  for (const Case& c :
       {Case{"/broken.png", true, "could not be decoded"}, Case{"/hello", true, "could not be decoded"},
        Case{"/huge.png", true, "100000x100000 pixels"}, Case{"/large", false, "larger than the limit"},
        Case{"/large-streamed", false, "larger than the limit of 1000 bytes"}}) {
    SCOPED_TRACE(c.path);
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };
    // The callback refers to the local counter. await finishes the request within this pass, so
    // the counter is still alive when it is raised.
    auto request = c.image ? http.getImage(server.url(c.path), count) : http.get(server.url(c.path), count);
    HttpResponse r = await(request, calls);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    EXPECT_FALSE(r.image);
  }
}

TEST_F(HttpClientTest, SeveralRequestsAreInFlightAtOnce) {
  // The server answers none until all four are waiting in it: only concurrent requests can all succeed.
  constexpr int kCount = 4;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // Sized once and never grown, as the callbacks refer to it.
  std::vector<int> calls(kCount, 0);
  for (int i = 0; i < kCount; ++i)
    requests.push_back(http.get(server.url("/together?n=" + std::to_string(i)),
                                [&calls, i](const HttpResponse&) { ++calls[i]; }));
  // Counted as soon as they are asked for, before any frame runs.
  EXPECT_EQ(http.inFlight(), static_cast<std::size_t>(kCount));
  // The engine must tick here, since the requests make progress in its frames. An assertion is
  // used because the later checks mean little if not all four arrived.
  ASSERT_TRUE(test::tickUntil(*engine, [&] { return together.waiting() == kCount; }));
  together.open();
  ASSERT_TRUE(test::tickUntil(*engine, [&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->done(); });
  }));
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(calls[i], 1);
    EXPECT_EQ(requests[i]->response().body, std::to_string(i));
  }
}

TEST_F(HttpClientTest, RequestsToOneHostAreCappedAndTheRestWaitInOrder) {
  // A server that holds every connection: only the cap's worth of requests may reach it.
  constexpr int kCount = 10;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < kCount; ++i)
    requests.push_back(http.get(server.url("/together?n=" + std::to_string(i))));
  // The gate's count never falls, so reaching 4 and still being 4 after 30 more frames shows that
  // no fifth request got through.
  ASSERT_TRUE(test::tickUntil(*engine, [&] { return together.waiting() == 4; }));
  engine->runFrames(30);  // frames go on while the server holds the connections
  EXPECT_EQ(together.waiting(), 4);
  // The limit is counted per host: any address on this server gives the same number. inFlight also
  // counts the six that wait.
  EXPECT_EQ(http.runningFor(server.url("/")), 4);
  EXPECT_EQ(http.inFlight(), static_cast<std::size_t>(kCount));
  // The last one asked for is still in the queue, so it never reaches the server, which ends up
  // with nine requests.
  requests[kCount - 1]->cancel();  // a waiting request can be cancelled like a running one
  together.open();
  ASSERT_TRUE(test::tickUntil(*engine, [&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->done(); });
  }));
  for (int i = 0; i < kCount - 1; ++i) EXPECT_EQ(requests[i]->response().body, std::to_string(i));
  EXPECT_EQ(requests[kCount - 1]->response().error, "cancelled");
  EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(kCount - 1));
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, WaitingRequestsStartInTheOrderAskedAndTheQueueIsBounded) {
  // One running and three waiting make room for four, so the fifth request is refused.
  http.settings().maxRequestsPerHost = 1;
  http.settings().maxWaitingPerHost = 3;
  std::vector<std::string> answered;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 5; ++i)
    requests.push_back(http.postForm(
        server.url("/form"),
        [&] {
          // A new form for each request, carrying its number, which the server echoes.
          HttpForm form;
          form.addField("data", std::to_string(i));
          return form;
        }(),
        [&](const HttpResponse& r) { answered.push_back(r.ok() ? r.body : r.error); }));
  ASSERT_TRUE(test::tickUntil(*engine, [&] { return answered.size() == 5; }));
  // The refusal comes first although it was asked for last, because it needs no answer from the
  // server. It still goes through the callback like any other failure.
  EXPECT_EQ(answered[0], "too many requests for http://127.0.0.1:" + std::to_string(server.port()) +
                             ": 1 are running and 3 waiting");
  // With one request at a time the order of the answers is the order in which they were started.
  EXPECT_EQ(std::vector<std::string>(answered.begin() + 1, answered.end()),
            (std::vector<std::string>{"0", "1", "2", "3"}));
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  int calls = 0;
  auto request = http.get(server.url("/slow"), [&](const HttpResponse&) { ++calls; });
  // Gives the request time to get under way, so a running one is cancelled here and not one that
  // has yet to start.
  engine->runFrames(2);
  request->cancel();
  // The handle still becomes done after a cancel, so code that polls it does not wait forever;
  // just the callback is left out.
  ASSERT_TRUE(test::tickUntil(*engine, [&] { return request->done(); }));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(request->response().error, "cancelled");
  EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpClientTest, FailingCallbackIsLoggedAndOthersStillRun) {
  log::Capture capture;
  int second = 0;
  // The exception is caught around this one callback. It must not leave the tick or keep the other
  // request from being completed.
  auto a = http.get(server.url("/hello"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
  auto b = http.get(server.url("/hello"), [&](const HttpResponse&) { ++second; });
  ASSERT_TRUE(test::tickUntil(*engine, [&] { return a->done() && b->done(); }));
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(capture.contains("boom"));
  // The log names the address, which tells whose callback failed.
  EXPECT_TRUE(capture.contains(server.url("/hello")));
}

TEST(HttpClientLifetime, EngineEndingWithARequestInFlightLeavesItDoneAndFailed) {
  test::LocalHttpServer server;
  Gate gate;
  server.routes().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
    gate.waitOpen();
    res.set_content("late", "text/plain");
  });
  server.start();
  // Declared outside the engine's scope, so the handle outlives the client that served it.
  std::shared_ptr<HttpRequest> request;
  int calls = 0;
  {
    // The engine ends with this block while the handler is still held, so the request cannot have
    // been answered.
    Engine engine;
    request = engine.system<HttpClient>().get(server.url("/slow"), [&](const HttpResponse&) { ++calls; });
    engine.runFrames(2);
  }
  // Lets the handler return, so the server can shut down without waiting out the 5 s.
  gate.open();
  // No engine is left to run a frame, so ending the engine must itself have marked the request as
  // done and failed, without calling back.
  EXPECT_TRUE(request->done());
  EXPECT_FALSE(request->response().ok());
  EXPECT_EQ(calls, 0);
}

TEST(HttpClientTls, CertificatesAreVerified) {
  test::TempDir dir;
  // Signed by itself, so no authority vouches for it and a client with default settings has to
  // turn it down.
  test::writeSelfSignedCertificate(dir / "cert.pem", dir / "key.pem");
  test::LocalHttpServer server(dir / "cert.pem", dir / "key.pem");
  server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("secure", "text/plain");
  });
  server.start();
  Engine engine;
  HttpClient& http = engine.system<HttpClient>();
  auto untrusted = http.get(server.url("/hello"));
  ASSERT_TRUE(test::tickUntil(engine, [&] { return untrusted->done(); }));
  // The connection is refused during the TLS handshake, before any content is passed on, so the
  // body stays empty.
  EXPECT_NE(untrusted->response().error.find("certificate"), std::string::npos)
      << untrusted->response().error;
  EXPECT_TRUE(untrusted->response().body.empty());

  // Names the certificate as its own authority. The setting is changed on a client already in use
  // and must count for the next request.
  http.settings().caFile = (dir / "cert.pem").string();
  auto trusted = http.get(server.url("/hello"));
  ASSERT_TRUE(test::tickUntil(engine, [&] { return trusted->done(); }));
  // The same server and address now succeed, so the first failure was due to missing trust and not
  // to a broken server.
  EXPECT_TRUE(trusted->response().ok()) << trusted->response().error;
  EXPECT_EQ(trusted->response().body, "secure");
}

}  // namespace
}  // namespace rr
