/*
 * Checks how the `render` section of a scene file reaches the RenderSettings service when the
 * scene is loaded. The tests load small scenes through the Fixture and read the service's
 * `environment`, or catch the SceneError a bad section throws. The service outlives a single
 * scene, so a load must also reset what the previous one set.
 */
#include "platform/render/render_settings.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace ta::test {
namespace {

RenderSettings& settingsOf(Fixture& f) {
    return *f.engine().service<RenderSettings>();
}

TEST(RenderSettings, TheRenderSectionSetsFogSkyAndAmbient) {
    Fixture f(renderOptions());
    f.load(R"({"render": {"ambient": [0.2, 0.3, 0.4],
                          "fog": {"color": [0.5, 0.6, 0.7], "start": 10, "end": 50},
                          "sky": {"top": [0, 0, 1], "horizon": [1, 1, 1, 1]}},
               "objects": []})");
    const RenderEnvironment& e = settingsOf(f).environment;
    // Colours given with three numbers get an alpha of 1.
    EXPECT_EQ(e.ambient, Vec4(0.2f, 0.3f, 0.4f, 1));
    EXPECT_TRUE(e.fog.enabled);
    EXPECT_EQ(e.fog.color, Vec4(0.5f, 0.6f, 0.7f, 1));
    EXPECT_EQ(e.fog.start, 10);
    EXPECT_EQ(e.fog.end, 50);
    EXPECT_TRUE(e.sky.enabled);
    EXPECT_EQ(e.sky.top, Vec4(0, 0, 1, 1));
    EXPECT_EQ(e.sky.bottom, Sky{}.bottom);  // keys left out keep their defaults
}

TEST(RenderSettings, ASceneWithoutTheSectionGetsTheDefaultsBack) {
    Fixture f(renderOptions());
    // An empty fog object is enough to switch the fog on; its other values stay at their defaults.
    f.load(R"({"render": {"fog": {}, "ambient": [1, 0, 0]}, "objects": []})");
    EXPECT_TRUE(settingsOf(f).environment.fog.enabled);
    // The second load uses the same engine, so fog or ambient left over from the first scene would
    // show here.
    f.load(R"({"objects": []})");
    EXPECT_FALSE(settingsOf(f).environment.fog.enabled);
    EXPECT_FALSE(settingsOf(f).environment.sky.enabled);
    EXPECT_EQ(settingsOf(f).environment.ambient, RenderEnvironment{}.ambient);
}

TEST(RenderSettings, BadValuesNameTheirPlace) {
    struct Case {
        const char* section;
        const char* where;
        const char* problem;
    };
    // `where` is the path to the offending value inside the scene file, and `problem` a fragment
    // looked for in the message. When two values conflict, as with a fog from 40 to 20, the error
    // points at the end and not the start.
    const Case cases[] = {
        {R"({"haze": 1})", "/render/haze", "unknown field 'haze' of the render section"},
        {R"({"fog": {"start": "near"}})", "/render/fog/start", "number"},
        {R"({"fog": {"start": 40, "end": 20}})", "/render/fog/end", "beyond its start"},
        {R"({"sky": {"top": [1, 2]}})", "/render/sky/top", ""},
        {R"({"sky": {"middle": [1, 1, 1]}})", "/render/sky/middle", "unknown field 'middle' of the sky"},
        {R"({"ambient": "grey"})", "/render/ambient", ""},
        {R"([1, 2])", "/render", "object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        Fixture f(renderOptions());
        try {
            f.load(std::string(R"({"objects": [], "render": )") + c.section + "}");
            // Reached only if the load accepted the bad section; without this line such a case
            // would pass unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.pointer, c.where);
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
            EXPECT_EQ(e.file, "Test.json");
        }
    }
}

}  // namespace
}  // namespace ta::test
