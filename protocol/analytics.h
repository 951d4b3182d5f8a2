#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/describe.h"

// Analytics events (batched) and user reports.

namespace protocol {

inline constexpr int kAnalyticsMaxEventsPerBatch = 500;
inline constexpr int kAnalyticsNameMaxLength = 64;
inline constexpr int kAnalyticsValueMaxLength = 256;

// The one parameter of an event: a text or a whole number. JSON: "value" is a string or an
// integer; isNumber tells which member is meaningful.
struct EventParamValue {
    bool isNumber = false;
    std::string text;
    std::int64_t number = 0;
};
void to_json(Json& j, const EventParamValue& v);
void from_json(const Json& j, EventParamValue& v);

struct AnalyticsEvent {
    std::string name;       // e.g. "On_HomeScreen"
    std::string paramName;  // e.g. "Scene_Name"; may be empty for no parameter
    EventParamValue paramValue;
    std::int64_t timeMs = 0;  // when it happened on the device, Unix ms
    // The client's unique id of this event (at most kAnalyticsNameMaxLength characters): the
    // server stores an event id once per title, so a batch sent again is not counted twice.
    // Empty: no de-duplication.
    std::string id;
    template <class V>
    void describe(V& v) {
        v.req("name", name);
        v.opt("paramName", paramName);
        v.opt("paramValue", paramValue);
        v.req("timeMs", timeMs);
        v.opt("id", id);
    }
};

// POST routes::kAnalyticsEvents: stored for the session's account. All or nothing: one bad
// event refuses the batch with invalid_request naming its index.
struct AnalyticsBatchRequest {
    std::vector<AnalyticsEvent> events;
    template <class V>
    void describe(V& v) {
        v.req("events", events);
    }
};

// POST routes::kAnalyticsSignUpMethod: the analytics user property "sign-up method" of the
// session's account (how the player first signed up, e.g. "Device"); the last value counts.
inline constexpr int kSignUpMethodMaxLength = 32;
struct SignUpMethodRequest {
    std::string method;
    template <class V>
    void describe(V& v) {
        v.req("method", method);
    }
};

struct AnalyticsBatchResponse {
    std::int32_t accepted = 0;
    template <class V>
    void describe(V& v) {
        v.req("accepted", accepted);
    }
};

inline constexpr int kReportMaxFields = 32;
inline constexpr int kReportFieldMaxBytes = 16 * 1024;
inline constexpr int kReportMaxAttachments = 2;
inline constexpr int kReportAttachmentMaxBytes = 2 * 1024 * 1024;  // decoded
inline constexpr int kReportBodyMaxBytes = 6 * 1024 * 1024;        // the whole request

struct NamedValue {
    std::string name;
    std::string value;
    template <class V>
    void describe(V& v) {
        v.req("name", name);
        v.req("value", value);
    }
};

// An attachment travels base64-encoded (standard alphabet, padding optional). Only JPEG is
// accepted: contentType "image/jpeg" and data starting with FF D8 FF (invalid_attachment).
struct ReportAttachment {
    std::string name;  // "Screenshot"
    std::string fileName;
    std::string contentType = "image/jpeg";
    std::string dataBase64;
    template <class V>
    void describe(V& v) {
        v.req("name", name);
        v.opt("fileName", fileName);
        v.opt("contentType", contentType);
        v.req("dataBase64", dataBase64);
    }
};

// POST routes::kSubmitReport: a user report (feedback form). fields in the order given
// ("Email Address", "Summary", "Description", "Build Version"); dimensions such as
// "Platform.Version".
struct SubmitReportRequest {
    std::string email;
    std::vector<NamedValue> fields;
    std::vector<NamedValue> dimensions;
    std::vector<ReportAttachment> attachments;
    template <class V>
    void describe(V& v) {
        v.opt("email", email);
        v.opt("fields", fields);
        v.opt("dimensions", dimensions);
        v.opt("attachments", attachments);
    }
};

struct SubmitReportResponse {
    std::string reportId;
    template <class V>
    void describe(V& v) {
        v.req("reportId", reportId);
    }
};

}  // namespace protocol
