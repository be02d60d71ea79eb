#include "app/font_configuration.h"

namespace guild {

// Windows keeps its font list in the system: there is nothing to read ahead.
void readFontConfiguration() {}

}  // namespace guild
