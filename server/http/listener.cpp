#include "server/http/listener.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include "protocol/protocol.h"
#include "server/core/crypto.h"
#include "server/core/text.h"
#include "server/http/connection_limits.h"
#include "server/http/connection_registry.h"
#include "server/http/worker_pool.h"

namespace server::http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

using protocol::ErrorCode;

// A reply the listener gives itself, before or instead of a route.
Response errorReply(ErrorCode code, const std::string& message) {
    Response r;
    r.status = protocol::httpStatus(code);
    r.body = protocol::toBody(protocol::ErrorBody{code, message, std::nullopt});
    r.close = true;
    return r;
}

std::int64_t steadyNowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Raises the open-file limit to its hard limit: every connection is a descriptor.
void raiseDescriptorLimit() {
    rlimit lim{};
    if (::getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &lim);
    }
}

}  // namespace

class Listener::Core : public std::enable_shared_from_this<Listener::Core> {
  public:
    Core(ListenerOptions options, Handler handler, BodyLimit bodyLimit)
        : options_(std::move(options)),
          handler_(std::move(handler)),
          bodyLimit_(std::move(bodyLimit)),
          limits_(options_.maxConnections, options_.maxConnectionsPerAddress),
          workers_(static_cast<std::size_t>(std::max(1, options_.workerThreads))),
          acceptor_(asio::make_strand(ioc_)),
          retryTimer_(acceptor_.get_executor()),
          sweepTimer_(acceptor_.get_executor()) {
        if (!options_.tlsCertFile.empty() || !options_.tlsKeyFile.empty()) {
            tls_.emplace(asio::ssl::context::tls_server);
            tls_->set_options(asio::ssl::context::default_workarounds |
                              asio::ssl::context::no_sslv2 | asio::ssl::context::no_sslv3 |
                              asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
            error_code ec;
            tls_->use_certificate_chain_file(options_.tlsCertFile, ec);
            if (!ec) tls_->use_private_key_file(options_.tlsKeyFile, asio::ssl::context::pem, ec);
            if (ec) throw std::runtime_error("cannot load the TLS certificate or key");
        }
        raiseDescriptorLimit();
    }

    int bind(const std::string& host, int port) {
        error_code ec;
        const auto address = asio::ip::make_address(host, ec);
        if (ec) throw std::runtime_error("cannot bind to " + host + ": not an address");
        const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) acceptor_.bind(endpoint, ec);
        if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            throw std::runtime_error("cannot bind to " + host + ":" + std::to_string(port) + ": " +
                                     ec.message());
        }
        return acceptor_.local_endpoint().port();
    }

    void run() {
        if (stopping_.load()) return;
        accept();
        sweepIdle();
        running_.store(true);
        std::vector<std::thread> extra;
        for (int i = 1; i < std::max(1, options_.ioThreads); ++i) {
            extra.emplace_back([this] { ioc_.run(); });
        }
        ioc_.run();
        for (auto& t : extra)
            t.join();
        workers_.join();
        running_.store(false);
    }

    void stop() {
        if (stopping_.exchange(true)) return;
        asio::post(acceptor_.get_executor(), [self = shared_from_this()] {
            error_code ignored;
            self->acceptor_.close(ignored);
            self->retryTimer_.cancel();
            self->sweepTimer_.cancel();
        });
        connections_.closeAllWaiting();
    }

    bool isRunning() const { return running_.load(); }
    // Ids for replies the listener gives itself (the routes make their own).
    std::string newRequestId() {
        return requestPrefix_ + std::to_string(requestCounter_.fetch_add(1));
    }
    bool usesTls() const { return tls_.has_value(); }

    // What each connection needs of the listener.
    const ListenerOptions& options() const { return options_; }
    bool stopping() const { return stopping_.load(); }
    std::size_t bodyLimit(std::string_view path) const { return bodyLimit_(path); }
    void handle(const Request& req, Response& res) const { handler_(req, res); }
    WorkerPool& workers() { return workers_; }
    ConnectionLimits& limits() { return limits_; }
    asio::io_context& ioc() { return ioc_; }

    // Registers a connection (closed on a stop and when idle too long); the key removes it.
    ConnectionRegistry::Key enroll(ConnectionRegistry::Entry entry) {
        const auto closer = entry.closeIfWaiting;
        const auto key = connections_.enroll(std::move(entry));
        // A stop that came first still reaches this connection.
        if (stopping_.load()) closer();
        return key;
    }
    void leave(ConnectionRegistry::Key key) { connections_.leave(key); }

  private:
    void accept();
    void onAccept(error_code ec, tcp::socket socket);

    // Closes the connections that waited for a request longer than the idle time-out, a few
    // times per time-out, so that one closes at most an eighth of it late (1 s at the most).
    void sweepIdle() {
        const auto tick = std::clamp<std::chrono::milliseconds>(
            options_.idleTimeout / 8, std::chrono::milliseconds(5), std::chrono::seconds(1));
        sweepTimer_.expires_after(tick);
        sweepTimer_.async_wait([self = shared_from_this()](error_code e) {
            if (e || self->stopping_.load()) return;
            self->connections_.closeIdle(steadyNowMs());
            self->sweepIdle();
        });
    }

    ListenerOptions options_;
    Handler handler_;
    BodyLimit bodyLimit_;
    ConnectionLimits limits_;
    asio::io_context ioc_;
    WorkerPool workers_;
    tcp::acceptor acceptor_;
    asio::steady_timer retryTimer_;
    asio::steady_timer sweepTimer_;
    std::optional<asio::ssl::context> tls_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> running_{false};
    ConnectionRegistry connections_;
    std::int64_t refusedSinceLog_ = 0;
    const std::string requestPrefix_ = newHexId(4) + "-L";
    std::atomic<std::uint64_t> requestCounter_{1};
};

