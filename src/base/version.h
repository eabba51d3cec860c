#pragma once
// The program's version: the banner, --version and the default VTITLE
// carry it. A macro, so that those texts are joined at compile time.

#define GLYMIX_VERSION "1.3-a"
