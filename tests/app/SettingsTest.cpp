/*
 * Checks the settings store: readSettings against a range of stored texts, reading and writing
 * when the settings path is a FIFO, and a write read straight back. Each read starts from {5, 6,
 * 7, 8}, values no case stores, so a field still holding its start value was not taken from the
 * file.
 */
#include "AppTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

using namespace tessaro;
using namespace tessaro::test;

namespace {

// One row of the table: the text to store and the four values a Settings must hold after a read
// that started at {5, 6, 7, 8}.
struct ReadCase {
    const char* name;
    const char* contents; // nullptr: no settings file
    app::Settings expected; // read over the fields {5, 6, 7, 8}
};
// Test names show the case, not its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }


class SettingsRead : public AppTest, public ::testing::WithParamInterface<ReadCase> {};

// A field changes only when its text parses as a whole signed 32-bit number. In
// TextInsteadOfNumbers, "UK", "1.5" and "" leave 5, 6 and 7, while "3" replaces 8. In
// BeyondThirtyTwoBits, 2147483648, one past INT32_MAX, leaves 5.
TEST_P(SettingsRead, KeepsEveryFieldItCannotReadAsA32BitNumber)
{
    const ReadCase& c = GetParam();
    // A null row leaves the path empty, so the read sees no store at all.
    if (c.contents != nullptr)
        writeSettingsFile(c.contents);
    app::Settings settings{5, 6, 7, 8};
    app::readSettings(settings);
    EXPECT_EQ(settings.dictionary, c.expected.dictionary);
    EXPECT_EQ(settings.searchType, c.expected.searchType);
    EXPECT_EQ(settings.sortType, c.expected.sortType);
    EXPECT_EQ(settings.useSmallCaps, c.expected.useSmallCaps);
}

// INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in int
// before it is negated.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(
        ReadCase{"NoFile", nullptr, {5, 6, 7, 8}},
        ReadCase{"AllFour", "[General]\nDictionary=2\nSearchType=1\nSortType=0\nUseSmallCaps=1\n", {2, 1, 0, 1}},
        ReadCase{"MissingKeys", "[General]\nSortType=1\n", {5, 6, 1, 8}},
        ReadCase{"TextInsteadOfNumbers", "[General]\nDictionary=UK\nSearchType=1.5\nSortType=\nUseSmallCaps=3\n",
                 {5, 6, 7, 3}},
        ReadCase{"Extremes", "[General]\nDictionary=-2147483648\nSearchType=2147483647\n", {-2147483647 - 1, 2147483647, 7, 8}},
        ReadCase{"BeyondThirtyTwoBits",
                 "[General]\nDictionary=2147483648\nSearchType=-2147483649\nSortType=99999999999999999999999999\n"
                 "UseSmallCaps=1\n",
                 {5, 6, 7, 1}},
        ReadCase{"NotAnIniFile", "\x01\x02\xff\xfe garbage = = [\n[[[\n", {5, 6, 7, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO in place of the settings file: reading and writing treat it as no
// store and return at once. Should either open it, a writer opened here lets
// the call go on, so a fault fails the test rather than hanging it.
TEST_F(AppTest, AFifoAsTheSettingsFileIsNoStore)
{
    std::string fifo = settingsFile().toStdString();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // On Linux, an O_RDWR open of a FIFO returns at once and counts as both reader and writer, so
    // it lets an open blocked in the async task complete.
    auto unblock = [&] {
        int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    };
    app::Settings settings{5, 6, 7, 8};
    auto reading = std::async(std::launch::async, [&] {
        app::readSettings(settings);
        app::writeSettings({1, 2, 0, 1});
        app::writeWindowGeometry(QByteArray("geometry"));
        return app::readWindowGeometry();
    });
    // The verdict is taken before anything is unblocked, so a blocking open shows up as a failure
    // instead of a hang.
    bool returnedAtOnce = reading.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(returnedAtOnce) << "blocked on the FIFO";
    // A future from std::async waits in its destructor, so the task has to be driven to its end
    // before the test can leave.
    while (reading.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        unblock();
    // An empty geometry means the write went nowhere, and the kept 5 and 8 mean the read took
    // nothing from the FIFO.
    EXPECT_TRUE(reading.get().isEmpty());
    EXPECT_EQ(settings.dictionary, 5);
    EXPECT_EQ(settings.useSmallCaps, 8);
    struct stat info{};
    // lstat looks at the path itself, so a FIFO replaced by a regular file or a link would fail
    // here.
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO is left in place";
}

TEST_F(AppTest, WrittenSettingsReadBackUnchanged)
{
    // -1 and 7 match no entry in their lists, yet they come back unchanged. The store does no
    // range checks; StartupTest shows such values turned into defaults only at start.
    app::writeSettings({3, -1, 7, 1});
    app::Settings settings;
    app::readSettings(settings);
    EXPECT_EQ(settings.dictionary, 3);
    EXPECT_EQ(settings.searchType, -1);
    EXPECT_EQ(settings.sortType, 7);
    EXPECT_EQ(settings.useSmallCaps, 1);
}

} // namespace
