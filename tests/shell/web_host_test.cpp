/*
 * Checks that the web host is loaded from a folder set at run time, and that asking for it is what
 * maps the Qt WebEngine library into the process. The folder setting and the mapped libraries
 * belong to the process, so the test without a host has to come first: its last check fails once
 * the engine is mapped.
 */
#include "shell/web_host.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/module.h"
#include "platform/window.h"

namespace {

constexpr const char* ENGINE = "libQt6WebEngineCore";

TEST(WebHost, WithoutTheLibraryThereIsNoHostAndTheDemonstrationReportsMinusOne) {
    const auto empty = std::filesystem::temp_directory_path() / "dealcraft_no_web_host";
    std::filesystem::create_directories(empty);
    set_web_host_folder(empty.string());
    EXPECT_EQ(web_host(), nullptr);
    EXPECT_EQ(open_web_host_demo(nullptr, platform::SHOW_NORMAL), -1);
    EXPECT_FALSE(platform::library_mapped(ENGINE));
}

TEST(WebHost, TheEngineIsMappedOnlyOnceTheHostIsFirstAskedForAndItsWindowShowsAPage) {
    EXPECT_FALSE(platform::library_mapped(ENGINE)) << "the program starts without the engine";
    // When both tests share a process, this lookup follows a failed one, so a missing host must
    // not be remembered for good.
    set_web_host_folder(DEALCRAFT_WEB_HOST_FOLDER);
    const WebHostEntry* host = web_host();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->version, WEB_HOST_VERSION);
    EXPECT_TRUE(platform::library_mapped(ENGINE));
    EXPECT_EQ(web_host(), host) << "loaded once";

    host->reset_state();
    platform::WindowClass cls;
    cls.name = "Browser Window";
    // The host's own procedure serves the class, so creating the window is what embeds the page.
    cls.proc = host->host_proc;
    ASSERT_EQ(platform::register_class(cls), 1);
    platform::Window* w = platform::create_window("Browser Window", "HTML text", platform::STYLE_CAPTION, 0, 0, 300, 200,
                                                  nullptr, 0);
    ASSERT_NE(w, nullptr) << "the page embedded on creation";
    EXPECT_EQ(host->show_html(w, "<title>x</title><p>page</p>"), 0);
    EXPECT_EQ(host->navigate(w, "about:blank"), 0);
    platform::destroy_window(w);
    EXPECT_EQ(host->navigate(w, "about:blank"), -5) << "no embedded page once the window is gone";
    platform::unregister_all_classes();
}

}  // namespace
