/*
 * Dresses a new zombie, moves it each frame and picks its animations when the player kicks it or
 * dies. Initialize comes first: it binds the zombie, subscribes to the player's death and sets the
 * sprites, start animation and first wounds. OnUpdate then keeps the distances, foot points and
 * stateAnimator current; OnPlayerDeath chooses by the stored state and OnDeath by the stored
 * barricade distance. The subscription ends with the zombie's death or the component's
 * destruction, whichever comes first.
 */
#include "game/zombies/ZombieBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "game/damage/DamageOfSprite.h"
#include "game/damage/SpriteHoles.h"
#include "game/player/Player.h"
#include "game/player/PlayerMove.h"
#include "game/zombies/ZombieAnimatorPain.h"
#include "game/zombies/ZombieInHome.h"
#include "game/zombies/ZombieServices.h"

namespace game {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

namespace {

engine::Transform* PlayerTransform() {
    IZombiePlayer* p = ZombieServices::Player();
    return p ? p->PlayerTransform() : nullptr;
}

// A missing player counts as not dead, so callers that need a living one must also check that a
// player exists.
bool PlayerDead() {
    IZombiePlayer* p = ZombieServices::Player();
    return p && p->PlayerIsDead();
}

// The list must not be empty; callers test that first. The upper bound of the integer Range is
// exclusive, so the index stays below size().
template <class T> const T& Pick(const std::vector<T>& list) {
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// During a transition this is the state being entered, so tests on name or tag already match the
// new state while the blend still runs. Without a zombie or animator it is an empty state.
engine::AnimatorStateInfo ZombieBehaviour::BaseState() const {
    ZombieInHome* z = zombie.get();
    engine::Animator* a = z ? z->animator.get() : nullptr;
    if (!a) return {};
    return a->IsInTransition(0) ? a->GetNextAnimatorStateInfo(0) : a->GetCurrentAnimatorStateInfo(0);
}

// World position of the foot point, following the foot sprite's present pose; the zero vector
// without a foot.
Vector3 ZombieBehaviour::FootPoint(const engine::SpriteRenderer* foot) const {
    return foot ? foot->transform()->TransformPoint(localFootPosition) : Vector3{};
}

// ------------------------------------------------------------------ set-up

void ZombieBehaviour::Initialize(ZombieInHome* newZombie) {
    if (Player* p = Player::onStage.get()) {
        // A behaviour whose object is gone is not called.
        engine::ObjectRef<ZombieBehaviour> self(this);
        // The owner passed as the last argument is the key by which StopListening removes this
        // handler again.
        p->onDeath.Add(
            [self] {
                if (ZombieBehaviour* b = self.get()) b->OnPlayerDeath();
            },
            this);
        listening_ = true;
    }
    zombie = newZombie;
    ZombieInHome* z = zombie.get();
    if (!z) return;

    // The foot point sits at the top of the foot sprite's rectangle.
    const engine::Sprite* footSprite = leftFoot && leftFoot->sprite() ? leftFoot->sprite().get() : nullptr;
    // Height in pixels over pixels per unit gives local units: 64 px at 100 per unit is 0.64. The
    // left foot's sprite serves both feet.
    localFootPosition = footSprite ? Vector3{0, footSprite->rect().height / footSprite->pixelsPerUnit(), 0} : Vector3{};
    // Remembers whether the player was already dead when this zombie appeared; OnPlayerDeath
    // branches on it.
    playerIsDead = PlayerDead();

    // An empty colour list leaves the zombie's own colour in place.
    if (!colorsBody.empty()) z->colorBody = Pick(colorsBody);
    if (!colorsLegs.empty()) z->colorLegs = Pick(colorsLegs);
    ChangeSprite(z->gameObject(), z->colorBody, z->colorLegs, z->spritesOfBody, z->spritesOfLegs);

    if (engine::Animator* a = z->animator.get()) {
        if (!animationStart.empty()) a->Play(Pick(animationStart), 0, 0.0f);
        const auto& params = a->parameters();
        // Entries naming a parameter the controller lacks, or one that is neither bool nor float,
        // are passed over.
        for (const auto& e : animatorParameter) {
            for (const auto& p : params) {
                if (p.name != e.parameterName) continue;
                if (p.type == engine::AnimatorControllerParameterType::Bool) a->SetBool(p.name, e.boolValue);
                else if (p.type == engine::AnimatorControllerParameterType::Float) a->SetFloat(p.name, e.floatValue);
                break;
            }
        }
        // A tiny step, at most 0.01 s, makes the start state and the parameters take effect now.
        a->Update(std::min(engine::Time::deltaTime, 0.01f));
    }

    // Shared by all zombies and moved on only after ChangeSprite has used it, so the next zombie's
    // picks are shifted by one. From 0 it jumps to a random number from 1 to 399.
    const int r = ZombieCharacteristic::randomSkin;
    ZombieCharacteristic::randomSkin = r == 0 ? engine::Random::Range(1, 400) : r + 1;
    RandomDamageSprites(z);
}

void ZombieBehaviour::ChangeSprite(engine::GameObject* parent, engine::Color colorBody, engine::Color colorLegs,
                                   const RendererList& body, const RendererList& legs) {
    // Inactive children are collected too, so hidden parts are also dressed. The passes depend on
    // their order: random skins are chosen first, and the meat sprites are then matched to the
    // skins that resulted.
    renders.clear();
    if (parent)
        for (auto* r : parent->GetComponentsInChildren<engine::SpriteRenderer>(true)) renders.push_back(r);
    for (const auto& r : body)
        if (r) r->SetColor(colorBody);
    for (const auto& r : legs)
        if (r) r->SetColor(colorLegs);

    for (auto& e : randomSprites) {
        const int n = static_cast<int>(e.sprites.size());
        if (n == 0) continue;
        auto pick = [&e, n](engine::SpriteRenderer* r) {
            // The double remainder keeps the index in 0..n-1 even for a negative sum: with n = 4,
            // a sum of 9 gives 1 and a sum of -3 also gives 1.
            const int k = ((e.lastSelected + ZombieCharacteristic::randomSkin) % n + n) % n;
            r->SetSprite(e.sprites[static_cast<size_t>(k)]);
            // A step of 1 to n-1 is never a multiple of n, so two picks in a row from one entry
            // differ in index. A single sprite is handled apart because Range(1, 1) would be
            // empty.
            e.lastSelected += n == 1 ? 1 : engine::Random::Range(1, n);
        };
        bool replaced = false;
        // Every renderer showing the placeholder sprite gets a pick of its own.
        if (e.replace)
            for (const auto& ref : renders)
                if (engine::SpriteRenderer* r = ref.get(); r && r->sprite() == e.replace) {
                    pick(r);
                    replaced = true;
                }
        if (replaced) continue;
        // With no placeholder found, only one renderer is changed: the first that already shows
        // one of the entry's own sprites, searched in the order of that list.
        bool done = false;
        for (const auto& s : e.sprites) {
            if (!s) continue;
            for (const auto& ref : renders)
                if (engine::SpriteRenderer* r = ref.get(); r && r->sprite() == s) {
                    pick(r);
                    done = true;
                    break;
                }
            if (done) break;
        }
    }

    ZombieInHome* z = zombie.get();
    if (!z || meatSkinSprites.empty()) return;
    for (const auto& ref : renders) {
        engine::SpriteRenderer* r = ref.get();
        if (!r || !r->sprite()) continue;
        for (const auto& m : meatSkinSprites) {
            // The first entry for a skin decides, even when the zombie has no meat renderer for
            // that part.
            if (m.skin != r->sprite()) continue;
            if (engine::SpriteRenderer* meat = z->GetMeatRenderBySkin(r->gameObject())) meat->SetSprite(m.meat);
            break;
        }
    }
}

void ZombieBehaviour::RandomDamageSprites(ZombieInHome* target) {
    if (!target || !DamageOfSprite::areaEnabled || !bodyWithDamage || target->spritesRigidbodies.empty()) return;
    // The holes are shot from the player's hands; without a player there is no shot.
    IZombiePlayer* player = ZombieServices::Player();
    engine::Transform* hands = player ? player->PlayerHands() : nullptr;
    if (!hands) return;
    const Vector3 weapon = hands->position();

    // Half the blood texture's width in world units: 32 px at 100 per unit gives 0.16. It stays 0
    // without a texture or sprite, and the box around a hole then shrinks to a point.
    float r = 0;
    const engine::SpriteRenderer* first = target->spritesRigidbodies[0].get();
    const engine::Texture2D* blood = SpriteHoles::GetBloodTexture(target->materialHolesSkin.get());
    if (blood && first && first->sprite())
        r = static_cast<float>(blood->width()) / first->sprite()->pixelsPerUnit() * 0.5f;

    for (auto& d : bodyDamage) {
        engine::SpriteRenderer* render = d.render.get();
        // `random` is the chance that this part is wounded at all: at 0.3 about three zombies in
        // ten get holes here.
        if (!render || engine::Random::value() > d.random) continue;
        // A copy to draw from: each rectangle is used at most once per call, and the entry's own
        // list stays whole.
        std::vector<engine::Rect> working = d.localRects;
        for (int j = 0; j < d.maxHoles && !working.empty(); ++j) {
            const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(working.size())));
            const engine::Rect rect = working[k];
            working.erase(working.begin() + static_cast<std::ptrdiff_t>(k));
            // x and y are the rectangle's centre and width and height its half sizes: x 0.1 with
            // width 0.05 spans 0.05 to 0.15.
            const float lx = rect.x + engine::Random::Range(-rect.width, rect.width);
            const float ly = rect.y + engine::Random::Range(-rect.height, rect.height);
            const Vector3 point = render->transform()->TransformPoint({lx, ly, 0});
            target->AddHole(render->gameObject(), point, weapon, true);
            --d.maxHoles;
            const engine::Bounds cube{point, Vector3{2 * r, 2 * r, 2 * r}};
            // A hole near a seam must show on both sides, so each neighbour whose bounds touch the
            // box of side 2r gets one at the same point.
            for (const auto& near : d.nearbyRender)
                if (engine::SpriteRenderer* n = near.get(); n && n->bounds().Intersects(cube))
                    target->AddHole(n->gameObject(), point, weapon, true);
        }
    }
}

// ------------------------------------------------------------------ per frame

void ZombieBehaviour::OnUpdate() {
    ZombieInHome* z = zombie.get();
    engine::Transform* player = PlayerTransform();
    if (!z || z->isDead || !player) return;
    const bool playerAlive = !PlayerDead();
    engine::Transform* self = z->transform();

    distToPlayer = z->distanceToPlayer();
    // Keeps the two 1.5 apart. The shares add up to 1, so the whole shortfall is made good in one
    // frame: at 1.2 the player gives way by 0.12 and the zombie by 0.18. A ragdoll moving left
    // takes 0.9 of it, which spares the player most of the push.
    if (distToPlayer.x < 1.5f && playerAlive) {
        const Vector3 pos = self->position();
        currentSpeed = pos - lastPosition;
        lastPosition = pos;
        const float a = std::fabs(distToPlayer.x - 1.5f);
        const bool backwardRagdoll = z->isRagdoll && currentSpeed.x < 0;
        const float playerShare = backwardRagdoll ? 0.1f : 0.4f;
        const float zombieShare = backwardRagdoll ? 0.9f : 0.6f;
        player->Translate({-playerShare * a, 0, 0});
        self->Translate({zombieShare * a, 0, 0});
        // A limp zombie's bodies are shifted along x as well; their y and z stay as they are.
        if (z->isRagdoll)
            for (const auto& rb : z->rigidbodies)
                if (rb) {
                    engine::Transform* t = rb->transform();
                    const Vector3 p = t->position();
                    t->SetPosition({p.x + zombieShare * a, p.y, p.z});
                }
    }

    engine::Animator* anim = z->animator.get();
    // The rest follows the animation, so during a ragdoll stateAnimator, the foot points and the
    // barricade distance keep their last values.
    if (z->isRagdoll || !anim || !anim->enabled()) return;
    stateAnimator = BaseState();

    const float speedMove = z->speedMove;
    if (speedMove != 0) {
        // A step for this frame, not a speed per second: -1.5 at normal animation speed and 0.02 s
        // gives -0.03. The maxDeltaTime cap stops a long frame from throwing the zombie forward.
        currentSpeed = {speedMove * stateAnimator.speed * stateAnimator.speedMultiplier *
                            std::min(z->maxDeltaTime, engine::Time::deltaTime),
                        0, currentSpeed.z};
        // Steers towards the player's height while x keeps its full step: at a distance of (3, 4)
        // the sine is -0.8, so an x step of -0.03 adds -0.024 in y. Not done at a barricade, where
        // the wall is the goal.
        if (!ZombieServices::Barricade() && distToPlayer.x < 12 && currentSpeed.x < 0 && std::fabs(distToPlayer.y) > 0.2f)
            currentSpeed.y = std::fabs(currentSpeed.x) * std::sin(std::atan2(-distToPlayer.y, distToPlayer.x));
        if (speedMove < 0 && stateAnimator.IsTag("move") && z->IsStand() && leftFoot && rightFoot &&
            (anim->GetFloat("painLegsScale") != 0 || anim->GetFloat("painScale") != 0)) {
            // While pain distorts the walk, the step is taken from the feet instead, so that they
            // don't slide. Each difference is how far the body must move to put that foot back
            // where it stood last frame.
            footDistLeft.x = leftLastPosition.x - FootPoint(leftFoot.get()).x;
            footDistRight.x = rightLastPosition.x - FootPoint(rightFoot.get()).x;
            const float lx = leftFoot->transform()->position().x;
            const float rx = rightFoot->transform()->position().x;
            // The foot further left decides if it slipped right; failing that, the other foot, or
            // 0, so v is never positive and a hurt zombie doesn't walk backwards. Left foot
            // leading, 4.00 last frame and 4.05 now: v is -0.05 and the body's step returns the
            // foot to 4.00.
            float v;
            if (lx < rx && footDistLeft.x < 0) v = footDistLeft.x;
            else if (rx < lx && footDistRight.x < 0) v = footDistRight.x;
            else if (footDistLeft.x < 0 && footDistRight.x < 0) v = std::max(footDistLeft.x, footDistRight.x);
            else v = std::min({footDistLeft.x, footDistRight.x, 0.0f});
            footSpeed.x = v;
            currentSpeed.x = Mathf::Clamp(v, -0.3f, 0.3f);
        }
        self->SetPosition(self->position() + currentSpeed);
    } else if (z->IsStand() && leftFoot && rightFoot &&
               ((z->painAnimator && z->painAnimator->enabled()) || anim->IsInTransition(0))) {
        // In this branch the two fields hold the foot points themselves, not differences as above.
        // A standing zombie is shifted so that its leading foot stays planted while pain or a
        // blend moves the body; the clamps limit a sudden jump of pose.
        footDistLeft = FootPoint(leftFoot.get());
        footDistRight = FootPoint(rightFoot.get());
        const bool leftLeads = footDistLeft.x < footDistRight.x;
        const Vector3 d = leftLeads ? leftLastPosition - footDistLeft : rightLastPosition - footDistRight;
        footSpeed = d;
        currentSpeed = {Mathf::Clamp(d.x, -0.25f, 0.5f), Mathf::Clamp(d.y, -0.2f, 0.2f), currentSpeed.z};
        self->SetPosition(self->position() + currentSpeed);
    }
    // Taken after the step above; taken before it, the zombie's own step would count as foot slip
    // in the next frame.
    if (leftFoot) leftLastPosition = FootPoint(leftFoot.get());
    if (rightFoot) rightLastPosition = FootPoint(rightFoot.get());

    if (IZombieBarricade* barricade = ZombieServices::Barricade()) {
        const Vector3 leg = z->positionLegBody();
        const Vector3 b = barricade->BarricadePosition();
        distBarricade = {leg.x - b.x, leg.y - b.y};
        // While a barricade stands, it takes the player's place for the animator parameter below,
        // so the zombie's distance is measured to the wall.
        distToPlayer = distBarricade;
        // With an attackDist of 2 the legs are held at least 1.5 from the wall: at 1.2 the zombie
        // is moved back by 0.3.
        const float reach = 0.75f * z->attackDist;
        if (distBarricade.x < reach) self->Translate({std::fabs(distBarricade.x - reach), 0, 0});
    }

    // Every third frame, cut to hundredths: 2.347 becomes 2.34. The writes stop once the player is
    // dead, so the 999 set by OnPlayerDeath stays.
    if (engine::Time::frameCount % 3 == 0 && playerAlive)
        anim->SetFloat("distanceToPlayer", std::floor(distToPlayer.x * 100.0f) / 100.0f);
}

// ------------------------------------------------------------------ the kick

bool ZombieBehaviour::OnPlayerStrike(const std::string& tag) {
    // Answers true only when the kick lands. The distance is asked of the zombie, not read from
    // distToPlayer, which may hold the distance to the barricade.
    ZombieInHome* z = zombie.get();
    if (!z || z->distanceToPlayer().x > 3.5f || z->isRagdoll || z->isDead || engine::Time::time < timeMarkStrikePlayer)
        return false;
    engine::Animator* anim = z->animator.get();
    if (!anim) return false;
    // A tag limits the kick to zombies whose current state carries it; an empty one accepts any
    // state.
    if (!tag.empty() && !anim->GetCurrentAnimatorStateInfo(0).IsTag(tag)) return false;
    stateAnimator = BaseState();
    // A zombie in its ambush pose ignores kicks for its first 0.3 s unless it is already blending.
    if (stateAnimator.IsTag("ambush") && z->timeAlive() < 0.3f && !anim->IsInTransition(0)) return false;

    // A random start within the first tenth of the clip, so that repeated kicks don't look
    // identical.
    const float r = engine::Random::value() * 0.1f;
    auto play = [anim, r](const char* s) { anim->Play(s, 0, r); };
    auto fade = [anim, r](const char* s) { anim->CrossFade(s, 0.05f, 0, r); };
    const bool upright = z->IsVerticalBody();
    const bool standing = z->IsStand();
    // The order matters: a missing foot or leg outranks the running states, and those outrank the
    // plain standing reactions.
    if (upright && (anim->GetBool("destroyFootAny") || anim->GetBool("destroyLegAny"))) {
        fade("ПолучитьУдарСпина");
    } else if (stateAnimator.IsName("Бег") || stateAnimator.IsName("УдарРазбег") || stateAnimator.IsName("ИдтиБыстро")) {
        play("ПолучитьУдарСтоять");
    } else if (standing && (z->speedMove == 0 || engine::Random::Range(0, 5) == 1)) {
        // A zombie at rest always reacts this way, a moving one in about one kick out of five.
        play("ПолучитьУдарПрисесть");
    } else if (standing) {
        play("ПолучитьУдар");
    } else if (upright) {
        fade("ПолучитьУдарСпина");
    } else {
        z->ragdollBodyMaxSpeed = 0.1f;
        // Higher aggression shortens the time: 0.5 gives 1.5, 1 or more gives 0.5, and 0 or a
        // negative value gives 2.5. These fields are filled before ActivationRagdoll so that they
        // are in place when it runs.
        z->ragdollLiveStartTime = z->aggressionScale >= 0 ? 2.5f - 2.0f * std::min(z->aggressionScale, 1.0f) : 2.5f;
        z->ragdollMoveBody = z->headRigidbody;
        z->ActivationRagdoll();
    }
    anim->Update(engine::Time::smoothDeltaTime);
    // The check at the top refuses further kicks for half a second, so one kick can't be counted
    // twice within that time.
    timeMarkStrikePlayer = engine::Time::time + 0.5f;
    ++PlayerMove::strikeLegHits;
    return true;
}

// ------------------------------------------------------------------ deaths

void ZombieBehaviour::OnPlayerDeath() {
    ZombieInHome* z = zombie.get();
    engine::Animator* anim = z ? z->animator.get() : nullptr;
    if (!anim) return;
    // A distance this large tells the animator that nobody is in reach.
    anim->SetFloat("distanceToPlayer", 999);
    // The random blend time keeps a group of zombies from breaking into a run in step.
    auto run = [anim] { anim->CrossFade("БегБыстрый", engine::Random::Range(0.1f, 1.0f)); };
    // The state last stored by OnUpdate or OnPlayerStrike, not one read afresh here.
    const auto& s = stateAnimator;
    // Set already means that the player was dead when this zombie appeared, or that this handler
    // has run before.
    if (playerIsDead && z->IsStand()) return run();
    if (s.IsName("УдарГоловой")) return run();
    if (!playerIsDead && (s.IsName("Удар") || s.IsName("УдарРазбег"))) {
        anim->CrossFade("ЖратьУдары", 0.1f);
        // Marks the death as handled: another call finds the flag set and no longer takes this
        // branch.
        playerIsDead = true;
        return;
    }
    // Zombies attacking from a low or lying pose pass to a matching low state, since a run would
    // make them jump upright.
    if (s.IsName("УдарСидячий") || s.IsName("УпалНачатьУдар")) {
        anim->CrossFade("ИдтиПолзком", engine::Random::Range(0.1f, 0.3f));
        return;
    }
    if (s.IsName("УдарЛежачий")) {
        anim->CrossFade("ИдтиПолзкомБезНог", 0.1f);
        return;
    }
    if (s.IsName("УдарЛёжаНаСпине")) {
        anim->CrossFade("ЛежатьСпина", engine::Random::Range(0.1f, 0.2f));
        return;
    }
    // Whoever is not standing and matched nothing above keeps its present animation.
    if (z->IsStand()) run();
}

// Can be called repeatedly: the flag makes later calls do nothing, and a player who is already
// gone is passed over.
void ZombieBehaviour::StopListening() {
    if (!listening_) return;
    listening_ = false;
    if (Player* p = Player::onStage.get()) p->onDeath.RemoveOwner(this);
}

// The distance is the one OnUpdate last stored. An impulse changes velocity by force over mass, so
// a body of mass 0.5 gains 4 units per second to the right.
void ZombieBehaviour::OnDeath() {
    StopListening();
    ZombieInHome* z = zombie.get();
    if (!z || std::fabs(distBarricade.x) > 3) return;
    // Died at the barricade: the body slides away from it.
    for (const auto& rb : z->rigidbodies)
        if (rb) rb->AddForce({2, 0}, engine::ForceMode2D::Impulse);
}

// Covers a zombie removed while alive; after OnDeath this does nothing.
void ZombieBehaviour::OnDestroy() { StopListening(); }

void ZombieBehaviour::OnCloned(const engine::CloneMap& map) {
    zombie = map.Remap(zombie);
    leftFoot = map.Remap(leftFoot);
    rightFoot = map.Remap(rightFoot);
    for (auto& d : bodyDamage) {
        d.render = map.Remap(d.render);
        for (auto& n : d.nearbyRender) n = map.Remap(n);
    }
    // These renderers belong to the original; ChangeSprite collects the copy's own.
    renders.clear();
    // The handler was added in the original's name, so the copy isn't subscribed until its own
    // Initialize runs.
    listening_ = false;
}

}  // namespace game
