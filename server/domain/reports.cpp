/*
 * Takes in analytics batches and user reports, and reads the reports back for the operators. Both
 * intake paths check the whole request first and open a write only when it passes; inside the
 * write the quota is charged before the rows are inserted. Named values of a report travel through
 * a JSON text column, written by namedValuesJson and read by namedValuesFrom, so the two must
 * agree on the keys. The ordinal stored with each attachment is what listReports later sorts by.
 */
#include "server/domain/reports.h"

#include "server/core/api_error.h"
#include "server/core/crypto.h"
#include "server/core/text.h"

namespace server::domain {

using protocol::ErrorCode;
using protocol::Json;
using storage::Connection;
using storage::Row;

namespace {

// The limit counts bytes, not characters, and a text of exactly `max` bytes passes. Length is
// tested first, so an overlong text is reported as limit_exceeded even when it is also not valid
// text.
void checkText(const std::string& what, const std::string& value, std::size_t max) {
    if (value.size() > max) {
        throw ApiError(ErrorCode::LimitExceeded, what + " is too long");
    }
    if (!text::isCleanText(value)) {
        throw ApiError(ErrorCode::InvalidRequest, what + " must be UTF-8 text");
    }
}

Json namedValuesJson(const std::vector<protocol::NamedValue>& values) {
    Json a = Json::array();
    for (const auto& v : values)
        a.push_back(Json{{"name", v.name}, {"value", v.value}});
    return a;
}

// Reads leniently, so that one damaged row cannot make a whole listing fail. Parsing runs with
// exceptions turned off: broken JSON becomes a discarded value, which is not an array and gives an
// empty list. Elements without a string name and a string value are skipped.
std::vector<protocol::NamedValue> namedValuesFrom(const std::string& text) {
    std::vector<protocol::NamedValue> out;
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_array()) return out;
    for (const auto& e : j) {
        if (e.is_object() && e.contains("name") && e.contains("value") && e["name"].is_string() &&
            e["value"].is_string()) {
            out.push_back({e["name"].get<std::string>(), e["value"].get<std::string>()});
        }
    }
    return out;
}

}  // namespace

