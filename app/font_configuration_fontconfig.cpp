#include <fontconfig/fontconfig.h>

#include "app/font_configuration.h"

namespace guild {

// The toolkit's font database later finds the configuration loaded and uses it as it stands.
void readFontConfiguration() { FcInit(); }

}  // namespace guild