namespace {

using Core = Listener::Core;

// Plain TCP or TLS over TCP: the few places where they differ.
inline beast::tcp_stream& lowest(beast::tcp_stream& s) {
    return s;
}
inline beast::tcp_stream& lowest(beast::ssl_stream<beast::tcp_stream>& s) {
    return s.next_layer();
}

// One connection: reads a request, has a worker answer it, writes the reply, and only then
// reads the next one. `Stream` is beast::tcp_stream or beast::ssl_stream over it.
template <class Stream>
class Session : public std::enable_shared_from_this<Session<Stream>> {
  public:
    enum class State { Starting, Idle, Reading, Working, Writing, Closing };

    template <class... StreamArgs>
    Session(std::shared_ptr<Core> core, std::string address, bool admitted,
            StreamArgs&&... streamArgs)
        : core_(std::move(core)),
          address_(std::move(address)),
          admitted_(admitted),
          stream_(std::forward<StreamArgs>(streamArgs)...) {}

    ~Session() {
        if (enrolled_) core_->leave(enrollment_);
        if (admitted_) core_->limits().release(address_);
    }

    // `refusal`: the reply to give at once instead of serving (connection limits).
    void start(std::optional<Response> refusal) {
        auto self = this->shared_from_this();
        const std::weak_ptr<Session> weak = self;
        enrollment_ = core_->enroll(
            {[weak] {
                 if (auto s = weak.lock()) {
                     asio::post(s->stream_.get_executor(), [s] { s->closeIfWaiting(); });
                 }
             },
             [weak] {
                 if (auto s = weak.lock()) {
                     asio::post(s->stream_.get_executor(), [s] { s->closeIfIdle(); });
                 }
             },
             &idleUntilMs_});
        enrolled_ = true;
        asio::dispatch(stream_.get_executor(), [self, refusal = std::move(refusal)]() mutable {
            self->begin(std::move(refusal));
        });
    }

