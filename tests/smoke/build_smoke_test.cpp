/*
 * Links a test against the library and checks its version string.
 */
#include <gtest/gtest.h>

#include "main/app_info.h"

TEST(Build, LibraryLinks) { EXPECT_FALSE(halcyra::AppInfo::version().isEmpty()); }
