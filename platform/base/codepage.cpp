#include "platform/base/codepage.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/base/utf.h"

namespace plat {
namespace {

const char* iconv_name(unsigned codepage) {
    switch (codepage) {
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        case 866:
            return "IBM866";
        case 874:
            return "CP874";
        case 932:
            return "CP932";
        case 936:
            return "CP936";
        case 949:
            return "CP949";
        case 950:
            return "CP950";
        case 1250:
            return "CP1250";
        case 1251:
            return "CP1251";
        case 1252:
            return "CP1252";
        case 1253:
            return "CP1253";
        case 1254:
            return "CP1254";
        case 1255:
            return "CP1255";
        case 1256:
            return "CP1256";
        case 1257:
            return "CP1257";
        case 1258:
            return "CP1258";
        case 20127:
            return "US-ASCII";
        case 20866:
            return "KOI8-R";
        case 20936:
            return "GB2312";
        case 21866:
            return "KOI8-U";
        case 28591:
            return "ISO-8859-1";
        case 28592:
            return "ISO-8859-2";
        case 28593:
            return "ISO-8859-3";
        case 28594:
            return "ISO-8859-4";
        case 28595:
            return "ISO-8859-5";
        case 28596:
            return "ISO-8859-6";
        case 28597:
            return "ISO-8859-7";
        case 28598:
            return "ISO-8859-8";
        case 28599:
            return "ISO-8859-9";
        case 28603:
            return "ISO-8859-13";
        case 28605:
            return "ISO-8859-15";
        case 51949:
            return "EUC-KR";
        case 54936:
            return "GB18030";
        default:
            return nullptr;
    }
}

constexpr const char* kUtf32 = std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";

bool is_utf8(unsigned codepage) {
    return codepage == CP_ACP || codepage == CP_UTF8;
}

// iconv descriptors are costly to open and not thread-safe, so they are lent out of one
// process-wide pool and come back after each conversion. They are never closed: closing unloads
// iconv's modules from a thread's exit path, which races inside the loader; the pool stays as
// large as the most conversions that ever ran at once.
class IconvPool {
  public:
    // A reset descriptor for `codepage`, to UTF-32 when `decode`, else from it; nullptr when the
    // code page is unknown.
    iconv_t take(unsigned codepage, bool decode) {
        std::lock_guard<std::mutex> guard(lock_);
        for (auto it = idle_.begin(); it != idle_.end(); ++it) {
            if (it->codepage == codepage && it->decode == decode) {
                iconv_t cd = it->cd;
                idle_.erase(it);
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                return cd;
            }
        }
        const char* name = iconv_name(codepage);
        if (!name) return nullptr;
        iconv_t cd = decode ? iconv_open(kUtf32, name) : iconv_open(name, kUtf32);
        return cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
    }
    void give_back(unsigned codepage, bool decode, iconv_t cd) {
        std::lock_guard<std::mutex> guard(lock_);
        idle_.push_back({codepage, decode, cd});
    }

  private:
    struct Entry {
        unsigned codepage;
        bool decode;
        iconv_t cd;
    };
    std::mutex lock_;
    std::vector<Entry> idle_;
};

IconvPool& pool() {
    static IconvPool* const instance = new IconvPool;  // lives to the end of the process
    return *instance;
}

class Descriptor {
  public:
    Descriptor(unsigned codepage, bool decode)
        : codepage_(codepage), decode_(decode), cd_(pool().take(codepage, decode)) {}
    ~Descriptor() {
        if (cd_) pool().give_back(codepage_, decode_, cd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    iconv_t get() const { return cd_; }

  private:
    unsigned codepage_;
    bool decode_;
    iconv_t cd_;
};

}  // namespace

bool codepage_known(unsigned codepage) {
    return is_utf8(codepage) || Descriptor(codepage, true).get() != nullptr;
}

std::u16string to_utf16(std::string_view bytes, unsigned codepage) {
    if (is_utf8(codepage)) return utf8_to_utf16(bytes);
    const Descriptor descriptor(codepage, true);
    iconv_t cd = descriptor.get();
    if (!cd) return {};
    std::u16string out;
    out.reserve(bytes.size());
    char32_t chunk[256];
    auto emit = [&](const char* end) {
        for (const char32_t* p = chunk; p != reinterpret_cast<const char32_t*>(end); ++p)
            append_utf16(out, *p);
    };
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; the input is not written
    size_t in_left = bytes.size();
    while (in_left > 0) {
        char* dst = reinterpret_cast<char*>(chunk);
        size_t dst_left = sizeof chunk;
        const bool failed = iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<size_t>(-1);
        const int err = failed ? errno : 0;
        emit(dst);
        if (!failed || err == E2BIG) continue;
        out += u'\uFFFD';
        if (err != EILSEQ) break;  // EINVAL: a sequence cut off by the end of the input
        // Replace the first byte only, so a valid byte after a bad lead byte is still read.
        ++in;
        --in_left;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = reinterpret_cast<char*>(chunk);
    size_t dst_left = sizeof chunk;
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    emit(dst);
    return out;
}

std::string from_utf16(std::u16string_view text, unsigned codepage) {
    if (is_utf8(codepage)) return utf16_to_utf8(text);
    const Descriptor descriptor(codepage, false);
    iconv_t cd = descriptor.get();
    if (!cd) return {};
    std::vector<char32_t> points = utf16_to_code_points(text);
    std::string out;
    out.reserve(text.size() * 2);
    char chunk[1024];
    char* in = reinterpret_cast<char*>(points.data());
    size_t in_left = points.size() * sizeof(char32_t);
    while (in_left > 0) {
        char* dst = chunk;
        size_t dst_left = sizeof chunk;
        const bool failed = iconv(cd, &in, &in_left, &dst, &dst_left) == static_cast<size_t>(-1);
        const int err = failed ? errno : 0;
        out.append(chunk, dst);
        if (!failed || err == E2BIG) continue;
        if (err != EILSEQ) break;
        out += '?';  // the code page has no such character
        in += sizeof(char32_t);
        in_left -= sizeof(char32_t);
    }
    char* dst = chunk;
    size_t dst_left = sizeof chunk;
    iconv(cd, nullptr, nullptr, &dst, &dst_left);
    out.append(chunk, dst);
    return out;
}

unsigned codepage_from_encoding_name(std::string_view name) {
    auto equals = [&](std::string_view known) {
        if (name.size() != known.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            char c = name[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != known[i]) return false;
        }
        return true;
    };
    static constexpr struct {
        std::string_view name;
        unsigned codepage;
    } table[] = {
        {"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1253", 1253},
        {"windows-1254", 1254}, {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257},
        {"windows-1258", 1258}, {"big5", 950},          {"gb2312", 936},        {"shift_jis", 932},
        {"euc-kr", 51949},      {"tis-620", 874},       {"iso-8859-8", 28598},  {"utf-8", 65001}};
    for (const auto& e : table)
        if (equals(e.name)) return e.codepage;
    return 0;
}

}  // namespace plat
