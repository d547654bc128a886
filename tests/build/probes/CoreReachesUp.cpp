// Built against the core module alone: the interface module sits above it, so
// this include must not resolve.
#include "engine/ui/Button.h"
