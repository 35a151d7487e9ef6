/*
 * Builds the inside of one JSON object as text. Each `add` overload turns its value into JSON text
 * and passes it through `raw`, which puts in the comma, the escaped key and the colon; `str` puts
 * the braces round the result, also when one object goes into another.
 */
#include "game/sim/JsonObject.h"

#include <cmath>
#include <cstdio>

// `value` must be JSON text already, since it goes in as it is. Keys are not compared: adding one
// twice writes it twice.
JsonObject& JsonObject::raw(const std::string& key, const std::string& value)
{
    if (!_body.empty()) _body += ',';
    _body += quoted(key);
    _body += ':';
    _body += value;
    return *this;
}

JsonObject& JsonObject::add(const std::string& key, long long value) { return raw(key, std::to_string(value)); }

JsonObject& JsonObject::add(const std::string& key, double value)
{
    if (!std::isfinite(value)) return raw(key, "null");
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return raw(key, text);
}

JsonObject& JsonObject::add(const std::string& key, bool value) { return raw(key, value ? "true" : "false"); }

JsonObject& JsonObject::add(const std::string& key, const std::string& value) { return raw(key, quoted(value)); }

JsonObject& JsonObject::add(const std::string& key, const JsonObject& value) { return raw(key, value.str()); }

JsonObject& JsonObject::add(const std::string& key, const std::vector<JsonObject>& values)
{
    std::string list = "[";
    for (std::size_t i = 0; i < values.size(); ++i) list += (i ? "," : "") + values[i].str();
    return raw(key, list + "]");
}

JsonObject& JsonObject::merge(const JsonObject& other)
{
    // With both sides tested for emptiness, no comma is left dangling before or after the joined
    // keys.
    if (other._body.empty()) return *this;
    if (!_body.empty()) _body += ',';
    _body += other._body;
    return *this;
}

std::string JsonObject::quoted(const std::string& text)
{
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and pass for control
    // characters below; they are copied unchanged.
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}
