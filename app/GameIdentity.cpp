#include "GameIdentity.h"

namespace Quillon::Glidepuck {

engine::AppIdentity GameIdentity() {
  return {.organisation = "Quillon",
          .application = "Glidepuck",
          .applicationId = GLIDEPUCK_APP_ID,
          .title = "Glidepuck",
          .version = GLIDEPUCK_VERSION,
          .userAgent = "Glidepuck"};
}

}  // namespace Quillon::Glidepuck
