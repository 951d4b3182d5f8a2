#include "services/backend/http_channel.h"

#include <httplib.h>

#include <chrono>

namespace services {

struct HttpChannel::Impl {
    Impl(const HttpEndpoint& endpoint)
        : client(endpoint.host, endpoint.port), requestTimeout(endpoint.requestTimeout) {
        client.set_keep_alive(true);
        // Requests go out as headers then body; without this the body waits for the server's
        // delayed acknowledgement (tens of milliseconds per call).
        client.set_tcp_nodelay(true);
        client.set_connection_timeout(endpoint.connectTimeout);
        client.set_read_timeout(endpoint.requestTimeout);
        client.set_write_timeout(endpoint.requestTimeout);
    }

    httplib::Client client;
    std::chrono::milliseconds requestTimeout;
};

HttpChannel::HttpChannel(const HttpEndpoint& endpoint) : impl_(std::make_unique<Impl>(endpoint)) {}

HttpChannel::~HttpChannel() = default;

void HttpChannel::stop() {
    impl_->client.stop();
}

HttpReply HttpChannel::send(const HttpRequest& request) {
    httplib::Headers headers;
    for (const auto& [name, value] : request.headers)
        headers.emplace(name, value);

    const auto started = std::chrono::steady_clock::now();
    httplib::Result result =
        request.method == HttpRequest::Method::Get
            ? impl_->client.Get(request.path, headers)
            : impl_->client.Post(request.path, headers, request.body, request.contentType);

    HttpReply reply;
    if (result) {
        reply.transport = HttpReply::Transport::Ok;
        reply.status = result->status;
        reply.body = std::move(result->body);
        reply.contentType = result->get_header_value("Content-Type");
        return reply;
    }

    const httplib::Error error = result.error();
    reply.failure = httplib::to_string(error);
    switch (error) {
        case httplib::Error::ConnectionTimeout:
            // The connect itself did not complete: nothing is listening that we can reach.
            reply.transport = HttpReply::Transport::Down;
            break;
        case httplib::Error::Read:
        case httplib::Error::Write: {
            // A read error is either the read time-out or the peer closing the connection. The
            // time-out is the only way a read fails after the whole allowance has passed.
            const auto elapsed = std::chrono::steady_clock::now() - started;
            reply.transport = elapsed >= impl_->requestTimeout * 9 / 10
                                  ? HttpReply::Transport::TimedOut
                                  : HttpReply::Transport::Down;
            break;
        }
        default:
            reply.transport = HttpReply::Transport::Down;
            break;
    }
    return reply;
}

}  // namespace services
