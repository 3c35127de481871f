/*
 * Builds the four page addresses once, when the singleton is made, from build-time hosts and the
 * app number.
 */
#include "app/CommonGlobal.h"

#include <cstdio>

#include "app/BuildSettings.h"

namespace {

constexpr int kApplicationNumber = 44;

// The base must have no query yet, as "?" is added regardless; a result beyond 1023 characters is
// cut.
std::string withAppId(const std::string& base) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, "%s?app_id=%d", base.c_str(), kApplicationNumber);
  return buffer;
}

}  // namespace

CommonGlobal::CommonGlobal()
    : m_production_url(withAppId(std::string(BuildSettings::kPromotionHost) + "/api/production/screen2/screen2_index.php")),
      m_icon_url(withAppId(std::string(BuildSettings::kPromotionHost) + "/api/production/icon/icon_index.php")),
      m_homepage_url(withAppId(BuildSettings::kMakerSite)),
      m_applist_url(withAppId(std::string(BuildSettings::kMakerSite) + "/applist")) {}
