// A reader for XML property lists whose top level is one dictionary of plain values:
// strings, reals, integers and booleans. Nested dictionaries and arrays, data and dates
// are skipped. Anything malformed (unclosed elements, a key without a value, text after
// the end) makes the whole read fail, so a broken description is never half used.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class PropertyList {
public:
    using Value = std::variant<std::string, double, long long, bool>;

    static std::optional<PropertyList> parse(const std::string& xml);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // Numbers (reals, integers, booleans as 0/1, numeric strings) or the fallback.
    double number(const std::string& key, double fallback = 0) const;
    // Strings or the fallback.
    std::string text(const std::string& key, const std::string& fallback = std::string()) const;
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, Value> values_;
};

}  // namespace engine
