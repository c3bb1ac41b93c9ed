#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/credential_field.h"
#include "store/rc6.h"

namespace {

std::string from_hex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string to_hex(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

// The published vectors give bytes; the standard reads words from them little-endian.
void words_le(const std::string& bytes, uint32_t w[4]) {
    for (int i = 0; i < 4; ++i) {
        w[i] = 0;
        for (int b = 0; b < 4; ++b) w[i] |= uint32_t(static_cast<unsigned char>(bytes[4 * i + b])) << (8 * b);
    }
}

// The same bytes with every 4-byte word reversed: what the string mode's big-endian words see.
std::string swap_words(const std::string& bytes) {
    std::string out = bytes;
    for (size_t i = 0; i + 4 <= out.size(); i += 4)
        std::swap(out[i], out[i + 3]), std::swap(out[i + 1], out[i + 2]);
    return out;
}

struct Vector {
    const char* key;
    const char* plain;
    const char* cipher;
};

const Vector kPublished[] = {
    {"00000000000000000000000000000000", "00000000000000000000000000000000",
     "8fc3a53656b1f778c129df4e9848a41e"},
    {"0123456789abcdef0112233445566778", "02132435465768798a9bacbdcedfe0f1",
     "524e192f4715c6231f51f6367ea43f18"},
    {"000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "6cd61bcb190b30384e8a3f168690ae82"},
    {"0123456789abcdef0112233445566778899aabbccddeeff0", "02132435465768798a9bacbdcedfe0f1",
     "688329d019e505041e52e92af95291d4"},
    {"0000000000000000000000000000000000000000000000000000000000000000", "00000000000000000000000000000000",
     "8f5fbd0510d15fa893fa3fda6e857ec2"},
    {"0123456789abcdef0112233445566778899aabbccddeeff01032547698badcfe", "02132435465768798a9bacbdcedfe0f1",
     "c8241816f0d7e48920ad16a1674e5d48"},
};

}  // namespace

TEST(Rc6, PublishedVectorsThroughBlocksAndThroughTheStringByteOrder) {
    for (const auto& v : kPublished) {
        SCOPED_TRACE(v.key);
        std::string key = from_hex(v.key), plain = from_hex(v.plain), cipher = from_hex(v.cipher);
        rc6_base rc6;
        rc6.set_key(key.data(), key.size());
        uint32_t in[4], out[4], expected[4], back[4];
        words_le(plain, in);
        words_le(cipher, expected);
        rc6.encrypt_block(in, out);
        EXPECT_EQ(std::vector<uint32_t>(out, out + 4), std::vector<uint32_t>(expected, expected + 4));
        rc6.decrypt_block(out, back);
        EXPECT_EQ(std::vector<uint32_t>(back, back + 4), std::vector<uint32_t>(in, in + 4));
        // The string mode reads words big-endian: feeding it word-swapped bytes gives the
        // standard's ciphertext word-swapped.
        EXPECT_EQ(to_hex(rc6.encrypt_bytes(swap_words(plain))), to_hex(swap_words(cipher)));
    }
}

TEST(Rc6, StringModeLengthsAndRoundTrips) {
    rc6_base rc6;
    rc6.set_key_text("tamrok9");
    struct Case {
        std::string plain;
        size_t cipher_length;
    } cases[] = {{"", 0},
                 {"a", 16},
                 {"0123456789abcdef", 16},
                 {"0123456789abcdefg", 32},
                 {std::string(100, 'x'), 112}};
    for (const auto& c : cases) {
        std::string cipher = rc6.encrypt_bytes(c.plain);
        EXPECT_EQ(cipher.size(), c.cipher_length) << c.plain;
        EXPECT_EQ(rc6.decrypt_bytes(cipher), c.plain);
    }
    // The big-endian word order makes a different ciphertext than the standard's order would.
    std::string plain = "0123456789abcdef";
    uint32_t in[4], out[4];
    words_le(plain, in);
    rc6.encrypt_block(in, out);
    std::string le(16, '\0');
    for (int i = 0; i < 16; ++i) le[i] = static_cast<char>(out[i / 4] >> (8 * (i % 4)));
    EXPECT_NE(rc6.encrypt_bytes(plain), le);
}

TEST(Rc6, KeyTextIncludesItsTerminatorAndRekeyingIsStable) {
    rc6_base a, b, c;
    // A 4-character key text is a 5-byte key: two key words instead of one.
    a.set_key_text("abcd");
    b.set_key("abcd", 5);
    c.set_key("abcd", 4);
    EXPECT_EQ(a.encrypt_bytes("secret"), b.encrypt_bytes("secret"));
    EXPECT_NE(a.encrypt_bytes("secret"), c.encrypt_bytes("secret"));
    a.set_key_text("abcd");
    EXPECT_EQ(a.encrypt_bytes("secret"), b.encrypt_bytes("secret"));
}

TEST(Rc6, ZeroTerminatedFormsMatchTheByteForms) {
    rc6_base rc6;
    rc6.set_key_text("tamrok9");
    char out[64];
    std::memset(out, 0x55, sizeof out);
    EXPECT_EQ(rc6.encrypt_string("", out), "");
    EXPECT_EQ(static_cast<unsigned char>(out[0]), 0x55);  // untouched for an empty text
    // Find a text whose ciphertext has no zero byte, so the C-string form carries it whole.
    for (int i = 0; i < 100; ++i) {
        std::string plain = "user" + std::to_string(i) + ":password";
        std::string full = rc6.encrypt_bytes(plain);
        std::string text = rc6.encrypt_string(plain.c_str(), out);
        EXPECT_EQ(out[full.size()], '\0');
        EXPECT_EQ(std::string(out, full.size()), full);
        EXPECT_EQ(text, full.substr(0, full.find('\0')));
        if (full.find('\0') == std::string::npos) {
            char back[64];
            EXPECT_EQ(rc6.decrypt_string(text.c_str(), back), plain);
        }
    }
}

// Fixed ciphertexts of the program's own keys: a change in key handling or byte order would make
// every stored credential unreadable.
TEST(Rc6, OwnVectorsOfTheStringMode) {
    rc6_base login, device;
    login.set_key_text("tamrok9");
    device.set_key_text("quillFernOak731");
    EXPECT_EQ(to_hex(login.encrypt_bytes("pelan")), "d55c13f8d1f3d58307d64456d068a71e");
    EXPECT_EQ(to_hex(device.encrypt_bytes("admin:123456")), "872bc2d23c9f5bcd35036e34ccf516d1");
    EXPECT_EQ(login.decrypt_bytes(from_hex("d55c13f8d1f3d58307d64456d068a71e")), "pelan");
}

TEST(CredentialField, RawWhenSafeHexOtherwiseAndBothDecode) {
    struct Case {
        std::string cipher;
        std::string separators;
        bool raw;
    } cases[] = {
        {std::string(16, 'A'), "", true},
        {std::string("0123456789abcde") + '\0', "", false},
        {std::string("0123456789abcde\n"), "", false},
        {std::string("0123456789abcde\r"), "", false},
        {std::string("0123456789abcde;"), ";", false},
        {std::string("0123456789abcde;"), "", true},
        {std::string(32, '\xff'), ";", true},
    };
    for (const auto& c : cases) {
        std::string field = EncodeCredentialField(c.cipher, c.separators);
        EXPECT_EQ(field == c.cipher, c.raw) << to_hex(c.cipher);
        if (!c.raw) {
            EXPECT_NE(field.size() % 16, 0u);
            EXPECT_EQ(field.find_first_of(std::string("\0\r\n;", 4)), std::string::npos);
        }
        EXPECT_EQ(DecodeCredentialField(field), c.cipher);
    }
    EXPECT_EQ(DecodeCredentialField("hex:zz"), std::nullopt);
    EXPECT_EQ(DecodeCredentialField("hex:abc"), std::nullopt);
}

TEST(CredentialField, EveryPlaintextSurvivesALineFileRoundTrip) {
    rc6_base rc6;
    rc6.set_key_text("quillFernOak731");
    int hex_fields = 0;
    for (int i = 0; i < 400; ++i) {
        std::string plain = "box" + std::to_string(i) + "\tpass;" + std::to_string(i * 7919);
        std::string line = EncipherCredential(rc6, plain, ";") + "\r\n";
        if (line.rfind("hex:", 0) == 0) ++hex_fields;
        EXPECT_EQ(DecipherCredential(rc6, StripLineEnd(line)), plain);
    }
    EXPECT_GT(hex_fields, 0);  // some ciphertexts needed the hex form
}

TEST(CredentialField, StripLineEnd) {
    EXPECT_EQ(StripLineEnd("abc\r\n"), "abc");
    EXPECT_EQ(StripLineEnd("abc\n"), "abc");
    EXPECT_EQ(StripLineEnd("abc\r"), "abc");
    EXPECT_EQ(StripLineEnd("abc"), "abc");
    EXPECT_EQ(StripLineEnd(""), "");
    // A CR that is the last byte of a raw ciphertext stays; a line end after it goes.
    const std::string raw = std::string(15, 'x') + '\r';
    EXPECT_EQ(StripLineEnd(raw + "\n"), raw);
    EXPECT_EQ(StripLineEnd(raw + "\r\n"), raw);
    EXPECT_EQ(StripLineEnd(raw), raw);
}

// Lines of older writers hold the raw ciphertext whatever its bytes, one in 256 ending in CR:
// "\n" after it (user.dat, binary mode) or "\r\n" (rova.dat, written in text mode).
TEST(CredentialField, RawCiphertextsEndingInCarriageReturnSurvive) {
    rc6_base rc6;
    rc6.set_key_text("quillFernOak731");
    int found = 0;
    for (int i = 0; found < 3 && i < 100000; ++i) {
        const std::string plain = "u" + std::to_string(i) + ":p";
        const std::string cipher = rc6.encrypt_bytes(plain);
        if (cipher.back() != '\r') continue;
        ++found;
        for (const char* end : {"\n", "\r\n", ""})
            EXPECT_EQ(DecipherCredential(rc6, StripLineEnd(cipher + end)), plain) << i << " " << end;
    }
    EXPECT_EQ(found, 3);
}
