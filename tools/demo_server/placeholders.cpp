/*
 * Copies a text once from front to back, swapping marks that open with '@' for their values. The
 * search hops from one '@' to the next while `from` keeps the end of what is already written, so
 * plain bytes are appended in runs. Inserted values are not searched again.
 */
#include "tools/demo_server/placeholders.h"

#include <ctime>

namespace halcyra::demo {

namespace {

constexpr std::string_view originMark = "@ORIGIN@";
constexpr std::string_view timeMark = "@T-";

std::string utcMinutesBefore(std::chrono::system_clock::time_point now, long minutes) {
    const std::time_t when = std::chrono::system_clock::to_time_t(now - std::chrono::minutes(minutes));
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace

std::string fillPlaceholders(std::string_view text, std::string_view origin,
                             std::chrono::system_clock::time_point now) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    std::size_t from = 0;
    for (std::size_t at = text.find('@'); at != std::string_view::npos; at = text.find('@', at + 1)) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with(originMark)) {
            out.append(text.substr(from, at - from)).append(origin);
            from = at + originMark.size();
            at = from - 1;
            continue;
        }
        if (!rest.starts_with(timeMark))
            continue;
        std::size_t end = timeMark.size();
        long minutes = 0;
        // Seven digits at most keep `minutes` within 9999999; an eighth one stands where '@' must
        // be, and the mark stays as it was.
        while (end < rest.size() && end < timeMark.size() + 7 && rest[end] >= '0' && rest[end] <= '9')
            minutes = minutes * 10 + (rest[end++] - '0');
        if (end == timeMark.size() || end >= rest.size() || rest[end] != '@')
            continue;
        out.append(text.substr(from, at - from)).append(utcMinutesBefore(now, minutes));
        from = at + end + 1;
        // The loop searches from at + 1, the first byte behind the mark.
        at = from - 1;
    }
    out.append(text.substr(from));
    return out;
}

} // namespace halcyra::demo
