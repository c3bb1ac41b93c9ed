// Builds data.dat from the offline geocoding data compiled into libphonenumber, in Chinese.
// Usage: make_location_db <output path>

#include <phonenumbers/geocoding/phonenumber_offline_geocoder.h>
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "location_db_writer.h"
#include "platform/ado/error.h"

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberOfflineGeocoder;
using i18n::phonenumbers::PhoneNumberUtil;

namespace {

constexpr int kChina = 86;

class Harvest {
  public:
    // A number placed no closer than its country is described by the country's name.
    Harvest() : util_(*PhoneNumberUtil::GetInstance()), zh_("zh") { country_ = region_name("CN"); }

    // Every 7-digit mobile prefix 130 0000 .. 199 9999 that the data places more closely than "China".
    void mobile(LocationRows& rows) {
        for (uint64_t prefix = 1300000; prefix <= 1999999; ++prefix) {
            std::string area = place(kChina, prefix * 10000, false);
            if (!area.empty() && area != country_) rows.list1.emplace_back(std::to_string(prefix), area);
        }
    }

    // Area codes: 10 and 20-29 have two digits, the others three; a code counts when a number under
    // it is valid and placed.
    void area_codes(LocationRows& rows) {
        std::vector<std::string> codes = {"10"};
        for (int c = 20; c <= 29; ++c) codes.push_back(std::to_string(c));
        for (int c = 300; c <= 999; ++c) codes.push_back(std::to_string(c));
        for (const auto& code : codes) {
            for (const char* subscriber : {"62345678", "6234567", "23456789", "2345678"}) {
                uint64_t national = std::stoull(code + subscriber);
                std::string area = place(kChina, national, true);
                if (!area.empty() && area != country_) {
                    rows.list2.emplace_back("0" + code, area);
                    break;
                }
            }
        }
    }

    // International prefixes: 00 and each country calling code, named by its main region.
    void countries(LocationRows& rows) {
        std::set<int> codes;
        util_.GetSupportedCallingCodes(&codes);
        for (int code : codes) {
            std::string region;
            util_.GetRegionCodeForCountryCode(code, &region);
            if (region.size() != 2 || !std::isalpha(static_cast<unsigned char>(region[0])))
                continue;  // non-geographic
            std::string text = region_name(region);
            if (!text.empty() && text != region) rows.list3.emplace_back("00" + std::to_string(code), text);
        }
    }

  private:
    static std::string region_name(const std::string& region) {
        icu::UnicodeString name;
        icu::Locale("", region.c_str()).getDisplayCountry(icu::Locale("zh", "CN"), name);
        std::string text;
        name.toUTF8String(text);
        return text;
    }

    std::string place(int country, uint64_t national, bool require_valid) {
        PhoneNumber n;
        n.set_country_code(country);
        n.set_national_number(national);
        if (require_valid && !util_.IsValidNumber(n)) return {};
        return geocoder_.GetDescriptionForValidNumber(n, zh_);
    }

    const PhoneNumberUtil& util_;
    PhoneNumberOfflineGeocoder geocoder_;
    icu::Locale zh_;
    std::string country_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output path>\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    std::string tmp = out + ".tmp";
    LocationRows rows;
    Harvest harvest;
    harvest.mobile(rows);
    harvest.area_codes(rows);
    harvest.countries(rows);
    if (rows.list1.empty() || rows.list2.empty() || rows.list3.empty()) {
        std::fprintf(stderr, "geocoding data gave no rows (list1 %zu, list2 %zu, list3 %zu)\n",
                     rows.list1.size(), rows.list2.size(), rows.list3.size());
        return 1;
    }
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    try {
        WriteLocationDatabase(tmp, rows);
    } catch (const plat::ado::Error& e) {
        std::fprintf(stderr, "cannot write %s: %s\n", tmp.c_str(), e.what());
        return 1;
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "cannot rename %s: %s\n", tmp.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("%s: list1 %zu, list2 %zu, list3 %zu rows\n", out.c_str(), rows.list1.size(),
                rows.list2.size(), rows.list3.size());
    return 0;
}
