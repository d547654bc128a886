#include "engine/script/PageBridge.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/host/Host.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/TapLocator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

struct Bridge {
  Host* host = nullptr;
  ScriptRunner* runner = nullptr;
  std::string reply;  // the last answer, read by the page before it asks again
};

Bridge& TheBridge() {
  static Bridge bridge;
  return bridge;
}

[[maybe_unused]] const char* Answer(nlohmann::ordered_json value) {
  Bridge& b = TheBridge();
  b.reply = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return b.reply.c_str();
}

}  // namespace

void PageBridge::Open(Host& host, ScriptRunner& runner) {
  TheBridge().host = &host;
  TheBridge().runner = &runner;
}

void PageBridge::Close() {
  TheBridge().host = nullptr;
  TheBridge().runner = nullptr;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* page_state() {
  using engine::TheBridge;
  if (!TheBridge().runner) return engine::Answer(nullptr);
  return engine::Answer(TheBridge().runner->State());
}

EMSCRIPTEN_KEEPALIVE const char* page_where(const char* path) {
  using engine::TheBridge;
  engine::Host* host = TheBridge().host;
  if (!host || !path) return engine::Answer(nullptr);
  const engine::TapSpot spot = engine::TapLocator::Locate(path);
  nlohmann::ordered_json reply{{"path", spot.path}};
  if (!spot.tappable()) {
    reply["blocked"] = spot.blocked;
    return engine::Answer(reply);
  }
  const engine::Rect rect = host->CanvasToWindow(spot.rect);
  const engine::Vec2 window = host->windowSize();
  reply["x"] = rect.x;
  reply["y"] = rect.y;
  reply["w"] = rect.width;
  reply["h"] = rect.height;
  reply["alpha"] = spot.alpha;
  reply["windowW"] = window.x;
  reply["windowH"] = window.y;
  return engine::Answer(reply);
}

}
#endif
