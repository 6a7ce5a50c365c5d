/*
 * Pins down how a Label stores its texts as an ordered list of language and text pairs. A new
 * label starts with an empty text per language, while setTranslations() can leave it with gaps,
 * repeats or another order, and the tests use that to see how Get, Set and copying cope. The last
 * test covers the separate line counter.
 */
#include "localization/label.h"

#include <gtest/gtest.h>

#include "localization/lines_count.h"

namespace ta {
namespace {

const std::vector<Language> kAll{Language::English, Language::Russian, Language::Kazakh};

TEST(Label, NewLabelHoldsThreeEmptyTextsInLanguageOrder) {
    Label label(7);
    EXPECT_EQ(label.id(), 7);
    EXPECT_EQ(label.Keys(), kAll);
    for (Language l : kAll) EXPECT_EQ(label.Get(l), "");
    EXPECT_EQ(label.translations().size(), 3u);
    EXPECT_EQ(Label().Keys(), kAll);
}

TEST(Label, InitTranslationsLeavesAFilledListAlone) {
    Label label(1);
    label.setTranslations({Translation(Language::Kazakh, "Ойнау")});
    label.InitTranslations();
    // The missing languages are not filled in: one entry is enough for the list to count as
    // filled.
    EXPECT_EQ(label.Keys(), std::vector<Language>{Language::Kazakh});
}

TEST(Label, GetOfAMissingLanguageAddsTheDefaultTextOnce) {
    Label label(3);
    label.setTranslations({Translation(Language::Russian, "Играть")});
    EXPECT_EQ(label.Get(Language::English), "not translated ");
    // Get() is not a pure read: asking for a missing language grew the list from one entry to two.
    EXPECT_EQ(label.translations().size(), 2u);
    EXPECT_EQ(label.Get(Language::English), "not translated ");
    EXPECT_EQ(label.translations().size(), 2u);
    EXPECT_EQ(label.Get(Language::Russian), "Играть");
}

TEST(Label, SetReplacesInPlaceOrAppends) {
    Label label(4);
    label.setTranslations({Translation(Language::Russian, "a"), Translation(Language::English, "b")});
    label.Set(Language::Russian, "c");
    label.Set(Language::Kazakh, "d");
    ASSERT_EQ(label.translations().size(), 3u);
    // Entries keep the order in which they were stored, not language order, so Russian stays ahead
    // of English.
    EXPECT_EQ(label.translations()[0].toString(), "Russian:c");
    EXPECT_EQ(label.translations()[1].toString(), "English:b");
    EXPECT_EQ(label.translations()[2].toString(), "Kazakh:d");
}

TEST(Label, CopyWithOtherIdFillsEveryLanguageAndTheLastRepeatWins) {
    Label russianOnly(5);
    russianOnly.setTranslations({Translation(Language::Russian, "Пауза"), Translation(Language::Russian, "Стоп")});
    Label copy = russianOnly.CopyWithOtherId(9);
    EXPECT_EQ(copy.id(), 9);
    EXPECT_EQ(copy.Keys(), kAll);
    EXPECT_EQ(copy.Get(Language::English), "");
    EXPECT_EQ(copy.Get(Language::Russian), "Стоп");
    EXPECT_EQ(copy.Get(Language::Kazakh), "");
    EXPECT_EQ(russianOnly.id(), 5);
    EXPECT_EQ(copy.toString(), "Label (id:9).[English:, Russian:Стоп, Kazakh:]");
}

TEST(LinesCount, CountsLinesByLineFeeds) {
    struct Case {
        std::string text;
        // One more than the number of line feeds, except 0 for empty text: "ends\n" gives 2, and a
        // carriage return adds nothing.
        int lines;
    } cases[] = {{"", 0}, {"one line", 1}, {"a\nb\nc", 3}, {"a\r\nb", 2}, {"ends\n", 2}};
    for (const Case& c : cases) EXPECT_EQ(LinesCount(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace ta
