// Cases that only one system can run say so, and why, in the test's output.
#pragma once
#include <gtest/gtest.h>

#ifdef _WIN32
#define PELIKOR_SKIP_ON_WINDOWS(why) GTEST_SKIP() << "not on Windows: " << why
#else
#define PELIKOR_SKIP_ON_WINDOWS(why) (void)0
#endif