  private:
    static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;
    static constexpr std::uint64_t kMaxDiscardBytes = 16 * 1024 * 1024;
    static constexpr std::size_t kFirstReadBytes = 4096;
    static constexpr std::size_t kMaxReadBytes = 64 * 1024;

    void begin(std::optional<Response> refusal) {
        if constexpr (kTls) {
            lowest(stream_).expires_after(core_->options().headerTimeout);
            stream_.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this(),
                                     refusal = std::move(refusal)](error_code ec) mutable {
                                        if (ec) return self->closeNow();
                                        self->afterHandshake(std::move(refusal));
                                    });
        } else {
            afterHandshake(std::move(refusal));
        }
    }

    void afterHandshake(std::optional<Response> refusal) {
        if (refusal) return reply(std::move(*refusal), false);
        awaitRequest();
    }

    // A stop closes connections that have no request in hand; the others finish their reply.
    void closeIfWaiting() {
        if (state_ == State::Starting || state_ == State::Idle || state_ == State::Reading) {
            error_code ignored;
            lowest(stream_).socket().cancel(ignored);
            lowest(stream_).cancel();
        }
    }

    // The sweep found the idle time up; on the strand, so the read may just have finished.
    void closeIfIdle() {
        if (state_ == State::Idle && steadyNowMs() >= idleUntilMs_.load()) closeNow();
    }

    void awaitRequest() {
        if (core_->stopping()) return closeGracefully();
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(core_->options().maxHeaderBytes));
        // The route's limit is set once the path is known. (Not boost::none: Boost 1.74 compares a
        // Content-Length against an empty limit as if it were exceeded.)
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        // Stop after the header, so that the route's limit is in place before any body byte.
        parser_->eager(false);
        headerChecked_ = false;
        if (buffer_.size() > 0) return startRequest();  // a pipelined request is already here
        state_ = State::Idle;
        // The listener's sweep keeps the idle time-out (closeIfIdle): no timer per request.
        lowest(stream_).expires_never();
        idleUntilMs_.store(steadyNowMs() + core_->options().idleTimeout.count());
        stream_.async_read_some(buffer_.prepare(kFirstReadBytes),
                                [self = this->shared_from_this()](error_code ec, std::size_t n) {
                                    self->idleUntilMs_.store(ConnectionRegistry::kNotIdle);
                                    if (ec) return self->closeNow();
                                    self->buffer_.commit(n);
                                    self->startRequest();
                                });
    }

    // The first bytes of a request are here: the header time-out runs from now on.
    void startRequest() {
        state_ = State::Reading;
        lowest(stream_).expires_after(core_->options().headerTimeout);
        parseBuffered();
    }

    // Parses what the buffer holds in place and reads only when the request is not complete
    // yet: a request that came in one piece costs one read and no further hop.
    void parseBuffered() {
        while (!parser_->is_done()) {
            error_code ec = bhttp::error::need_more;
            if (buffer_.size() > 0) {
                const std::size_t used = parser_->put(buffer_.data(), ec);
                buffer_.consume(used);
                if (!ec && used == 0) ec = bhttp::error::need_more;  // wants a longer run of bytes
            }
            if (ec == bhttp::error::need_more) return readMore();
            if (ec) return onReadError(ec);
            if (!headerChecked_ && parser_->is_header_done()) {
                headerChecked_ = true;
                if (!checkHeader()) return;
            }
        }
        dispatch();
    }

    // Reads into the room the buffer has (at least 512 bytes, at most 64 KiB), so that a
    // connection's buffer grows only with what its requests need.
    void readMore() {
        stream_.async_read_some(buffer_.prepare(beast::read_size(buffer_, kMaxReadBytes)),
                                [self = this->shared_from_this()](error_code ec, std::size_t n) {
                                    if (ec) return self->onReadError(ec);
                                    self->buffer_.commit(n);
                                    self->parseBuffered();
                                });
    }

    // The head is complete: refuses a body over the route's limit, answers an expectation of
    // 100-continue, and starts the body time-out. False when it has taken the connection over.
    bool checkHeader() {
        const auto& head = parser_->get();
        const std::string_view target(head.target().data(), head.target().size());
        const std::size_t limit =
            core_->bodyLimit(percentDecode(target.substr(0, target.find('?')), false));
        if (const auto length = parser_->content_length(); length && *length > limit) {
            const std::string why = "the request body is over " + std::to_string(limit) + " bytes";
            // A client that writes its whole body before reading would not see the refusal
            // if the connection closed under it, so a body of moderate size is read and
            // dropped first.
            if (*length > kMaxDiscardBytes) {
                refuse(ErrorCode::BodyTooLarge, why);
                return false;
            }
            const std::size_t buffered = std::min<std::size_t>(buffer_.size(), *length);
            buffer_.consume(buffered);
            discard(*length - buffered, why);
            return false;
        }
        parser_->body_limit(limit);
        lowest(stream_).expires_after(core_->options().bodyTimeout);
        if (beast::iequals(head[bhttp::field::expect], "100-continue")) {
            auto cont = std::make_shared<bhttp::response<bhttp::empty_body>>(
                bhttp::status::continue_, head.version());
            lowest(stream_).expires_after(core_->options().writeTimeout);
            bhttp::async_write(
                stream_, *cont, [self = this->shared_from_this(), cont](error_code e, std::size_t) {
                    if (e) return self->closeNow();
                    lowest(self->stream_).expires_after(self->core_->options().bodyTimeout);
                    self->parseBuffered();
                });
            return false;
        }
        return true;
    }

    void discard(std::uint64_t remaining, std::string why) {
        if (remaining == 0) return refuse(ErrorCode::BodyTooLarge, why);
        lowest(stream_).expires_after(core_->options().bodyTimeout);
        buffer_.clear();
        const std::size_t chunk =
            static_cast<std::size_t>(std::min<std::uint64_t>(remaining, 64 * 1024));
        stream_.async_read_some(
            buffer_.prepare(chunk), [self = this->shared_from_this(), remaining,
                                     why = std::move(why)](error_code ec, std::size_t n) mutable {
                if (ec) return self->closeNow();
                self->buffer_.clear();
                self->discard(remaining - std::min<std::uint64_t>(n, remaining), std::move(why));
            });
    }

    void onReadError(error_code ec) {
        if (ec == bhttp::error::body_limit) {
            return refuse(ErrorCode::BodyTooLarge, "the request body is too large");
        }
        if (ec == bhttp::error::header_limit) {
            return refuse(ErrorCode::InvalidRequest, "the request headers are too large");
        }
        // The peer went away, a time-out struck or a stop cancelled the read: nothing to answer.
        if (ec == bhttp::error::end_of_stream || ec == beast::error::timeout ||
            ec == asio::error::operation_aborted || ec == asio::error::eof ||
            ec == asio::error::connection_reset || ec == bhttp::error::partial_message ||
            ec.category() == asio::error::get_ssl_category()) {
            if (ec == beast::error::timeout && state_ == State::Reading) {
                spdlog::info("connection client={} closed: request not complete in time",
                             text::logSafe(address_));
            }
            return closeNow();
        }
        refuse(ErrorCode::InvalidRequest, "the request is malformed: " + ec.message());
    }

    // Ends the connection with an error reply: what follows in the stream cannot be trusted to
    // start a request.
    void refuse(ErrorCode code, const std::string& message) {
        Response res = errorReply(code, message);
        const std::string id = core_->newRequestId();
        res.setHeader(protocol::kRequestIdHeader, id);
        spdlog::info("request refused status={} client={} id={} reason={}", res.status,
                     text::logSafe(address_), id, text::logSafe(message));
        reply(std::move(res), false);
    }

    void dispatch() {
        state_ = State::Working;
        lowest(stream_).expires_never();
        auto& msg = parser_->get();
        // The connection's own request record is refilled: its strings keep their room from
        // one request to the next. Only the worker touches it until the reply is started.
        Request& req = request_;
        req.method.assign(msg.method_string().data(), msg.method_string().size());
        const std::string_view target(msg.target().data(), msg.target().size());
        const std::size_t q = target.find('?');
        req.path = percentDecode(target.substr(0, q), false);
        if (q != std::string_view::npos) {
            req.query.assign(target.substr(q + 1));
        } else {
            req.query.clear();
        }
        req.remoteAddress = address_;
        std::size_t fields = 0;
        for (const auto& f : msg) {
            if (fields == req.headers.size()) req.headers.emplace_back();
            auto& [name, value] = req.headers[fields++];
            name.assign(f.name_string().data(), f.name_string().size());
            value.assign(f.value().data(), f.value().size());
        }
        req.headers.resize(fields);
        const bool keepAlive = msg.keep_alive();
        head_ = msg.method() == bhttp::verb::head;
        version_ = msg.version();
        req.body = std::move(msg.body());
        // The guard keeps the I/O threads running while a worker holds the request.
        core_->workers().post([self = this->shared_from_this(), keepAlive,
                               guard = asio::make_work_guard(core_->ioc())] {
            Response res;
            try {
                self->core_->handle(self->request_, res);
            } catch (const std::exception& e) {
                spdlog::error("internal error on {}: {}", text::logSafe(self->request_.path),
                              e.what());
                res = errorReply(ErrorCode::Internal, "internal error");
            }
            // A body can be megabytes: an idle connection keeps none.
            std::string().swap(self->request_.body);
            // The reply is started from here: nothing else uses the stream while a request
            // is being worked on (a stop leaves such a connection alone), and its completion
            // runs on the connection's strand. This spares a hand-over back to an I/O thread.
            // Nothing here may touch request_ after it: the next request refills it.
            self->reply(std::move(res), keepAlive);
        });
    }

    void reply(Response res, bool keepAlive) {
        state_ = State::Writing;
        // One reply at a time per connection: the record lives here until it is written.
        auto& out = reply_.emplace();
        out.version(version_);
        out.result(static_cast<unsigned>(res.status));
        out.set(bhttp::field::server, "zoomaloo-server");
        if (!res.contentType.empty()) out.set(bhttp::field::content_type, res.contentType);
        for (auto& [k, v] : res.headers)
            out.insert(k, v);
        out.body() = std::move(res.body);
        out.keep_alive(keepAlive && !res.close && !core_->stopping());
        out.prepare_payload();
        if (head_) out.body().clear();  // the length stays: it is the GET's
        lowest(stream_).expires_after(core_->options().writeTimeout);
        bhttp::async_write(stream_, out,
                           [self = this->shared_from_this()](error_code ec, std::size_t) {
                               if (ec) return self->closeNow();
                               const bool keep = self->reply_->keep_alive();
                               self->reply_.reset();  // an idle connection holds no reply body
                               if (!keep) return self->closeGracefully();
                               self->awaitRequest();
                           });
    }

    // Sends the end of the stream, then reads (and drops) what the peer still sends for a
    // moment, so that closing with unread bytes does not reset the connection before the
    // reply got there.
    void closeGracefully() {
        state_ = State::Closing;
        if constexpr (kTls) {
            lowest(stream_).expires_after(std::chrono::seconds(1));
            stream_.async_shutdown(
                [self = this->shared_from_this()](error_code) { self->closeNow(); });
        } else {
            error_code ignored;
            lowest(stream_).socket().shutdown(tcp::socket::shutdown_send, ignored);
            drain();
        }
    }

    void drain() {
        lowest(stream_).expires_after(std::chrono::seconds(1));
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(16 * 1024),
                                [self = this->shared_from_this()](error_code ec, std::size_t n) {
                                    self->drained_ += n;
                                    if (ec || self->drained_ > 1024 * 1024) return self->closeNow();
                                    self->drain();
                                });
    }

    void closeNow() {
        state_ = State::Closing;
        error_code ignored;
        lowest(stream_).socket().shutdown(tcp::socket::shutdown_both, ignored);
        lowest(stream_).socket().close(ignored);
    }

    std::shared_ptr<Core> core_;
    std::string address_;
    bool admitted_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<bhttp::request_parser<bhttp::string_body>> parser_;
    Request request_;  // the request being worked on (see dispatch)
    std::optional<bhttp::response<bhttp::string_body>> reply_;  // the reply being written
    std::atomic<State> state_{State::Starting};                 // read by a stop on the strand
    bool headerChecked_ = false;  // the current request's head has passed checkHeader
    bool head_ = false;
    unsigned version_ = 11;
    std::size_t drained_ = 0;
    std::atomic<std::int64_t> idleUntilMs_{ConnectionRegistry::kNotIdle};  // see awaitRequest
    ConnectionRegistry::Key enrollment_;
    bool enrolled_ = false;
};

}  // namespace

