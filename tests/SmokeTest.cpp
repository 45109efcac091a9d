#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The test entry point must have moved HOME away from the real user's folder.
TEST(TestEnvironment, HomeIsTemporary) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_NE(std::string(home).find("/tmp"), std::string::npos) << home;
}
