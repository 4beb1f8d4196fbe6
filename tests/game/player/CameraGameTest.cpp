// The level camera: its size from the width, following the player between the walls, and the
// two shakes.
#include <gtest/gtest.h>

#include "PlayerTestSupport.h"

using namespace game;
using namespace playertest;

namespace {

// Steps a test world and reads back the camera's transform and its class-wide fields. The follow
// and shake tests hand the camera a plain target, move or shake by hand, and compare positions
// after a step. Those class-wide fields outlive a scene, so they are reset before and after a
// test, while the fixture's world still exists.
class Camera : public ::testing::Test {
protected:
    void SetUp() override { ResetStatics(); }
    void TearDown() override { ResetStatics(); }
    // A plain object the camera follows.
    engine::Transform* Follow(CameraGame* cam, float x) {
        auto* g = engine::GameObject::Create("target");
        g->transform()->SetPosition({x, 0, 0});
        cam->OnStartPlayer(g->transform());
        return g->transform();
    }
    engine::TestWorld world{8};
};

TEST_F(Camera, SizeRoundsToTheEvenHundredth) {
    // The width is half of the visible width: 10 / (16/9) = 5.625, kept to hundredths. It also
    // keeps the view inside the walls, with limits at 0 + 10 = 10 and 40 - 10 = 30.
    CameraGame* cam = MakeCamera(0, 40, 10);
    EXPECT_FLOAT_EQ(cam->main->orthographicSize(), 5.62f) << "562.5 rounds to the even 562";
    EXPECT_FLOAT_EQ(cam->leftWallPosition, 10);
    EXPECT_FLOAT_EQ(cam->rightWallPosition, 30);
    EXPECT_EQ(CameraGame::current.get(), cam);
    engine::Object::DestroyImmediate(cam->gameObject());
    EXPECT_FALSE(CameraGame::current);

    CameraGame* fromCamera = MakeCamera(0, 40, 0);
    EXPECT_NEAR(fromCamera->width, 5.0f * 16.0f / 9.0f, 1e-5f) << "width 0 is taken from the camera";
}

TEST_F(Camera, FollowsBetweenTheWalls) {
    CameraGame* cam = MakeCamera(0, 40, 10);
    cam->slide = 2;
    engine::Transform* target = Follow(cam, 5);
    struct Case {
        float playerX, cameraX, normal;
    };
    // With slide 2 the target may get 2 units ahead before the camera moves: 12 leaves it at 10,
    // 22 pulls it to 20. The order matters, since the camera keeps its place between cases. The
    // normal is (20 - 10) / (30 - 10) = 0.5.
    for (Case c : {Case{5, 10, 0}, Case{12, 10, 0}, Case{22, 20, 0.5f}, Case{32, 30, 1}, Case{60, 30, 1}}) {
        target->SetPosition({c.playerX, 0, 0});
        world.Step(1);
        EXPECT_FLOAT_EQ(cam->transform()->position().x, c.cameraX) << c.playerX;
        EXPECT_FLOAT_EQ(CameraGame::normalDist, c.normal) << c.playerX;
        EXPECT_FLOAT_EQ(cam->transform()->position().y, 3) << "y stays where the camera woke";
    }
}

TEST_F(Camera, LevelNoWiderThanTheView) {
    // The limits cross here, 0 + 10 = 10 against 12 - 10 = 2, so there is no range left to clamp
    // into.
    CameraGame* cam = MakeCamera(0, 12, 10);
    engine::Transform* target = Follow(cam, 3);
    for (float x : {-5.0f, 3.0f, 20.0f}) {
        target->SetPosition({x, 0, 0});
        world.Step(1);
        EXPECT_FLOAT_EQ(cam->transform()->position().x, 6) << "stays at the middle of the walls";
        EXPECT_TRUE(std::isfinite(CameraGame::normalDist));
    }
    cam->ClampPosition(cam->main);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 6);
}

TEST_F(Camera, ShakesReturnToTheFollowPosition) {
    CameraGame* cam = MakeCamera(0, 40, 10);
    Follow(cam, 20);
    world.Step(1);
    const float restX = cam->transform()->position().x;

    cam->Snake({0, 0, 0}, 0.5f);
    cam->Snake({0.2f, 0.2f, 3}, 0);
    EXPECT_EQ(cam->snakeTimer, 0) << "no shake without a distance or a time";

    cam->Snake({0.2f, 0.1f, 3}, 0.3f);
    world.Step(1);
    EXPECT_NE(cam->transform()->localEulerAngles().z, 0);
    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, restX);
    // Compared as an angle difference, because a tilt of 360 degrees is no tilt either.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0, cam->transform()->localEulerAngles().z), 0, 1e-4f)
        << "the last step leaves no tilt";

    CameraGame::snake = false;
    cam->Snake({0.2f, 0.1f, 3}, 0.3f);
    cam->PingPongSnake(0.3f, 6, 0.5f);
    EXPECT_LE(cam->snakeTimer, 0);
    EXPECT_LE(cam->timerPingPong, 0);
    CameraGame::snake = true;

    cam->PingPongSnake(0.3f, 6, 0.5f);
    float farthest = 0;
    for (int i = 0; i < 40; ++i) {
        world.Step(1);
        farthest = std::max(farthest, std::fabs(cam->transform()->position().x - restX));
    }
    EXPECT_LE(farthest, 0.3f + 1e-4f) << "offsets never pile up";
    EXPECT_GT(farthest, 0.05f);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, restX);
}

}  // namespace
