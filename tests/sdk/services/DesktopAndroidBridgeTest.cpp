// The desktop bridge: the Util class and its methods, addresses handed to a program as one
// argument without a shell, refused addresses, the toast through the game's presenter.
#include <gtest/gtest.h>

#include <filesystem>

#include "sdk/services/DesktopAndroidBridge.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/ProcessLauncher.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace services {
namespace {

// The file name holds a space, a semicolon and a command substitution. A shell would cut it at the
// space and run a second touch, leaving a file named "a" in the folder, while a single argument
// gives one file with exactly this name.
TEST(DesktopAndroidBridgeTest, AnArgumentReachesTheProgramWholeAndNoShellRunsIt) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "a b;touch injected$(touch x)";
    const int pid = ProcessLauncher::Spawn("touch", {file.string()});
    ASSERT_GT(pid, 0);
    // The program runs alongside the test, so the folder is listed only after Wait has seen it end
    // with exit code 0.
    EXPECT_EQ(ProcessLauncher::Wait(pid), 0);
    std::vector<std::string> made;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        made.push_back(e.path().filename().string());
    // Comparing the whole listing, not just looking for the file, also fails the test when an
    // extra file turns up.
    EXPECT_EQ(made, std::vector<std::string>{file.filename().string()});
    EXPECT_EQ(ProcessLauncher::Spawn("no-such-program-here", {}), -1);
}

TEST(DesktopAndroidBridgeTest, OnlyHttpAddressesAreOpened) {
    for (const char* url : {"https://example.org/app?id=1", "http://example.org"})
        EXPECT_TRUE(DesktopAndroidBridge::IsOpenableUrl(url)) << url;
    // Apart from wrong schemes, the list holds an option-like word, a scheme with no host, a line
    // break inside an otherwise good address, and the empty string.
    for (const char* url : {"file:///etc/passwd", "--help", "https://", "javascript:alert(1)",
                            "https://example.org/\nx", ""})
        EXPECT_FALSE(DesktopAndroidBridge::IsOpenableUrl(url)) << url;

    testsupport::LogCapture logs;
    DesktopAndroidBridge bridge;
    bridge.CallStaticObject(DesktopAndroidBridge::UtilClass, "I")->Call("OpenUrl", {"file:///x"});
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "refusing to open \"file:///x\""));
}

TEST(DesktopAndroidBridgeTest, ShowTipGoesToTheToastAndUnknownCallsAreErrors) {
    std::vector<std::string> toasts;
    // The presenter captures the local vector by reference, so it must not be called once this
    // test has returned.
    PlatformServices::SetToastPresenter([&](const std::string& t) { toasts.push_back(t); });
    DesktopAndroidBridge bridge;
    JavaObject* util = bridge.CallStaticObject("com.common.utils.Util", "I");
    ASSERT_NE(util, nullptr);
    util->Call("ShowTip", {bridge.CurrentActivity(), std::string("Press again to quit")});
    EXPECT_EQ(toasts, std::vector<std::string>{"Press again to quit"});
    PlatformServices::Reset();

    // The capture starts after the toast part, so the two errors counted are the unknown class and
    // the unknown method.
    testsupport::LogCapture logs;
    EXPECT_EQ(bridge.CallStaticObject("com.other.Util", "I"), nullptr);
    util->Call("Vibrate", {});
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace services
