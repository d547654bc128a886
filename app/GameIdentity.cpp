#include "GameIdentity.h"

namespace Quillon::Glidepuck {

engine::AppIdentity GameIdentity() {
  return {.organisation = "Quillon",
          .application = "Glidepuck",
          .applicationId = "com.quillon.glidepuck",
          .title = "Glidepuck",
          .version = GLIDEPUCK_VERSION,
          .userAgent = "Glidepuck"};
}

}  // namespace Quillon::Glidepuck
