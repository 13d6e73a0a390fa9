#include "Platform/HttpClient.h"

#include "Platform/RunLoop.h"
#include "Support/ManualQueue.h"
#include "Support/RecordingLog.h"
#include "Support/ScopedEnvironment.h"
#include "Support/ScriptedServer.h"

#include <gmock/gmock.h>

namespace quillorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::UnorderedElementsAre;
using namespace std::chrono_literals;
using Script = ScriptedServer::Script;

struct Told {
    std::vector<int> statuses;
    std::vector<std::string> lines;
    std::optional<HttpFailure> failure;
    std::string body;
    int ends = 0;
};

struct HttpClients : testing::Test {
    HttpCall get(const std::string& path) const { return {HttpCall::Method::get, server.url() + path, {}, "", 10s}; }

    /// Calls, and waits for the end.
    Told answer(HttpCall call, bool byLines = true) {
        Told told;
        const auto running = client.start(std::move(call), handlers(told, byLines, [this] { loop.stop(); }));
        loop.run();
        return told;
    }

    static HttpCallHandlers handlers(Told& told, bool byLines, std::function<void()> atEnd) {
        HttpCallHandlers handlers;
        handlers.onStatus = [&told](int status) { told.statuses.push_back(status); };
        if (byLines)
            handlers.onLine = [&told](std::string_view line) { told.lines.emplace_back(line); };
        handlers.onEnd = [&told, atEnd](const auto& failure, std::string body) {
            told.failure = failure;
            told.body = std::move(body);
            ++told.ends;
            atEnd();
        };
        return handlers;
    }

    // A proxy of the machine's must not come between.
    ScopedEnvironment noProxy{"no_proxy", "127.0.0.1"};
    ScriptedServer server;
    RecordingLog log;
    RunLoop loop{log};
    HttpClient client{loop};
};

TEST_F(HttpClients, sendWhatTheyAreGivenAndNothingElse) {
    server.standBy({ScriptedServer::answer(200, "")});
    HttpCall post = get("/v1/chat");
    post.method = HttpCall::Method::post;
    post.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer k"}};
    post.body = std::string("{\0}", 3) + std::string(2'000'000, 'x'); // large enough to be asked about beforehand
    answer(post);
    answer(get("/v1/models?x=%20"));
    const auto requests = server.requests();
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST /v1/chat");
    EXPECT_EQ(requests[0].body, post.body);
    const std::string host = server.url().substr(7);
    EXPECT_THAT(requests[0].headers,
                UnorderedElementsAre(Pair("host", host), Pair("content-type", "application/json"),
                                     Pair("authorization", "Bearer k"), Pair("content-length", "2000003")));
    EXPECT_EQ(requests[1].method + " " + requests[1].path, "GET /v1/models");
    EXPECT_THAT(requests[1].headers, UnorderedElementsAre(Pair("host", host)));
}

TEST_F(HttpClients, cutLinesWhereverThePacketsEnd) {
    const std::string body = "one\r\ntwo\n\n\rthree\r\r\nlast";
    for (const Script& script : {Script{ScriptedServer::answer(200, body)},
                                 Script{ScriptedServer::Bytewise{ScriptedServer::answer(200, body)}}}) {
        server.expect(script);
        const Told told = answer(get("/"));
        EXPECT_THAT(told.statuses, ElementsAre(200));
        EXPECT_THAT(told.lines, ElementsAre("one", "two", "", "\rthree\r", "last"));
        EXPECT_EQ(told.ends, 1);
        EXPECT_FALSE(told.failure);
    }
    server.expect({"HTTP/1.1 100 Continue\r\n\r\n" + ScriptedServer::answer(404, "a\nb")});
    const Told whole = answer(get("/"), false);
    EXPECT_THAT(whole.statuses, ElementsAre(404));
    EXPECT_EQ(whole.body, "a\nb");
}

TEST_F(HttpClients, sayWhatWentWrong) {
    struct Case {
        Script script;
        const char* words;
        HttpFailure::Kind kind = HttpFailure::Kind::transport;
        std::size_t lines = 0;
    };
    const std::string promise = ScriptedServer::answer(200, "one\ntw", "Content-Length: 100\r\n");
    const std::string mebibyte(1'048'576, 'x');
    Case cases[] = {{{promise}, "remaining", HttpFailure::Kind::transport, 1},
                    {{promise, ScriptedServer::Reset{}}, "", HttpFailure::Kind::transport, 1},
                    {{"no HTTP at all\r\n\r\n"}, "", HttpFailure::Kind::notHTTP},
                    {{std::string()}, "Empty reply"},
                    {{ScriptedServer::answer(200, "")}, "longer than 64 MiB"}};
    cases[4].script.insert(cases[4].script.end(), 65, mebibyte);
    for (const Case& each : cases) {
        server.expect(each.script);
        const Told told = answer(get("/"));
        ASSERT_TRUE(told.failure) << each.words;
        EXPECT_THAT(told.failure->what(), HasSubstr(each.words));
        EXPECT_EQ(told.failure->kind(), each.kind) << told.failure->what();
        EXPECT_EQ(told.lines, std::vector<std::string>(each.lines, "one")) << "half a line is none";
    }
    HttpCall nobody = get("/");
    nobody.url = "http://127.0.0.1:1/";
    EXPECT_THAT(answer(nobody).failure->what(), HasSubstr("connect"));
}

