#include "core/Base64.h"

#include "core/Url.h"
#include "core/Uuid.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <set>
#include <thread>
#include <vector>

namespace orvalen::test {
namespace {

using namespace std::string_view_literals;

TEST(Base64, WritesAndReadsBackEveryLengthAndByte) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""},        {"f", "Zg=="},    {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"\0"sv, "AA=="}, {"\xFB\xFF\xBF"sv, "+/+/"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64(bytes), text);
        EXPECT_EQ(fromBase64(text), bytes) << text;
    }
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(fromBase64(base64(all)), all);
}

TEST(Base64, RefusesWhatItWouldNotHaveWritten) {
    for (const std::string_view text :
         {"Zg"sv, "===="sv, "Zg=A"sv, "Zm9v\n"sv, "Zm-_"sv, "Zm9\xC3"sv, "Zh=="sv, "Zm9="sv, "Zm\0v"sv})
        EXPECT_FALSE(fromBase64(text)) << text;
}

TEST(Url, TellsItsPartsAndTheDecodedComponentsOfThePath) {
    using Components = std::vector<std::string>;
    struct Case {
        const char *address, *scheme, *host, *path;
        bool web;
        Components components;
    };
    const Case cases[] = {
        {"https://a.example/x/y?q=/z#/f", "https", "a.example", "/x/y", true, {"x", "y"}},
        {"HTTPS://A.example", "https", "A.example", "/", true, {}},
        {"https://a.example/?x", "https", "a.example", "/", true, {}},
        {"https://a.example/x#y", "https", "a.example", "/x", true, {"x"}},
        {"http://user:secret@a.example:8080//x///y//", "http", "a.example", "//x///y//", true, {"x", "y"}},
        {"http://[::1]:80/x", "http", "[::1]", "/x", true, {"x"}},
        {"http://a.example/%49D/@b:c%2fd%20%3F",
         "http",
         "a.example",
         "/%49D/@b:c%2fd%20%3F",
         true,
         {"ID", "@b:c/d ?"}},
        {"https:a.example", "https", "", "a.example", false, {}},
        {"javascript:alert(1)", "javascript", "", "alert(1)", false, {}},
        {"spotify:playlist:ID", "spotify", "", "playlist:ID", false, {}},
        {"//a.example/x", "", "a.example", "/x", false, {"x"}},
        {"a/b:c", "", "", "a/b:c", false, {"a", "b:c"}},
        {"ID", "", "", "ID", false, {"ID"}},
    };
    for (const Case& c : cases) {
        const auto url = parseUrl(c.address);
        ASSERT_TRUE(url) << c.address;
        EXPECT_EQ(url->scheme, c.scheme) << c.address;
        EXPECT_EQ(url->host, c.host) << c.address;
        EXPECT_EQ(url->path, c.path) << c.address;
        EXPECT_EQ(url->isWeb(), c.web) << c.address;
        EXPECT_EQ(pathComponents(*url), c.components) << c.address;
    }
}

TEST(Url, IsNoneWithACharacterThatNoAddressHolds) {
    for (const std::string text :
         {"", "https://a.example/x ", "https://a.example/x\n", "https://a.example/ü",
          "https://a.example/x\\y", "https://a.example/%4", "https://a.example/%4g", ":x", "1a:x", "%61:x"})
        EXPECT_FALSE(parseUrl(text)) << testing::PrintToString(text);
}

TEST(Url, ASegmentReachesNowhereElse) {
    for (const char* good : {"37i9dQZF1DX", "...", "a%20b", "~-_!$&'()*+,;=:@"})
        EXPECT_TRUE(isPathSegment(good)) << good;
    for (const char* bad :
         {"", ".", "..", "%2e", "%2E.", "a/b", "a%2Fb", "a%5cb", "a?b", "a#b", "a b", "ü", "a%2", "a[b"})
        EXPECT_FALSE(isPathSegment(bad)) << testing::PrintToString(bad);
}

TEST(Uuid, ReadsEitherCaseWritesUpperCaseAndTakesNoOtherText) {
    const auto mixed = UUID::parse("00112233-4455-6677-8899-AaBbCcDdEeFf");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->toString(), "00112233-4455-6677-8899-AABBCCDDEEFF");
    for (const char* text : {"", "00112233-4455-6677-8899-AABBCCDDEEF",
                             "00112233-4455-6677-8899-AABBCCDDEEFF0", "00112233-4455-6677-8899-AABBCCDDEEFG",
                             "0011223-34455-6677-8899-AABBCCDDEEFF", "00112233 4455 6677 8899 AABBCCDDEEFF"})
        EXPECT_FALSE(UUID::parse(text)) << text;
}

TEST(Uuid, DrawsDistinctVersion4ValuesOnEveryThread) {
    std::vector<std::vector<UUID>> drawn(2, std::vector<UUID>(1000));
    {
        std::vector<std::jthread> threads;
        for (auto& values : drawn)
            threads.emplace_back([&values] { std::ranges::generate(values, UUID::random); });
    }
    std::set<UUID> distinct;
    for (const auto& values : drawn)
        for (const UUID& value : values) {
            EXPECT_THAT(value.toString(), testing::MatchesRegex(".{14}4.{4}[89AB].{16}"));
            distinct.insert(value);
        }
    EXPECT_EQ(distinct.size(), 2000U);
}

} // namespace
} // namespace orvalen::test
