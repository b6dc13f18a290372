#include "game/SceneRegistry.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/Navigation.h"
#include "harness/Harness.h"

namespace {

// A row that names a class the registry files under another name would open the wrong scene.
TEST(SceneRegistryTest, EveryRegisteredNameOpensItsOwnClass)
{
    const std::vector<std::string> names = nav::registeredScenes();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        harness::Harness h;
        h.start(nav::createByName(name));
        EXPECT_EQ(h.sceneName(), name);
    }
}

TEST(SceneRegistryTest, UnknownNamesOpenNothing)
{
    EXPECT_EQ(nav::factoryOf(""), nullptr);
    EXPECT_EQ(nav::factoryOf("NoSuchScene"), nullptr);
    EXPECT_EQ(nav::createByName("wakeupview"), nullptr);  // names are exact
}

// Route rows name classes; a misspelt row would be a scene that can never open.
TEST(SceneRegistryTest, RouteRowsNameKnownClassesOrUnbuiltOnes)
{
    std::set<std::string> routed;
    for (const nav::Table& t : nav::tables())
        for (const nav::Route& r : t.rows)
            routed.insert(r.scene);
    for (const std::string& name : nav::registeredScenes())
        routed.erase(name);
    // What is left is not built yet; none of it may be a near-miss of a built name.
    for (const std::string& left : routed)
        for (const std::string& built : nav::registeredScenes()) {
            std::string a = left, b = built;
            for (auto& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (auto& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_NE(a, b) << left << " is routed but " << built << " is built";
        }
}

} // namespace
