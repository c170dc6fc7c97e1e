// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Win32 API, without its rarely used parts and without the min and max macros, which
// would break the standard library's.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
