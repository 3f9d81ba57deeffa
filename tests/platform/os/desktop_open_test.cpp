// Opening files and addresses with the desktop's program.
#include "platform/os/desktop_open.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(DesktopOpen, AddressesOfMailAndWebAreOpenedAndNothingElse)
{
    platform::os::Recorded_Desktop_Open recorded;
    struct Case {
        std::string address;
        bool opened;
    };
    const Case cases[] = {
        {"mailto:pomoc@example.pl", true},
        {"https://example.pl/", true},
        {"HTTP://example.pl/ver1.txt", true},
        {"/etc/passwd", false},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    std::vector<std::filesystem::path> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(platform::os::open_address_with_desktop(c.address), c.opened);
        if (c.opened)
            expected.push_back(c.address);
    }
    // Comparing the whole list also catches a refused address that still reached the opener, as it
    // would stand here as an extra entry beside the three accepted ones.
    EXPECT_EQ(recorded.opened(), expected);
    // A file goes through the same opener and the same record.
    EXPECT_TRUE(platform::os::open_with_desktop("/tmp/a.xlsx"));
    EXPECT_EQ(recorded.opened().back(), std::filesystem::path("/tmp/a.xlsx"));
}

}  // namespace
