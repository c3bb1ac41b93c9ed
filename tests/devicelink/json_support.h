#pragma once

#include <json/json.h>

#include <memory>
#include <stdexcept>
#include <string>

inline Json::Value parse_json(const std::string& text) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
        throw std::invalid_argument("bad test JSON: " + errors);
    return root;
}
