/*
 * Counts scene starts towards the next pop-up until the stored RateUs flag is 1.
 */
#include "game/ui/RateUs.h"

#include "engine/core/world.h"
#include "engine/services/app_services.h"
#include "engine/services/prefs.h"
#include "game/ui/store_links.h"

SCOOP_REGISTER(RateUs);

void RateUs::Start() {
  if (eng::Prefs::GetInt("RateUs") == 1) return;
  counter++;
  if (counter % 4 == 0) {
    // Restarting at 2 puts the next pop-up two starts away: 3, then 4.
    counter = 2;
    eng::Deref(oth, "RateUs.oth").SetActive(true);
  }
}

void RateUs::HideAllPanel() { eng::Deref(oth, "RateUs.oth").SetActive(false); }

void RateUs::GoingToStore() {
  eng::Prefs::SetInt("RateUs", 1);
  eng::OpenLink(StorePage());
}