protocol::AnalyticsBatchResponse ingestEvents(Context& ctx, const Session& s,
                                              const protocol::AnalyticsBatchRequest& req) {
    if (req.events.size() > static_cast<std::size_t>(protocol::kAnalyticsMaxEventsPerBatch)) {
        throw ApiError(ErrorCode::LimitExceeded, "at most 500 events per batch");
    }
    // Every event is checked before anything is written, and the first bad one refuses the batch.
    // The zero-based index in the message tells the client which event it was.
    for (std::size_t i = 0; i < req.events.size(); ++i) {
        const auto& e = req.events[i];
        const std::string where = "event " + std::to_string(i);
        if (e.name.empty()) throw ApiError(ErrorCode::InvalidRequest, where + " has no name");
        checkText(where + " name", e.name, protocol::kAnalyticsNameMaxLength);
        checkText(where + " paramName", e.paramName, protocol::kAnalyticsNameMaxLength);
        checkText(where + " paramValue", e.paramValue.text, protocol::kAnalyticsValueMaxLength);
        if (e.timeMs < 0) throw ApiError(ErrorCode::InvalidRequest, where + " has a bad timeMs");
        checkText(where + " id", e.id, protocol::kAnalyticsNameMaxLength);
    }
    ctx.db.write([&](Connection& c) {
        const std::int64_t now = ctx.clock.nowMs();
        const auto n = static_cast<std::int64_t>(req.events.size());
        // Both windows are charged for the full batch in the same write as the inserts. Charged in
        // a write of its own, a batch refused by the day limit would still have used up part of
        // the minute.
        chargeQuota(c, s.accountId, "analytics events per minute", now, kMinuteMs, n,
                    ctx.config.quotas.eventsPerMinute);
        chargeQuota(c, s.accountId, "analytics events per day", now, kDayMs, n,
                    ctx.config.quotas.eventsPerDay);
        for (const auto& e : req.events) {
            // The values are bound by position, so the order of these pushes must follow the
            // column list of the INSERT below.
            storage::Params params{ctx.config.titleId, s.accountId, e.name, e.paramName};
            // Exactly one of param_text and param_int is filled and the other is null, so a reader
            // can tell the number 5 from the text "5".
            if (e.paramValue.isNumber) {
                params.emplace_back(std::monostate{});
                params.emplace_back(e.paramValue.number);
            } else {
                params.emplace_back(e.paramValue.text);
                params.emplace_back(std::monostate{});
            }
            params.emplace_back(e.timeMs);
            params.emplace_back(now);
            // Without an id (older clients) every copy is kept; with one, a copy already
            // stored is skipped.
            if (e.id.empty())
                params.emplace_back(std::monostate{});
            else
                params.emplace_back(e.id);
            c.execute(
                "INSERT INTO analytics_events (title_id, account_id, name, param_name, "
                "param_text, param_int, event_time, received_at, event_id) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                params);
        }
    });
    // Counts the events received, including copies the insert skipped, so a client that sends a
    // batch again gets the same answer as the first time.
    return {static_cast<std::int32_t>(req.events.size())};
}

protocol::SubmitReportResponse submitReport(Context& ctx, const Session& s,
                                            const protocol::SubmitReportRequest& req) {
    checkText("email", req.email, 320);
    if (req.fields.size() + req.dimensions.size() >
        static_cast<std::size_t>(protocol::kReportMaxFields)) {
        throw ApiError(ErrorCode::LimitExceeded, "too many fields and dimensions");
    }
    for (const auto* list : {&req.fields, &req.dimensions}) {
        for (const auto& f : *list) {
            checkText("a field name", f.name, 128);
            checkText("field '" + f.name + "'", f.value, protocol::kReportFieldMaxBytes);
        }
    }
    if (req.attachments.size() > static_cast<std::size_t>(protocol::kReportMaxAttachments)) {
        throw ApiError(ErrorCode::LimitExceeded, "at most 2 attachments");
    }
    // Pairs an attachment with its decoded size. The pointer refers into `req`, which outlives
    // this call; the decoded bytes themselves are dropped after the checks, since the base64 text
    // is what gets stored.
    struct Checked {
        const protocol::ReportAttachment* a;
        std::size_t size;
    };
    std::vector<Checked> attachments;
    for (const auto& a : req.attachments) {
        checkText("an attachment name", a.name, 128);
        checkText("an attachment file name", a.fileName, 256);
        if (a.contentType != "image/jpeg") {
            throw ApiError(ErrorCode::InvalidAttachment, "attachments must be image/jpeg");
        }
        // Refuses oversized text before spending memory on decoding it. Base64 turns 3 bytes into
        // 4 characters: for a limit of 2'097'152 bytes, 699'050 + 1 groups allow 2'796'204
        // characters.
        if (a.dataBase64.size() > (protocol::kReportAttachmentMaxBytes / 3 + 1) * 4) {
            throw ApiError(ErrorCode::InvalidAttachment, "the attachment is over 2 MiB");
        }
        auto data = base64Decode(a.dataBase64);
        if (!data) throw ApiError(ErrorCode::InvalidAttachment, "the attachment is not base64");
        // The text check works in whole groups of 3 bytes, so it can let through slightly more
        // than the limit (699'051 groups hold up to 2'097'153 bytes). The exact size is known only
        // now.
        if (data->size() > static_cast<std::size_t>(protocol::kReportAttachmentMaxBytes)) {
            throw ApiError(ErrorCode::InvalidAttachment, "the attachment is over 2 MiB");
        }
        // The size test must come first: it keeps the three index reads inside the data when the
        // attachment is empty or very short.
        if (data->size() < 3 || (*data)[0] != 0xFF || (*data)[1] != 0xD8 || (*data)[2] != 0xFF) {
            throw ApiError(ErrorCode::InvalidAttachment, "the attachment is not a JPEG image");
        }
        attachments.push_back({&a, data->size()});
    }
    // The total covers the e-mail, the names and values, and the decoded attachment sizes. It can
    // refuse a report whose parts each pass: two attachments of 2 MiB make 4 MiB, over the default
    // of 3 MiB.
    std::int64_t bytes = static_cast<std::int64_t>(req.email.size());
    for (const auto& list : {&req.fields, &req.dimensions}) {
        for (const auto& f : *list)
            bytes += static_cast<std::int64_t>(f.name.size() + f.value.size());
    }
    for (const auto& a : attachments)
        bytes += static_cast<std::int64_t>(a.size);
    if (bytes > ctx.config.quotas.reportBytes) {
        throw ApiError(ErrorCode::LimitExceeded, "a report may carry at most " +
                                                     std::to_string(ctx.config.quotas.reportBytes) +
                                                     " bytes");
    }
    const std::string id = newHexId(8);
    ctx.db.write([&](Connection& c) {
        // Charged as one report whatever its size, and ahead of the inserts, so a refused report
        // stores no rows.
        chargeQuota(c, s.accountId, "reports per day", ctx.clock.nowMs(), kDayMs, 1,
                    ctx.config.quotas.reportsPerDay);
        c.execute(
            "INSERT INTO reports (id, title_id, account_id, created_at, email, fields_json, "
            "dimensions_json) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, ctx.config.titleId, s.accountId, ctx.clock.nowMs(), req.email,
             namedValuesJson(req.fields).dump(), namedValuesJson(req.dimensions).dump()});
        // The ordinal keeps the order in which the client sent the attachments.
        for (std::size_t i = 0; i < attachments.size(); ++i) {
            const auto& a = *attachments[i].a;
            c.execute(
                "INSERT INTO report_attachments (report_id, ordinal, name, file_name, "
                "content_type, size_bytes, data_base64) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {id, static_cast<std::int64_t>(i), a.name, a.fileName, a.contentType,
                 static_cast<std::int64_t>(attachments[i].size), a.dataBase64});
        }
    });
    return {id};
}

