#pragma once
// Date-times to and from millisecond timestamps counted from 1970-01-01 UTC.
#include <cstdint>

#include "engine/datetime/DateTime.h"

class ConvertJsTime {
  public:
    static constexpr engine::DateTime unixEpoch{engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc};

    // The epoch in local time for the local kind, else the UTC epoch.
    static engine::DateTime MakeEpoch(engine::DateTimeKind kind);

    // Milliseconds from MakeEpoch(from's kind) to from, to the nearest (halves to even).
    // An unspecified date therefore counts as UTC.
    static std::int64_t Convert(engine::DateTime from);
    static std::int64_t ToJsTime(engine::DateTime from) { return Convert(from); }
    static std::int64_t Convert(engine::TimeSpan from);
    static std::int64_t ToJsTime(engine::TimeSpan from) { return Convert(from); }

    static engine::DateTime Convert(std::int64_t from, engine::DateTimeKind kind);
    static engine::DateTime ToDateTime(std::int64_t jsTime) {
        return Convert(jsTime, engine::DateTimeKind::Utc);
    }
    static engine::DateTime ToDateTime(std::int64_t jsTime, engine::DateTimeKind kind) {
        return Convert(jsTime, kind);
    }
    static engine::DateTime ToLocalTime(std::int64_t jsTime) {
        return Convert(jsTime, engine::DateTimeKind::Local);
    }
    static engine::TimeSpan ToTimeSpan(std::int64_t jsTimeSpan);
};
