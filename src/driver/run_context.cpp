/*
 * Copies two process environment variables into a HostEnvironment.
 */
#include "driver/run_context.h"

#include <cstdlib>

namespace glymix {

HostEnvironment HostEnvironment::FromProcess() {
  HostEnvironment env;
  // An unset variable stays nullopt; one set but empty becomes an empty string.
  if (const char* v = std::getenv("GLYMIX")) env.glymixVariable = v;
  if (const char* v = std::getenv("SOURCE_DATE_EPOCH")) env.sourceDateEpoch = v;
  return env;
}

}  // namespace glymix