// Newest first, with the id as tie-break so that reports of the same millisecond keep a stable
// order. `sinceMs` is inclusive. Attachments are fetched with one more query per report.
protocol::ListReportsResponse listReports(Context& ctx, const protocol::ListReportsRequest& req) {
    if (req.limit < 1 || req.limit > 1000) {
        throw ApiError(ErrorCode::InvalidRequest, "limit must be 1 to 1000");
    }
    return ctx.db.read([&](Connection& c) {
        protocol::ListReportsResponse res;
        for (const Row& r :
             c.query("SELECT id, account_id, created_at, email, fields_json, dimensions_json FROM "
                     "reports WHERE title_id = ? AND created_at >= ? ORDER BY created_at DESC, id "
                     "LIMIT ?",
                     {ctx.config.titleId, req.sinceMs, std::int64_t{req.limit}})) {
            protocol::StoredReport rep;
            rep.reportId = r.text(0);
            rep.accountId = r.text(1);
            rep.createdAtMs = r.integer(2);
            rep.email = r.text(3);
            rep.fields = namedValuesFrom(r.text(4));
            rep.dimensions = namedValuesFrom(r.text(5));
            for (const Row& a :
                 c.query("SELECT name, file_name, content_type, size_bytes, data_base64 FROM "
                         "report_attachments WHERE report_id = ? ORDER BY ordinal",
                         {rep.reportId})) {
                protocol::StoredAttachment sa;
                sa.name = a.text(0);
                sa.fileName = a.text(1);
                sa.contentType = a.text(2);
                // The narrowing is fine for rows from submitReport, whose size check keeps
                // attachments far below the 32-bit range.
                sa.sizeBytes = static_cast<std::int32_t>(a.integer(3));
                // Without the flag the data stays empty while name, type and size are still given,
                // which keeps a listing of many reports small.
                if (req.includeAttachmentData) sa.dataBase64 = a.text(4);
                rep.attachments.push_back(std::move(sa));
            }
            res.reports.push_back(std::move(rep));
        }
        return res;
    });
}

}  // namespace server::domain