void Listener::Core::accept() {
    acceptor_.async_accept(asio::make_strand(ioc_),
                           [self = shared_from_this()](error_code ec, tcp::socket socket) {
                               self->onAccept(ec, std::move(socket));
                           });
}

void Listener::Core::onAccept(error_code ec, tcp::socket socket) {
    if (stopping_.load() || ec == asio::error::operation_aborted) return;
    if (ec) {
        // Out of descriptors, most likely: wait a moment instead of spinning on the error.
        spdlog::warn("cannot accept a connection: {}", ec.message());
        retryTimer_.expires_after(std::chrono::milliseconds(100));
        retryTimer_.async_wait([self = shared_from_this()](error_code e) {
            if (!e && !self->stopping_.load()) self->accept();
        });
        return;
    }
    error_code endpointError;
    const auto remote = socket.remote_endpoint(endpointError);
    if (endpointError) return accept();
    std::string address = remote.address().to_string();
    socket.set_option(tcp::no_delay(true), endpointError);

    std::optional<Response> refusal;
    const auto verdict = limits_.admit(address);
    if (verdict != ConnectionLimits::Verdict::Admitted) {
        if (++refusedSinceLog_ % 1000 == 1) {
            spdlog::warn("connection refused client={}: {} ({} refused so far)",
                         text::logSafe(address),
                         verdict == ConnectionLimits::Verdict::ServerFull
                             ? "the server holds its maximum of connections"
                             : "that address holds its maximum of connections",
                         refusedSinceLog_);
        }
        refusal = verdict == ConnectionLimits::Verdict::ServerFull
                      ? errorReply(ErrorCode::Unavailable, "too many connections; try again")
                      : errorReply(ErrorCode::RateLimited,
                                   "too many connections from this address; close some first");
        refusal->setHeader("Retry-After", "1");
    }
    const bool admitted = !refusal.has_value();
    if (tls_) {
        std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(
            shared_from_this(), std::move(address), admitted, std::move(socket), *tls_)
            ->start(std::move(refusal));
    } else {
        std::make_shared<Session<beast::tcp_stream>>(shared_from_this(), std::move(address),
                                                     admitted, std::move(socket))
            ->start(std::move(refusal));
    }
    accept();
}

Listener::Listener(ListenerOptions options, Handler handler, BodyLimit bodyLimit)
    : core_(std::make_shared<Core>(std::move(options), std::move(handler), std::move(bodyLimit))) {}

Listener::~Listener() {
    stop();
}

int Listener::bind(const std::string& host, int port) {
    return core_->bind(host, port);
}
void Listener::run() {
    core_->run();
}
void Listener::stop() {
    core_->stop();
}
bool Listener::isRunning() const {
    return core_->isRunning();
}
bool Listener::usesTls() const {
    return core_->usesTls();
}

}  // namespace server::http
