#include "platform/base/log_text.h"

namespace plat {

namespace {
bool is_control_byte(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

void append_escaped(std::string_view text, std::string& out) {
    static const char digits[] = "0123456789abcdef";
    out.reserve(out.size() + text.size());
    for (unsigned char c : text) {
        if (is_control_byte(c)) {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        } else {
            out += char(c);
        }
    }
}
}  // namespace

std::string escape_control_bytes(std::string_view text) {
    std::string out;
    append_escaped(text, out);
    return out;
}

const char* escape_control_bytes(const char* text, size_t length, std::string* scratch) {
    size_t i = 0;
    while (i < length && !is_control_byte(static_cast<unsigned char>(text[i]))) ++i;
    if (i == length) return text;
    scratch->assign(text, i);
    append_escaped(std::string_view(text + i, length - i), *scratch);
    return scratch->c_str();
}

std::string escape_log_message(std::string_view message) {
    size_t body = message.size();
    while (body > 0 && message[body - 1] == '\n') --body;
    std::string out;
    append_escaped(message.substr(0, body), out);
    out.append(message.substr(body));
    return out;
}

}  // namespace plat
