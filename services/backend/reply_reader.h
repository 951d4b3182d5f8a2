#pragma once

#include <optional>
#include <string>
#include <utility>

#include "protocol/protocol.h"
#include "services/backend/backend_result.h"
#include "services/backend/http_channel.h"

namespace services {

// Turns what came back from the wire into an error value, or nothing when a 2xx reply arrived.
// `what` names the call for the message ("login").
[[nodiscard]] std::optional<BackendError> replyError(const HttpReply& reply, std::string_view what);

// A BadResponse error for a 2xx reply whose body could not be read.
[[nodiscard]] BackendError badBody(const HttpReply& reply, std::string_view what,
                                   std::string_view why);

// Reads a protocol reply record from a 2xx body, or the error that explains why not.
template <class Reply>
BackendResult<Reply> readReply(const HttpReply& reply, std::string_view what) {
    if (auto error = replyError(reply, what)) return std::move(*error);
    try {
        return protocol::parseBody<Reply>(reply.body);
    } catch (const std::exception& e) {
        // ParseError, or nlohmann's own exceptions on shapes the readers do not guard.
        return badBody(reply, what, e.what());
    }
}

}  // namespace services
