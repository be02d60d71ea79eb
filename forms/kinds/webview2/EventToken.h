// The SDK's WebView2.h includes EventToken.h, which mingw-w64 has only under its lower-case name.
#pragma once

#include <eventtoken.h>
