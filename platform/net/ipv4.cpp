#include "platform/net/ipv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

char* ipv4_text(uint32_t addr, char (&out)[16]) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&addr);  // network order: first byte first
    char* at = out;
    for (int i = 0; i < 4; ++i) {
        const unsigned b = bytes[i];
        if (i > 0) *at++ = '.';
        if (b >= 100) *at++ = static_cast<char>('0' + b / 100);
        if (b >= 10) *at++ = static_cast<char>('0' + b / 10 % 10);
        *at++ = static_cast<char>('0' + b % 10);
    }
    *at = 0;
    return out;
}

std::string ipv4_text(uint32_t addr) {
    char text[16];
    return ipv4_text(addr, text);
}

bool parse_ipv4(std::string_view text, uint32_t* addr) {
    if (text.empty() || text.size() >= INET_ADDRSTRLEN) return false;
    std::string copy(text);
    in_addr in{};
    if (inet_pton(AF_INET, copy.c_str(), &in) != 1) return false;
    *addr = in.s_addr;
    return true;
}

bool parse_port(std::string_view text, uint16_t* port) {
    if (text.empty() || text.size() > 5) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + unsigned(c - '0');
    }
    if (value < 1 || value > 65535) return false;
    *port = uint16_t(value);
    return true;
}

bool is_loopback(uint32_t addr) {
    return (ntohl(addr) >> 24) == 127;
}

bool is_multicast(uint32_t addr) {
    return (ntohl(addr) >> 28) == 0xE;
}

static int lookup_all(const std::string& name, std::vector<uint32_t>* out) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(name.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        if (rc == EAI_SYSTEM) return errno ? errno : EIO;
        return rc == EAI_AGAIN ? EAGAIN : ENOENT;
    }
    for (addrinfo* p = list; p; p = p->ai_next) {
        if (p->ai_family != AF_INET) continue;
        uint32_t a = reinterpret_cast<sockaddr_in*>(p->ai_addr)->sin_addr.s_addr;
        bool seen = false;
        for (uint32_t b : *out) seen |= (a == b);
        if (!seen) out->push_back(a);
    }
    freeaddrinfo(list);
    return out->empty() ? ENOENT : 0;
}

int lookup_ipv4(const std::string& name, uint32_t* addr) {
    std::vector<uint32_t> all;
    int rc = lookup_all(name, &all);
    if (rc == 0) *addr = all.front();
    return rc;
}

std::vector<uint32_t> host_name_addresses() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return {};
    std::vector<uint32_t> all;
    lookup_all(name, &all);
    return all;
}

std::string error_text(int code) {
    char buf[256] = {};
    // GNU strerror_r returns the text, which may or may not live in buf.
    const char* text = strerror_r(code, buf, sizeof buf);
    return text ? text : "";
}

}  // namespace plat
