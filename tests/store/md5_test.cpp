#include <gtest/gtest.h>

#include <string>

#include "store/md5.h"

TEST(Md5, Rfc1321TestSuite) {
    struct Case {
        std::string text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(MakeDigestHex({c.text}), c.digest) << c.text;
}

TEST(Md5, PiecesAndBlockBoundariesGiveTheSameDigest) {
    // Lengths around the 56- and 64-byte padding boundaries, fed whole and byte by byte.
    for (size_t n : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        std::string text(n, 'q');
        Md5 bytewise;
        for (char c : text) bytewise.Update(&c, 1);
        unsigned char d[16];
        bytewise.Final(d);
        static const char kHex[] = "0123456789abcdef";
        std::string hex;
        for (unsigned char b : d) hex += {kHex[b >> 4], kHex[b & 15]};
        EXPECT_EQ(hex, MakeDigestHex({text})) << n;
        EXPECT_EQ(MakeDigestHex({text.substr(0, n / 3), text.substr(n / 3)}), MakeDigestHex({text})) << n;
    }
    EXPECT_EQ(MakeDigestHex({"a", "bc"}), "900150983cd24fb0d6963f7d28e17f72");
}
