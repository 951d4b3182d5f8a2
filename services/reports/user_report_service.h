#pragma once

#include <string>

#include "services/backend/backend_service.h"

namespace services {

// Where the feedback form's user reports go: one call, answered once on the main thread with
// the report id or the failure.
class UserReportService {
  public:
    virtual ~UserReportService() = default;
    virtual void submit(UserReport report, BackendCallback<std::string> done) = 0;
};

// User reports through the game's backend client (its report route).
class BackendUserReports final : public UserReportService {
  public:
    explicit BackendUserReports(BackendService& backend) : backend_(backend) {}
    void submit(UserReport report, BackendCallback<std::string> done) override {
        backend_.submitUserReport(std::move(report), std::move(done));
    }

  private:
    BackendService& backend_;
};

}  // namespace services
