/*
 * Collects key and value pairs as ready-made text and joins them into an XML property list on
 * request. Values are formatted or escaped when added, keys when written out. A key added twice
 * appears twice, since entries are appended without a search.
 */
#include "assets/src/Plist.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace assetgen {

namespace {

// Works character by character, so the ampersand of an inserted entity is not escaped again.
// Quotes may stay, because the text lands between tags and not in attributes.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c; break;
        }
    }
    return out;
}

// The shortest text that reads back as the same double, independent of the C locale.
std::string realText(double value) {
    // The longest shortest-form double takes 24 characters, so 32 suffice.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc{}) {
        throw std::runtime_error("cannot format a plist real");
    }
    return std::string(buffer.data(), end);
}

}  // namespace

void PlistDict::real(std::string_view key, double value) {
    entries_.push_back({std::string(key), "real", realText(value)});
}

void PlistDict::integer(std::string_view key, long long value) {
    entries_.push_back({std::string(key), "integer", std::to_string(value)});
}

void PlistDict::string(std::string_view key, std::string_view value) {
    entries_.push_back({std::string(key), "string", escaped(value)});
}

std::string PlistDict::toXml() const {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n"
        "<dict>\n";
    for (const Entry& entry : entries_) {
        xml += "\t<key>" + escaped(entry.key) + "</key>\n";
        // The value goes in as stored; escaping it here would turn "&amp;" into "&amp;amp;".
        xml += "\t<" + entry.type + ">" + entry.value + "</" + entry.type + ">\n";
    }
    xml += "</dict>\n</plist>\n";
    return xml;
}

}  // namespace assetgen
