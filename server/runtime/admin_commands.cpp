/*
 * Runs two operator jobs on the store through the caller's domain::Context: filling title data
 * from a file, and printing player reports. Both build a protocol request and hand it to the
 * domain function of the matching name. A title data file that cannot be read or parsed is thrown
 * as std::runtime_error before anything is stored.
 */
#include "server/runtime/admin_commands.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "protocol/protocol.h"
#include "server/core/crypto.h"
#include "server/core/text.h"
#include "server/domain/reports.h"
#include "server/domain/title_data.h"

namespace server::runtime::admin {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

int setTitleDataFromFile(domain::Context& ctx, const std::string& path, const std::string& key) {
    const std::string content = readFile(path);
    protocol::SetTitleDataRequest req;
    // With a key, the file's bytes become its value without parsing, so the content need not be
    // JSON.
    if (!key.empty()) {
        req.data[key] = content;
    } else {
        // With exceptions turned off, a syntax error yields a discarded value, which the test
        // below turns into the same error as a JSON array or number.
        auto j = protocol::Json::parse(content, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            throw std::runtime_error(path + " must hold a JSON object of title data keys");
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            // For {"a": "x", "b": {"c": 1}} this stores x without quotes under a, and {"c":1}
            // under b.
            req.data[it.key()] =
                it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
        }
    }
    domain::setTitleData(ctx, req);
    return static_cast<int>(req.data.size());
}

void listReports(domain::Context& ctx, std::ostream& out, std::int64_t sinceMs, int limit,
                 bool json, const std::string& attachmentDir) {
    protocol::ListReportsRequest req;
    req.sinceMs = sinceMs;
    req.limit = limit;
    // The attachment bytes are asked for only when there is a folder to write them to.
    req.includeAttachmentData = !attachmentDir.empty();
    protocol::ListReportsResponse res = domain::listReports(ctx, req);
    for (auto& rep : res.reports) {
        if (!attachmentDir.empty()) {
            std::filesystem::create_directories(attachmentDir);
            for (std::size_t i = 0; i < rep.attachments.size(); ++i) {
                auto data = base64Decode(rep.attachments[i].dataBase64);
                // An attachment that does not decode is skipped but still uses up its number i, so
                // file numbers match positions in the report.
                if (!data) continue;
                auto file = std::filesystem::path(attachmentDir) /
                            (rep.reportId + "-" + std::to_string(i) + ".jpg");
                std::ofstream f(file, std::ios::binary);
                f.write(reinterpret_cast<const char*>(data->data()),
                        static_cast<std::streamsize>(data->size()));
                // Emptied so that the JSON line below does not repeat the image data.
                rep.attachments[i].dataBase64.clear();
            }
        }
        if (json) {
            out << protocol::toBody(rep) << "\n";
            continue;
        }
        // Every value came from a player: escaped, so that none can start a line of its own.
        using text::logSafe;
        out << "report " << rep.reportId << "  account "
            << (rep.accountId.empty() ? "-" : rep.accountId) << "  at " << rep.createdAtMs
            << "  email " << logSafe(rep.email) << "\n";
        for (const auto& f : rep.fields)
            out << "  " << logSafe(f.name) << ": " << logSafe(f.value) << "\n";
        for (const auto& d : rep.dimensions)
            out << "  [" << logSafe(d.name) << "] " << logSafe(d.value) << "\n";
        for (const auto& a : rep.attachments) {
            out << "  attachment " << logSafe(a.name) << " (" << logSafe(a.fileName) << ", "
                << logSafe(a.contentType) << ", " << a.sizeBytes << " bytes)\n";
        }
    }
    if (!json) out << res.reports.size() << " report(s)\n";
}

}  // namespace server::runtime::admin
