/*
 * Converts an event parameter to and from a bare JSON string or integer, with isNumber choosing
 * the member written and being set again from the JSON type read.
 */
#include "protocol/analytics.h"

namespace protocol {

void to_json(Json& j, const EventParamValue& v) {
    if (v.isNumber) {
        j = v.number;
    } else {
        j = v.text;
    }
}

void from_json(const Json& j, EventParamValue& v) {
    if (j.is_string()) {
        v.isNumber = false;
        v.text = j.get<std::string>();
        v.number = 0;
    } else if (j.is_number_integer()) {
        std::int64_t n = 0;
        // The checked reader throws ParseError for an unsigned value above the int64 maximum,
        // which a plain get would wrap.
        fields::read(j, "paramValue", n);
        v.isNumber = true;
        v.number = n;
        v.text.clear();
    } else {
        throw ParseError("field 'paramValue' must be a string or an integer");
    }
}

}  // namespace protocol
