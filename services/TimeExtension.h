#pragma once
// Network time: a routine that asks the time service over HTTPS and hands its raw answer to a
// callback, and the conversion of a Unix time stamp to local date and time.
#include "platform/engine/Routine.h"
#include "services/DateTime.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Vyn {

class TimeExtension {
public:
    static constexpr std::string_view kTimePath = "/TimeAPI/GetCurrentTime";
    static constexpr int kTimeoutSeconds = 5;
    // A time answer is a few dozen bytes; anything near this is no time answer, and taking it whole
    // would stall the frame it arrives in.
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{64} * 1024;

    // (body, "") when an answer arrived, ("", the web facility's error text) otherwise.
    using Result = std::function<void(const std::string& response, const std::string& error)>;

    // Run it on a component's scheduler; pResult is called once the request ends. Stopping the
    // routine releases the request and pResult is never called.
    static plat::Routine GetNetTime(Result pResult);
    static DateTime UnixTimeStampToDateTime(double unixTimeStamp);
};

} // namespace Vyn
