#pragma once

#include "protocol/admin.h"
#include "protocol/analytics.h"
#include "server/domain/context.h"

namespace server::domain {

// Analytics: the batch is stored whole or refused whole.
[[nodiscard]] protocol::AnalyticsBatchResponse ingestEvents(
    Context& ctx, const Session& s, const protocol::AnalyticsBatchRequest& req);

// User reports: fields, e-mail, dimensions and JPEG attachments (checked: base64, size, the
// FF D8 FF magic), stored for the operators.
[[nodiscard]] protocol::SubmitReportResponse submitReport(Context& ctx, const Session& s,
                                                          const protocol::SubmitReportRequest& req);
// Administrative.
[[nodiscard]] protocol::ListReportsResponse listReports(Context& ctx,
                                                        const protocol::ListReportsRequest& req);

}  // namespace server::domain
