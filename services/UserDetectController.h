#pragma once
// Counters of ads seen and clicked by this install, kept in the stored settings, and the one-time
// lookup of the device's country.

#include <functional>
#include <optional>
#include <string>

#include "base/BackOffice.h"
#include "engine/core/Object.h"
#include "engine/core/Script.h"

namespace engine {
class TypeRegistry;
}

class UserDetectController : public engine::Script, public UserCountersListener {
public:
    enum class UserType { ZERO = 0, ENGAGED = 1, ADS_WHALE = 2 };

    // The lookup's answer; only `countryCode` is used.
    struct Location {
        std::string status, country, countryCode, region, regionName, city, zip;
        float lat = 0, lon = 0;
        std::string timezone, isp, org, aas, query;
    };
    struct IpApiData {
        std::string country_name;
        // Nothing when the text is not a JSON object.
        static std::optional<IpApiData> CreateFromJSON(const std::string& jsonString);
    };

    static inline engine::Ref<UserDetectController> Instance;
    // Not set by any flow; reads empty.
    static inline std::string MyCountry;

    int TotalInterView() const override;
    void SetTotalInterView(int value);
    int TotalViewReward() const override;
    void SetTotalViewReward(int value);
    int TotalAoaView() const;
    void SetTotalAoaView(int value);
    int TotalInterClick() const;
    void SetTotalInterClick(int value);
    int TotalClickAdsReward() const;
    void SetTotalClickAdsReward(int value);
    double TotalRevAds() const;
    void SetTotalRevAds(double value);

    UserType GetUserType() const;

    // Looks the country up once per install (until one is stored). `then` runs once the lookup
    // has answered, failed or timed out, or at once when none is needed; never inside this call
    // when a request is made.
    void GetCountry(std::function<void()> then);
    // Reads a lookup answer: the two-letter code, or nothing with the reason.
    static std::optional<std::string> ParseCountryCode(const std::string& body, std::string* why);

    static void Register(engine::TypeRegistry& r);

protected:
    void Awake() override;
    void OnDestroy() override;
};
