#include <gtest/gtest.h>

#include <QDir>

#include <cstdlib>
#include <string>

// The test entry point must have moved HOME away from the real user's folder, into the
// temporary folder ($TMPDIR, or /tmp).
TEST(TestEnvironment, HomeIsTemporary) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(std::string(home).starts_with(QDir::tempPath().toStdString() + "/")) << home;
}
