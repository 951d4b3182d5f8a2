#include "server/runtime/instance.h"

#include <chrono>

#include <spdlog/spdlog.h>

#include "server/domain/board_cache.h"
#include "server/domain/profile.h"
#include "server/domain/rank_counts.h"
#include "server/domain/session_cache.h"

namespace server::runtime {

ServerInstance::ServerInstance(Settings settings, const Clock& clock)
    : settings_(std::move(settings)) {
    db_ = storage::openDatabase({settings_.database, settings_.dbConnections});
    domain::ranks::verifyOrRebuild(*db_);
    domain::backfillNameSkeletons(*db_);
    context_ = std::make_unique<domain::Context>(
        domain::Context{*db_, clock, settings_.domain, nullptr, nullptr});
    // One SQLite server sees every change made through it; the 2 s expiry covers admin
    // commands run beside it. Several servers may share a PostgreSQL, so there the cache is
    // off unless asked for.
    const std::int64_t cacheMs =
        settings_.domain.boardCacheMs.value_or(db_->kind() == "sqlite" ? 2000 : -1);
    if (cacheMs >= 0) context_->boards = std::make_shared<domain::BoardCache>(cacheMs);
    const std::int64_t sessionMs =
        settings_.domain.sessionCacheMs.value_or(db_->kind() == "sqlite" ? 2000 : -1);
    if (sessionMs > 0) context_->sessions = std::make_shared<domain::SessionCache>(sessionMs);
    http_ = std::make_unique<http::HttpServer>(*context_, settings_.http);
    port_ = http_->bind(settings_.address, settings_.port);
    if (context_->config.publicUrl.empty()) {
        context_->config.publicUrl = std::string(http_->usesTls() ? "https" : "http") + "://" +
                                     settings_.address + ":" + std::to_string(port_);
    }
}

ServerInstance::~ServerInstance() {
    stop();
}

void ServerInstance::start() {
    thread_ = std::thread([this] { http_->run(); });
    // Until the thread accepts, a stop() would be lost (and tests connect at once anyway).
    for (int i = 0; i < 5000 && !http_->isRunning(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ServerInstance::serve() {
    http_->run();
}

void ServerInstance::requestStop() {
    http_->stop();
}

void ServerInstance::stop() {
    if (stopped_) return;
    stopped_ = true;
    http_->stop();
    if (thread_.joinable()) thread_.join();
    db_->close();
}

}  // namespace server::runtime
