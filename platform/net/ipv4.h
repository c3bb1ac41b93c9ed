// IPv4 addresses and endpoints as the library speaks of them: text in dotted form,
// addresses in network byte order, ports in host order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

constexpr uint32_t kAnyAddress = 0;

struct Endpoint {
    uint32_t addr = kAnyAddress;  // network byte order
    uint16_t port = 0;            // host order
    bool operator==(const Endpoint&) const = default;
};

// Dotted text of an address ("127.0.0.1").
std::string ipv4_text(uint32_t addr);
// The same into `out` (at most 15 characters and a terminating zero); answers out. Written for
// every datagram, so put together by hand rather than by the formatter.
char* ipv4_text(uint32_t addr, char (&out)[16]);

// Strict dotted-quad parse; false for anything else (no names, no shorthand forms).
bool parse_ipv4(std::string_view text, uint32_t* addr);

// Decimal port 1..65535 with nothing else around it.
bool parse_port(std::string_view text, uint16_t* port);

bool is_loopback(uint32_t addr);
bool is_multicast(uint32_t addr);

// First IPv4 address of a host name; 0 or an errno-style code (ENOENT when the name has
// no IPv4 address).
int lookup_ipv4(const std::string& name, uint32_t* addr);

// Every IPv4 address of this machine's own host name, in resolver order; empty when the
// name cannot be resolved.
std::vector<uint32_t> host_name_addresses();

// The system's text for an errno-style code.
std::string error_text(int code);

}  // namespace plat
