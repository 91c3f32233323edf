#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// A flat property-list dictionary, written as an XML plist with its keys in the order added.
class PlistDict {
public:
    void real(std::string_view key, double value);
    void integer(std::string_view key, long long value);
    void string(std::string_view key, std::string_view value);

    std::string toXml() const;

private:
    struct Entry {
        std::string key;
        std::string type;
        std::string value;
    };
    std::vector<Entry> entries_;
};

}  // namespace assetgen
