/*
 * Builds a row of icons once, on the first non-zero value, and afterwards only slides them between
 * two stored positions. The caller keeps the three lists and must pass the same ones each time: an
 * empty icon list is what triggers the build, and the lists pair up by index.
 */
#include "game/session/ZombieIntervalIcons.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

bool Build(engine::Image* icon, engine::Image* iconRight, std::vector<engine::Image*>& icons,
           std::vector<engine::Vector2>& startPositions, std::vector<engine::Vector2>& targetPositions) {
    engine::RectTransform* a = icon ? icon->rectTransform() : nullptr;
    engine::RectTransform* b = iconRight ? iconRight->rectTransform() : nullptr;
    if (!a || !b) return false;
    const float d = b->anchoredPosition().x - a->anchoredPosition().x;
    icons = {icon, iconRight};
    engine::Transform* parent = icon->transform()->parent();
    // Copies are placed from x 0, not from the left icon, so the row is even only when that icon
    // itself sits at 0.
    for (int i = 2; i <= 5; ++i) {
        engine::GameObject* copy = engine::Instantiate(icon->gameObject(), parent);
        copy->SetName(icon->gameObject()->name() + std::to_string(i));
        if (auto* rt = copy->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition({i * d, 0});
        icons.push_back(copy->GetComponent<engine::Image>());
    }
    startPositions.clear();
    targetPositions.clear();
    const int n = static_cast<int>(icons.size());
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* rt =
            icons[static_cast<size_t>(i)] ? icons[static_cast<size_t>(i)]->rectTransform() : nullptr;
        // A copy without an image still gets an entry, which keeps the three lists in step.
        startPositions.push_back(rt ? rt->anchoredPosition() : engine::Vector2{i * d, 0});
        // Later icons are pulled in more strongly. With d = 100 and six icons, the last starts at
        // 500 and gets 250 * (1 - 0.5 * 5/6), about 146, before the random offset.
        const float x = d * 0.5f * i * (1 - 0.5f * engine::Mathf::Clamp01(static_cast<float>(i) / n));
        targetPositions.push_back({x + engine::Random::Range(-5, 5), static_cast<float>(engine::Random::Range(-5, 0))});
    }
    icon->transform()->SetAsLastSibling();
    iconRight->transform()->SetAsLastSibling();
    return true;
}

}  // namespace

bool MoveZombieIntervalIcons(engine::Image* icon, engine::Image* iconRight, std::vector<engine::Image*>& icons,
                             std::vector<engine::Vector2>& startPositions,
                             std::vector<engine::Vector2>& targetPositions, float value, float maxValue) {
    // Once the icons exist, a value of 0 passes through and puts them back at their start
    // positions.
    if (icons.empty() && (value == 0 || !Build(icon, iconRight, icons, startPositions, targetPositions))) return false;
    const float share = maxValue > 0 ? engine::Mathf::Clamp01(value / maxValue) : 0.0f;
    for (size_t i = 0; i < icons.size() && i < startPositions.size() && i < targetPositions.size(); ++i)
        if (icons[i])
            icons[i]->rectTransform()->SetAnchoredPosition(startPositions[i] +
                                                           (targetPositions[i] - startPositions[i]) * share);
    return true;
}

}  // namespace game
