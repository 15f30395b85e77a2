/*
 * Looks up each deployment setting in the app config by key on every call, keeping no copy here.
 */
#include "base/Const.h"

#include "base/AppConfig.h"

std::string Const::AttributionDevKey() { return AppConfig::GetString("attribution_dev_key"); }

std::string Const::StoreAppId() { return AppConfig::GetString("store_app_id"); }

std::string Const::StoreLink() { return AppConfig::GetString("store_link"); }

int CommonConst::GetTargetScore(int /*level*/) { return 1000; }
