// Our reading of the pattern object's dialect against the platform's pattern component: every
// pattern of the pattern table is refused by our translation exactly when the component refuses
// it (under Wine, the real "VBScript.RegExp"; on Linux, the translation as PCRE2 compiles it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "emulation/pattern_dialect.h"
#include "platform/regexp.h"
#include "support/pattern_cases.h"
#include "support/test_data.h"

namespace {

bool ThePlatformTakes(const platform::WideText& pattern) {
    platform::RegExpRef object = platform::NewPatternObject();
    platform::SetPatternText(object, pattern);
    return platform::Execute(object, platform::WideText()) != nullptr;
}

TEST(PatternDialect, RefusesWhatThePatternObjectRefuses) {
    std::vector<PatternCase> cases;
    std::string error;
    ASSERT_TRUE(ParsePatternCases(ReadFileBytes(TestDataPath("pattern/cases.txt")), &cases, &error))
        << error;
    ASSERT_FALSE(cases.empty());
    const bool threadSetUp = platform::RegExpThreadBegin();
    int refused = 0;
    for (const PatternCase& c : cases) {
        const platform::WideText pattern = CasePattern(c);
        std::u16string translated;
        int groups = 0;
        const bool ours = platform::TranslatePattern(pattern, false, &translated, &groups);
        EXPECT_EQ(ours, ThePlatformTakes(pattern)) << "case \"" << c.name << "\"";
        if (!ours) refused++;
    }
    if (threadSetUp) platform::RegExpThreadEnd();
    EXPECT_GT(refused, 0) << "the table holds no pattern the object refuses";
}

}  // namespace
