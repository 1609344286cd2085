#include "engine/text/Format.h"

#include <cstdio>

namespace engine {

// First cut: plain values only. Numeric format texts are filled in with the tools.
std::string formatValue(const FormatArg& value, std::string_view /*spec*/) {
    switch (value.kind()) {
    case FormatArg::Kind::Int: return std::to_string(value.asInt());
    case FormatArg::Kind::Float: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", value.asFloat());
        return buf;
    }
    case FormatArg::Kind::Text: return value.asText();
    }
    return {};
}

std::string formatArgs(std::string_view fmt, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(fmt.size() + 16);
    for (std::size_t i = 0; i < fmt.size(); ++i) {
        char c = fmt[i];
        if (c == '{' && i + 1 < fmt.size() && fmt[i + 1] == '{') { out += '{'; ++i; continue; }
        if (c == '}' && i + 1 < fmt.size() && fmt[i + 1] == '}') { out += '}'; ++i; continue; }
        if (c != '{') { out += c; continue; }
        std::size_t close = fmt.find('}', i);
        if (close == std::string_view::npos) { out.append(fmt.substr(i)); break; }
        std::string_view item = fmt.substr(i + 1, close - i - 1);
        std::size_t colon = item.find(':');
        std::string_view indexText = item.substr(0, std::min(colon, item.find(',')));
        std::string_view spec = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        std::size_t index = 0;
        bool ok = !indexText.empty();
        for (char d : indexText) {
            if (d < '0' || d > '9') { ok = false; break; }
            index = index * 10 + std::size_t(d - '0');
        }
        if (!ok || index >= args.size()) { out.append(fmt.substr(i, close - i + 1)); i = close; continue; }
        out += formatValue(args[index], spec);
        i = close;
    }
    return out;
}

} // namespace engine
