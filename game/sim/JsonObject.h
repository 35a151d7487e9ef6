#pragma once

#include <string>
#include <vector>

// One JSON object built key by key, written on one line: the simulator's results and event log.
// Keys are written in the order added; strings are escaped; non-finite numbers are written as null.
class JsonObject {
public:
    JsonObject& add(const std::string& key, long long value);
    JsonObject& add(const std::string& key, int value) { return add(key, static_cast<long long>(value)); }
    JsonObject& add(const std::string& key, long value) { return add(key, static_cast<long long>(value)); }
    JsonObject& add(const std::string& key, double value);
    JsonObject& add(const std::string& key, bool value);
    JsonObject& add(const std::string& key, const std::string& value);
    JsonObject& add(const std::string& key, const char* value) { return add(key, std::string(value)); }
    JsonObject& add(const std::string& key, const JsonObject& value);
    // An array of objects.
    JsonObject& add(const std::string& key, const std::vector<JsonObject>& values);

    // Appends the keys of `other` after these.
    JsonObject& merge(const JsonObject& other);

    std::string str() const { return "{" + _body + "}"; }
    bool empty() const { return _body.empty(); }

    static std::string quoted(const std::string& text);

private:
    JsonObject& raw(const std::string& key, const std::string& value);
    std::string _body;
};
