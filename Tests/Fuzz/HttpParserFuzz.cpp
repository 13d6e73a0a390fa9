#include "API/Guards.h"
#include "Fuzz/Harness.h"
#include "HTTP/HttpErrors.h"
#include "HTTP/HttpParser.h"
#include "HTTP/HttpRouter.h"
#include "HTTP/Socket.h"

#include <algorithm>
#include <sys/socket.h>

using namespace quillorn;

namespace {

HttpRouter& router() {
    static HttpRouter routes;
    static const bool ready = [] {
        for (const auto* path : {"/a", "/a/:x", "/a/:x/b", "/*/c", "/**/d"})
            routes.registerRoute("GET", path, [](const HttpRequest&) { return HttpResponse::notFound(); });
        return true;
    }();
    (void)ready;
    return routes;
}

/// What a server does with a request before its handler sees it.
void look(const HttpRequest& request) {
    static const Guard guards[] = {hostGuard(), bearerGuard("key")};
    require(request.method.find(' ') == std::string::npos && request.path.find_first_of(" ?") == std::string::npos,
            "the request line is taken apart wrongly");
    supportsKeepAlive(request.headers);
    for (const Guard& guard : guards)
        if (const auto refusal = guard(request))
            require(refusal->statusCode() == 401 || refusal->statusCode() == 403, "a guard answers something else");
    // To the router the method is the first segment of a path, escapes and all: "GET/" is "GET", and so is none before
    // the path "GET/a".
    if (const auto match = router().route(request.method, request.path)) {
        const std::string segments = request.method + "/" + request.path;
        const std::size_t first = segments.find_first_not_of('/');
        require(segments.substr(first, 4) == "GET/" || request.method.find('%') != std::string::npos,
                "a route of another method");
    }
}

} // namespace

std::vector<std::string> quillorn::seeds() {
    return {
        "GET /a HTTP/1.1\r\nHost: localhost\r\n\r\n",
        "GET /a/%C3%A9/b?x=1&y=&z&x=%20 HTTP/1.1\r\nHost: [::1]:18080\r\nConnection: keep-alive\r\n\r\n"
        "GET /one/two/d HTTP/1.0\r\n\r\n",
        "POST /a HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 5\r\n\r\nhelloGET //x/c HTTP/1.1\n\n",
        "GET /x/c HTTP/1.1\r\nOrigin: http://user:pass@localhost:80/p?q#f\r\nAuthorization: Bearer key\r\n\r\n",
        "PUT /a HTTP/1.1\r\nContent-Length: +3\r\nX-\xC4: \xFF\r\nno colon\r\n:: two\r\n\r\nabc",
        "GET /docs HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
        " GET/x/c HTTP/1.1\r\n\r\n",
        "GET / HTTP/1.1\r\nContent-Length: 9223372036854775807\r\n\r\n",
    };
}

/// Whatever a client sends, reading it ends in requests and one of the two errors, and every request can be guarded and
/// routed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return 0;
    Socket socket(ends[0]);
    {
        Socket client(ends[1]);
        // Small enough for the socket's buffer, since nobody reads yet.
        client.writeBytes(bytesOf(data, std::min<std::size_t>(size, 64 * 1024)));
    }
    try {
        for (;;)
            look(HttpParser().readHttpRequest(socket));
    } catch (const SocketError&) {
    } catch (const HttpParserError&) {
    }
    return 0;
}
