/*
 * Keeps the ad counters in CPlayerPrefs and finds the country over HTTP. The counters have no copy
 * in memory: a getter reads the store and a setter overwrites it, so adding one is a read and a
 * write by the caller, as in BaseController::ExcuteReward. GetCountry makes a request only when no
 * country is stored, and ParseCountryCode checks the answer before CUtils keeps it. A failed
 * lookup is logged and still runs `then`, so the caller is not left waiting.
 */
#include "services/UserDetectController.h"

#include <nlohmann/json.hpp>

#include "base/AppConfig.h"
#include "base/CPlayerPrefs.h"
#include "base/CUtils.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/Platform.h"

namespace {
void Fail(const std::string& why) { engine::Debug::Log("[IP Adrress] GetCountry Error :" + why); }
}  // namespace

void UserDetectController::Awake() {
    Instance = this;
    // Offers the counters to CUtils through the UserCountersListener interface; OnDestroy
    // withdraws them so the slot is not left with a destroyed object.
    CUtils::userCounters.Set(this, this);
}

void UserDetectController::OnDestroy() { CUtils::userCounters.Clear(this); }

// The key strings here and below are the stored format: renaming one makes an existing install
// read 0 again. Getter and setter must use the same key.
int UserDetectController::TotalInterView() const {
    return CPlayerPrefs::GetInt("total_inter_view", 0);
}
void UserDetectController::SetTotalInterView(int value) {
    CPlayerPrefs::SetInt("total_inter_view", value);
}
int UserDetectController::TotalViewReward() const {
    return CPlayerPrefs::GetInt("total_view_reward", 0);
}
void UserDetectController::SetTotalViewReward(int value) {
    CPlayerPrefs::SetInt("total_view_reward", value);
}
int UserDetectController::TotalAoaView() const { return CPlayerPrefs::GetInt("aoa_view", 0); }
void UserDetectController::SetTotalAoaView(int value) { CPlayerPrefs::SetInt("aoa_view", value); }
int UserDetectController::TotalInterClick() const {
    return CPlayerPrefs::GetInt("total_inter_click", 0);
}
void UserDetectController::SetTotalInterClick(int value) {
    CPlayerPrefs::SetInt("total_inter_click", value);
}
int UserDetectController::TotalClickAdsReward() const {
    return CPlayerPrefs::GetInt("total_click_ads_reward", 0);
}
void UserDetectController::SetTotalClickAdsReward(int value) {
    CPlayerPrefs::SetInt("total_click_ads_reward", value);
}
double UserDetectController::TotalRevAds() const {
    return CPlayerPrefs::GetDouble("total_rev_Ads", 0);
}
void UserDetectController::SetTotalRevAds(double value) {
    CPlayerPrefs::SetDouble("total_rev_Ads", value);
}

// With 0 rewarded views the type is ZERO, with 1 to 10 ENGAGED, from 11 ADS_WHALE. The higher
// bound is tested first because 11 would also pass `views > 0`.
UserDetectController::UserType UserDetectController::GetUserType() const {
    const int views = TotalViewReward();
    if (views > 10) return UserType::ADS_WHALE;
    if (views > 0) return UserType::ENGAGED;
    return UserType::ZERO;
}

std::optional<UserDetectController::IpApiData> UserDetectController::IpApiData::CreateFromJSON(
    const std::string& jsonString) {
    // The last argument turns parse exceptions off; malformed text gives a discarded value, which
    // the object test then rejects.
    nlohmann::json j = nlohmann::json::parse(jsonString, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    IpApiData data;
    // A missing or non-string name leaves the field empty and the result is still returned.
    if (auto it = j.find("country_name"); it != j.end() && it->is_string())
        data.country_name = it->get<std::string>();
    return data;
}

// A countryCode of "us" gives "US", while "USA" fails on length and "U1" on the letter test. `why`
// may be null and is written only on failure.
std::optional<std::string> UserDetectController::ParseCountryCode(const std::string& body,
                                                                  std::string* why) {
    nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object()) {
        if (why) *why = "the answer is not a JSON object";
        return std::nullopt;
    }
    auto it = j.find("countryCode");
    if (it == j.end() || !it->is_string()) {
        if (why) *why = "the answer has no countryCode";
        return std::nullopt;
    }
    // The answer comes from outside: only a plain two-letter code is kept.
    std::string code = it->get<std::string>();
    bool letters = code.size() == 2;
    // Plain ASCII ranges keep the test independent of the locale. A single accented letter in
    // UTF-8 can also be two bytes long, and it is refused here.
    for (char c : code) letters = letters && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
    if (!letters) {
        if (why) *why = "the countryCode is not two letters";
        return std::nullopt;
    }
    for (char& c : code)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return code;
}

void UserDetectController::GetCountry(std::function<void()> then) {
    // Holds `then` by reference, so it serves only the exits inside this call. The HTTP callback
    // copies `then` because it can run after this function has returned.
    auto goOn = [&then] {
        if (then) then();
    };
    if (!CUtils::GetCountry().empty()) return goOn();
    std::string endpoint = AppConfig::GetString("geolocation_endpoint");
    engine::sdk::HttpClient* http = engine::sdk::Platform().http.get();
    if (endpoint.empty() || !http) {
        Fail(endpoint.empty() ? "no lookup address is set" : "no HTTP client");
        return goOn();
    }
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    // Trailing slashes have been stripped, so "host" and "host/" both become "host/json".
    const std::string url = endpoint + "/json";
    std::string why;
    if (!engine::sdk::IsAllowedUrl(url, &why)) {
        Fail(why);
        return goOn();
    }
    http->Get(url, {"Content-Type: application/json; charset=utf-8", "Connection: keep-alive"},
              [then](const engine::sdk::HttpResponse& r) {
                  // Touches no object: the start-up goes on even if the controller is gone.
                  if (!r.ok) {
                      Fail(r.error);
                  } else if (std::string why; auto code = ParseCountryCode(r.body, &why)) {
                      // Once a code is stored, later calls leave at the first check. After a
                      // failure nothing is stored, so the next call asks again.
                      CUtils::SetCountry(*code);
                      engine::Debug::Log("GetCountry: " + *code);
                  } else {
                      Fail(why);
                  }
                  if (then) then();
              });
}

void UserDetectController::Register(engine::TypeRegistry& r) {
    r.Add<UserDetectController>("UserDetectController");
}
