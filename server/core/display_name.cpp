#include "server/core/display_name.h"

#include <memory>

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uspoof.h>

#include "server/core/text.h"

namespace server::text {

namespace {

// Characters a name may not hold although they are valid text: they draw nothing, reorder
// what follows or are not characters of any script.
bool isHidden(UChar32 cp) {
    switch (u_charType(cp)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_PRIVATE_USE_CHAR:
        case U_SURROGATE:
        case U_UNASSIGNED:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            break;
    }
    if (u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) return true;
    if (u_hasBinaryProperty(cp, UCHAR_BIDI_CONTROL)) return true;
    // Spaces other than the plain one (NFKC has already made most of them plain).
    return cp != ' ' && u_isUWhiteSpace(cp);
}

struct SpoofCloser {
    void operator()(USpoofChecker* sc) const { uspoof_close(sc); }
};

// One checker per thread: a configured checker is only read, but ICU does not promise that
// reads from several threads are safe.
USpoofChecker* spoofChecker() {
    thread_local std::unique_ptr<USpoofChecker, SpoofCloser> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, SpoofCloser> sc(uspoof_open(&status));
        if (U_FAILURE(status)) sc.reset();
        return sc;
    }();
    return checker.get();
}

// The TS #39 confusable skeleton of UTF-8 text.
std::string skeletonOf(const std::string& utf8) {
    USpoofChecker* sc = spoofChecker();
    if (!sc) throw std::runtime_error("ICU's spoof checker cannot be opened");
    std::string out(utf8.size() * 4 + 16, '\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t len = uspoof_getSkeletonUTF8(sc, 0, utf8.data(), static_cast<int32_t>(utf8.size()),
                                         out.data(), static_cast<int32_t>(out.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(len) + 1, '\0');
        status = U_ZERO_ERROR;
        len = uspoof_getSkeletonUTF8(sc, 0, utf8.data(), static_cast<int32_t>(utf8.size()),
                                     out.data(), static_cast<int32_t>(out.size()), &status);
    }
    if (U_FAILURE(status)) throw std::runtime_error("the confusable skeleton failed");
    out.resize(static_cast<std::size_t>(len));
    return out;
}

}  // namespace

DisplayNameCheck checkDisplayName(std::string_view raw) {
    DisplayNameCheck out;
    if (!utf8Length(raw)) {
        out.problem = "the display name is not valid UTF-8";
        return out;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU has no NFKC data");
    const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
        icu::StringPiece(raw.data(), static_cast<int32_t>(raw.size())));
    const icu::UnicodeString normal = nfkc->normalize(source, status);
    if (U_FAILURE(status)) throw std::runtime_error("NFKC normalisation failed");
    for (int32_t i = 0; i < normal.length(); i = normal.moveIndex32(i, 1)) {
        const UChar32 cp = normal.char32At(i);
        if (isHidden(cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            out.problem = std::string(
                              "the display name may not contain invisible, control or "
                              "direction characters (") +
                          hex + ")";
            return out;
        }
    }
    std::string utf8;
    normal.toUTF8String(utf8);
    std::string name = trim(utf8);
    if (auto problem = displayNameProblem(name)) {
        out.problem = *problem;
        return out;
    }
    // Skeleton, case fold, skeleton again: "BiII" (capital i) and "Bill" meet in the first,
    // "АNN" (Cyrillic А) and "Ann" only after the fold.
    std::string folded;
    {
        icu::UnicodeString u = icu::UnicodeString::fromUTF8(skeletonOf(name));
        u.foldCase();
        u.toUTF8String(folded);
    }
    std::string skeleton = skeletonOf(folded);
    out.ok = DisplayName{std::move(name), std::move(skeleton)};
    return out;
}

}  // namespace server::text
