// A class's own list of its live instances must list them as the scene search does.
#include "engine/core/InstanceList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/TestWorld.h"

using namespace engine;

namespace {

class Listed : public Component, public InstanceList<Listed> {
    ZS_COMPONENT(Listed)
public:
    std::string id;
};
class ListedToo : public Listed {
    ZS_COMPONENT(ListedToo)
};

std::vector<std::string> Ids(const std::vector<Listed*>& v) {
    std::vector<std::string> out;
    for (Listed* l : v) out.push_back(l->id);
    return out;
}

std::vector<std::string> Listing() {
    std::vector<Listed*> v;
    Listed::Active(v);
    return Ids(v);
}

TEST(InstanceList, ListsAsTheSceneSearchDoes) {
    TestWorld world(1);
    auto add = [](GameObject* g, const char* id) { g->AddComponent<Listed>()->id = id; };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* off = GameObject::Create("off", nullptr, false);
    auto* c = GameObject::Create("c", a->transform());
    add(b, "b1");
    add(c, "c1");
    add(off, "off1");
    a->AddComponent<ListedToo>()->id = "a1";  // added last, on the oldest object
    add(b, "b2");
    add(a, "a2");
    auto* disabled = b->AddComponent<Listed>();
    disabled->id = "b3";
    disabled->SetEnabled(false);
    const std::vector<std::string> expected = {"a1", "a2", "b1", "b2", "c1"};
    EXPECT_EQ(Ids(FindObjectsOfType<Listed>()), expected);
    EXPECT_EQ(Listing(), expected);

    // A copy comes after everything made before it; destroyed ones leave at the end of the frame.
    GameObject* copy = Instantiate(a);
    copy->GetComponent<ListedToo>()->id = "copy-a1";
    off->SetActive(true);
    Object::Destroy(b);
    const std::vector<std::string> now = {"a1", "a2", "b1", "b2", "off1", "c1", "copy-a1", "a2", "c1"};
    EXPECT_EQ(Ids(FindObjectsOfType<Listed>()), now);
    EXPECT_EQ(Listing(), now);
    world.Step();
    const std::vector<std::string> after = {"a1", "a2", "off1", "c1", "copy-a1", "a2", "c1"};
    EXPECT_EQ(Ids(FindObjectsOfType<Listed>()), after);
    EXPECT_EQ(Listing(), after);
}

}  // namespace