TEST_F(HttpClients, refuseWhatMustNotBeSent) {
    for (const std::string& url :
         {std::string(), std::string("/chat/completions"), std::string("localhost:1234/v1"),
          std::string("ftp://host/x"), std::string("http:///host/"), std::string("http://user:pass@host/"),
          std::string("http://host/a b"), std::string("http://host\0/", 13), std::string("file:///etc/passwd"),
          std::string("http://host:99999/")})
        EXPECT_THROW((void)client.start({HttpCall::Method::get, url, {}, "", 1s}, {}), InvalidURL) << url;
    for (const char* key : {"a\r\nX: y", "a\nb", "a\tb", "a\x7F"}) {
        HttpCall call = get("/");
        call.headers = {{"Authorization", key}};
        EXPECT_THROW((void)client.start(call, {}), HttpFailure);
    }
    EXPECT_THAT(server.requests(), ElementsAre());
}

TEST_F(HttpClients, followRedirectsOnTheSameServerAlone) {
    const auto moved = [&](int status, const std::string& location) {
        server.expect({ScriptedServer::answer(status, "moved\n", "Location: " + location + "\r\n")});
    };
    moved(307, "/there");
    moved(308, server.url() + "/further");
    server.expect({ScriptedServer::answer(200, "here\n")});
    HttpCall call = get("/here");
    call.method = HttpCall::Method::post;
    call.body = "body";
    call.headers = {{"Authorization", "Bearer k"}};
    const Told told = answer(call);
    EXPECT_THAT(told.statuses, ElementsAre(200));
    EXPECT_THAT(told.lines, ElementsAre("here"));
    EXPECT_EQ(server.requests().back().path, "/further");
    EXPECT_EQ(server.requests().back().body, "body");
    ScriptedServer other;
    for (const std::string& elsewhere : {other.url() + "/", std::string("http://localhost/"), std::string("ftp://x/"),
                                         "https" + server.url().substr(4), std::string("//example.com/")}) {
        moved(302, elsewhere);
        EXPECT_THAT(answer(call).statuses, ElementsAre(302)) << elsewhere;
    }
    EXPECT_THAT(other.requests(), ElementsAre());
    for (int i = 0; i < 11; ++i)
        moved(303, "/again");
    EXPECT_THAT(answer(call).failure->what(), HasSubstr("without end"));
}

TEST_F(HttpClients, leaveTheServerAtOnce) {
    Told told;
    server.expect({ScriptedServer::answer(200, "one\n"), ScriptedServer::Silence{}});
    HttpClient::Running running;
    HttpCallHandlers handlers = this->handlers(told, true, [] {});
    handlers.onLine = [&](std::string_view) {
        running = {};
        loop.stop();
    };
    running = client.start(get("/"), handlers);
    loop.run();
    server.waitForLeaving();
    EXPECT_EQ(told.ends, 0);
}

TEST(HttpClient, countsTheTimeOutFromTheLastByte) {
    const ScopedEnvironment noProxy{"no_proxy", "127.0.0.1"};
    FakeClock clock;
    ManualQueue queue(clock);
    ScriptedServer server;
    server.expect({ScriptedServer::answer(200, "one\nhalf a li"), ScriptedServer::Silence{}});
    HttpClient client(queue);
    Told told;
    const auto running =
        client.start({HttpCall::Method::get, server.url(), {}, "", 120s}, HttpClients::handlers(told, true, [] {}));
    queue.advance(119s); // nothing has been heard yet, unless the server was quick
    while (told.lines.empty())
        queue.runPosted();
    queue.advance(119s);
    EXPECT_EQ(told.ends, 0);
    queue.advance(2s);
    EXPECT_EQ(told.ends, 1);
    EXPECT_STREQ(told.failure->what(), "The request timed out.");
    EXPECT_THAT(told.lines, ElementsAre("one"));
    server.waitForLeaving();
    EXPECT_EQ(queue.timerCount(), 0U);
}

TEST(HttpClient, endsItsCalls) {
    FakeClock clock;
    ManualQueue queue(clock);
    ScriptedServer server;
    server.standBy({ScriptedServer::Silence{}});
    Told told;
    std::vector<HttpClient::Running> running;
    {
        HttpClient client(queue);
        for (int i = 0; i < 3; ++i)
            running.push_back(client.start({HttpCall::Method::get, server.url(), {}, "", 1s},
                                           HttpClients::handlers(told, true, [] {})));
        (void)server.requests(3);
    }
    queue.advance(10s);
    EXPECT_EQ(told.ends, 0);
    EXPECT_EQ(queue.timerCount(), 0U);
}

} // namespace
} // namespace quillorn
