/*
 * Checks the label file that ships with the game, not made-up data: each label must be complete
 * and have a unique id, and the interface font must be able to draw its texts.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/platform_setup.h"
#include "localization/labels_data.h"
#include "platform/render/font.h"

namespace ta {
namespace {

/// The shipped labels, as the game loads them.
const std::vector<Label>& shipped() {
    // Loaded on the first call and then shared by both tests, each of which registers the types
    // before calling this.
    static std::unique_ptr<LabelsData> labels = LabelsData::loadOrCreate({TA_SOURCE_ASSETS});
    return labels->ownLabels();
}

TEST(ShippedLabels, EveryLabelHasOneTextInEachLanguageAndAnIdOfItsOwn) {
    registerAllTypes();
    ASSERT_FALSE(shipped().empty());
    std::set<int> ids;
    for (const Label& label : shipped()) {
        SCOPED_TRACE(label.toString());
        EXPECT_TRUE(ids.insert(label.id()).second) << "id " << label.id() << " occurs twice";
        ASSERT_EQ(label.translations().size(), 3u);
        EXPECT_EQ(label.Keys(), (std::vector<Language>{Language::English, Language::Russian, Language::Kazakh}));
        for (const Translation& t : label.translations()) {
            EXPECT_FALSE(t.value.empty()) << languageName(t.key);
            // This is the start of the text that a label stores when it is asked for a language it
            // lacks.
            EXPECT_EQ(t.value.find("not translated"), std::string::npos) << languageName(t.key);
        }
    }
}

TEST(ShippedLabels, TheInterfaceFontDrawsEveryLetterOfEveryLabel) {
    registerAllTypes();
    Font& font = Font::standard();
    // A set, so a character that many labels use is reported once. Line feeds are left out, as
    // they need no glyph.
    std::set<char32_t> missing;
    for (const Label& label : shipped())
        for (const Translation& t : label.translations())
            for (char32_t c : decodeUtf8(t.value))
                if (c != U'\n' && !font.hasGlyph(c)) missing.insert(c);
    for (char32_t c : missing) ADD_FAILURE() << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace ta
