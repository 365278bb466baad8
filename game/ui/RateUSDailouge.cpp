#include "game/ui/RateUSDailouge.h"

#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "engine/services/prefs.h"
#include "game/ui/store_links.h"

SCOOP_REGISTER(RateUSDailouge);

void RateUSDailouge::Awake() { CloseCallOut(); }

void RateUSDailouge::ShowCallOut() {
  eng::Prefs::SetInt("ratecount", eng::Prefs::GetInt("ratecount") + 1);
  if (eng::Prefs::GetInt("ratecount") % 2 != 0) return;
  eng::Deref(CallOut, "RateUSDailouge.CallOut").SetActive(true);
  aSrc->Play();
}

void RateUSDailouge::CloseCallOut() { eng::Deref(CallOut, "RateUSDailouge.CallOut").SetActive(false); }

// The store page; unlike the other rate controls this one does not store RateUs.
void RateUSDailouge::RateUs() { eng::OpenLink(StorePage()); }
