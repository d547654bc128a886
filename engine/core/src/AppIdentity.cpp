#include "engine/core/AppIdentity.h"

#include "engine/core/EngineContext.h"

namespace engine {

AppIdentity& AppIdentity::Current() { return EngineContext::Current("the program's identity").Get<AppIdentity>(); }

}  // namespace engine
