#pragma once

#include <spdlog/spdlog.h>

#include <string>
#include <utility>

#include "engine/core/main_thread_queue.h"
#include "services/backend/backend_result.h"
#include "services/backend/http_worker_pool.h"
#include "services/backend/reply_reader.h"

namespace services {

// The round trip every online call of the game makes: send one request on a worker, read the
// reply record, turn it into the caller's value there, and hand the value (or the error) to the
// main thread's queue. Both the backend and the social-network clients are built on it.
//
// Jobs may capture the client that owns this caller, so it must be that client's last member:
// it is destroyed first, and its pool joins the workers before the client's state goes away.
class HttpCaller {
  public:
    // `logName` prefixes the debug line of every failed call ("backend: ...").
    HttpCaller(const HttpEndpoint& endpoint, engine::MainThreadQueue& queue, const char* logName)
        : queue_(queue), logName_(logName), pool_(endpoint) {}

    // Reports `result` to `done` on the main thread; a failure is also logged.
    template <class Value>
    void deliver(BackendCallback<Value> done, BackendResult<Value> result) {
        if (!result.ok()) spdlog::debug("{}: {}", logName_, result.error().describe());
        if (!done) return;
        queue_.post([done = std::move(done), result = std::move(result)]() mutable {
            done(std::move(result));
        });
    }

    // Sends `request`, reads a Reply record and delivers `convert(reply)`, which runs on the
    // worker. Nothing is delivered once the client is shutting down.
    template <class Reply, class Value, class Convert>
    void send(HttpRequest request, const char* what, BackendCallback<Value> done, Convert convert) {
        pool_.submit([this, what, request = std::move(request), done = std::move(done),
                      convert = std::move(convert)](HttpChannel& channel) mutable {
            const HttpReply reply = channel.send(request);
            if (pool_.stopping()) return;
            BackendResult<Reply> parsed = readReply<Reply>(reply, what);
            if (!parsed.ok()) {
                deliver<Value>(std::move(done), parsed.error());
                return;
            }
            deliver<Value>(std::move(done),
                           BackendResult<Value>(convert(std::move(parsed.value()))));
        });
    }

    // Sends `request` and hands the raw reply to `read` on the worker, for replies that are not
    // records (pictures). `read` returns the result to deliver.
    template <class Value, class Read>
    void sendRaw(HttpRequest request, BackendCallback<Value> done, Read read) {
        pool_.submit([this, request = std::move(request), done = std::move(done),
                      read = std::move(read)](HttpChannel& channel) mutable {
            const HttpReply reply = channel.send(request);
            if (pool_.stopping()) return;
            deliver<Value>(std::move(done), read(reply));
        });
    }

  private:
    engine::MainThreadQueue& queue_;
    const char* logName_;
    HttpWorkerPool pool_;  // last: joined before the rest goes away
};

}  // namespace services
