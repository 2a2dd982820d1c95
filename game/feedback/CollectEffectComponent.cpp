/*
 * Plays bursts of pieces that pop up from a start point, fall back and then curve to an end point.
 * ShowCollectEffect queues a command, and Update passes the frame time to Step, which moves each
 * queued command on through StepCommand. A piece is moved by hand while it falls and by a tween
 * once it drops below the start height. CompleteCommand then runs the callback and ReleaseCommand
 * destroys the pieces. A callback may call back into this component and change the command list,
 * so the order of steps around it matters.
 */
#include "game/feedback/CollectEffectComponent.h"

#include "engine/audio/SoundComponent.h"
#include "engine/core/Clock.h"
#include "engine/framework/Resources.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SoundId.h"
#include "game/entry/GameEntry.h"
#include "game/feedback/SoundExtension.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tc::game {

namespace {
// Over the dialogs (group 2) and under the banner strip.
constexpr int kRootSortingOrder = 25000;
} // namespace

CollectEffectComponent::CollectEffectComponent() = default;
CollectEffectComponent::~CollectEffectComponent() = default;

void CollectEffectComponent::Load(const PrefabFields& fields) {
    FrameworkComponent::Load(fields);
    MaxRadius = fields.Value("MaxRadius", MaxRadius);
    // At least one point is needed: zero would leave the curve without its end point, and a
    // negative count would become a huge size in the resize calls.
    PathCount = std::max(1, fields.Value("PathCount", PathCount));
    LaunchInterval = fields.Value("LaunchInterval", LaunchInterval);
    RotSpeed = fields.Value("RotSpeed", RotSpeed);
    InitSpeed = fields.Value("InitSpeed", InitSpeed);
    G = fields.Value("G", G);
    m_CoinTemplatePath = fields.Value("coinTemplate", m_CoinTemplatePath);
    m_DiamondTemplatePath = fields.Value("diamondTemplate", m_DiamondTemplatePath);
}

Transform* CollectEffectComponent::CollectEffectInstanceRoot() {
    // The root is held by handle, so if its object has been destroyed, the next launch makes a new
    // one.
    if (!m_Root.Alive()) {
        SceneObject* root = GetScene().CreateObject("CollectEffectRoot");
        root->AddComponent<RectTransform>()->Stretch();
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetSortingOrder(kRootSortingOrder);
        m_Root = Handle<SceneObject>(root);
    }
    return &m_Root->GetTransform();
}

// Null clears the handle, and the next launch then creates the default canvas root.
void CollectEffectComponent::SetCollectEffectInstanceRoot(Transform* root) {
    m_Root = Handle<SceneObject>(root ? &root->Object() : nullptr);
}

std::shared_ptr<const Prefab> CollectEffectComponent::Template(CollectEffectType type) {
    // Both templates are read once, on the first burst.
    if (!m_TemplatesLoaded) {
        // Set before loading, so a missing Resources service or a failed load is not tried again;
        // LaunchOne then uses empty pieces.
        m_TemplatesLoaded = true;
        if (const Resources* resources = GetScene().Service<Resources>()) {
            m_CoinTemplate = resources->LoadPrefab(m_CoinTemplatePath);
            m_DiamondTemplate = resources->LoadPrefab(m_DiamondTemplatePath);
        }
    }
    return type == CollectEffectType::Diamond ? m_DiamondTemplate : m_CoinTemplate;
}

void CollectEffectComponent::ShowCollectEffect(CollectEffectType type, const glm::vec3& startPos,
                                               const glm::vec3& endPos, int count,
                                               std::function<void()> onComplete) {
    SoundExtension::PlaySound(GameEntry::Sound,
                              type == CollectEffectType::Diamond ? SoundId::Diamond : SoundId::Coin);
    auto command = std::make_unique<CollectEffectCommand>();
    command->m_ObjTemplate = Template(type);
    command->m_CachedSpawnCounts = std::max(0, count);
    command->m_StartPos = startPos;
    command->m_EndPos = endPos;
    command->m_MovePath.resize(static_cast<std::size_t>(PathCount));
    command->m_OnComplateAction = std::move(onComplete);
    // Commands are held by pointer, so a burst added from a callback may reallocate the vector
    // while the command being stepped stays where it is.
    m_CollectEffectCommandList.push_back(std::move(command));
}

float CollectEffectComponent::Uniform01() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(m_Random);
}

void CollectEffectComponent::LaunchOne(CollectEffectCommand& command) {
    SceneObject* coin = nullptr;
    Transform* root = CollectEffectInstanceRoot();
    if (command.m_ObjTemplate)
        coin = GetScene().Instantiate(*command.m_ObjTemplate, root);
    if (!coin) {
        // No template: an empty piece keeps the timing (and the reward callback) intact.
        coin = GetScene().CreateObject("CollectPiece", root);
        coin->AddComponent<RectTransform>();
    }
    Transform& t = coin->GetTransform();
    t.SetLocalPosition(command.m_StartPos);
    t.SetLocalScale(glm::vec3(1.f));

    // A nearly vertical start: the angle is normal with mean 0 and deviation 5 degrees.
    float u1 = std::max(Uniform01(), 1e-7f);
    float u2 = Uniform01();
    // Box-Muller transform: two uniform numbers give one normal one. For u1 = 0.5 and u2 = 0 it
    // yields 1.177 * 5, about 5.9 degrees. The floor on u1 keeps the logarithm finite and limits
    // the angle to about 28 degrees either way.
    float degrees = std::sqrt(-2.f * std::log(u1)) * std::cos(2.f * std::numbers::pi_v<float> * u2) * 5.f;
    float a = glm::radians(degrees);
    // The angle is measured from straight up, hence sine for x and cosine for y. At 5.9 degrees
    // and a speed of 1000 the velocity is about (103, 995, 0).
    command.m_CoinMoveDir.push_back(glm::vec3(std::sin(a), std::cos(a), 0.f) * InitSpeed);
    if (auto* tweens = GetScene().Service<TweenManager>())
        tweens->RotateLocal(t, glm::vec3(0.f, 0.f, 360.f), 1.5f, RotateMode::FastBeyond360);
    // m_DropCoins and m_CoinMoveDir share one index, so they must grow and shrink together.
    // m_AllCoins keeps the piece after it leaves the drop list, so that ReleaseCommand can still
    // destroy it.
    command.m_DropCoins.emplace_back(coin);
    command.m_AllCoins.emplace_back(coin);
}

void CollectEffectComponent::CalcBezierPath(glm::vec2 start, glm::vec2 end, float z, float maxRadius,
                                            std::vector<glm::vec3>& path) {
    float angle = -std::numbers::pi_v<float> + 2.f * std::numbers::pi_v<float> * Uniform01();
    // The control point strays from the midpoint by at most half the distance, capped by
    // maxRadius: for points 600 apart and a cap of 4, by at most 4.
    float reach = std::min(glm::length(end - start) / 2.f, maxRadius);
    float distance = reach * Uniform01();
    glm::vec2 control = (start + end) * 0.5f + glm::vec2(std::cos(angle), std::sin(angle)) * distance;
    path.resize(static_cast<std::size_t>(PathCount));
    for (int i = 1; i <= PathCount; ++i) {
        // The start is left out because the piece is already there. With PathCount 3, t is 1/3,
        // 2/3 and 1; at 1/3 the weights of start, control and end are 4/9, 4/9 and 1/9.
        float t = static_cast<float>(i) / static_cast<float>(PathCount);
        glm::vec2 p = (1.f - t) * (1.f - t) * start + 2.f * t * (1.f - t) * control + t * t * end;
        path[static_cast<std::size_t>(i - 1)] = glm::vec3(p, z);
    }
}

void CollectEffectComponent::StepCommand(CollectEffectCommand& command, float dt) {
    if (command.m_CachedSpawnCounts > 0) {
        command.m_LaunchTimer += dt;
        // The timer restarts from zero and drops the excess, so a long frame still launches one
        // piece. With an interval of 0.1 and frames of 0.04 s, a launch comes on every third
        // frame, at 0.12. The first piece waits as well.
        if (command.m_LaunchTimer > LaunchInterval) {
            command.m_LaunchTimer = 0.f;
            --command.m_CachedSpawnCounts;
            LaunchOne(command);
        }
    }

    auto* tweens = GetScene().Service<TweenManager>();
    // Runs backwards because pieces that start their curve are erased inside the loop.
    for (int i = static_cast<int>(command.m_DropCoins.size()) - 1; i >= 0; --i) {
        auto index = static_cast<std::size_t>(i);
        SceneObject* coin = command.m_DropCoins[index].Get();
        glm::vec3& velocity = command.m_CoinMoveDir[index];
        // Gravity changes the velocity before the position uses it. With the defaults, a piece
        // launched straight up rises about 200 units and is back after about 0.8 s.
        velocity += glm::vec3(0.f, -G, 0.f) * dt;
        // A piece destroyed from outside is reckoned from the start point, so it leaves the list
        // once its velocity points down and the burst can still finish.
        glm::vec3 position = coin ? coin->GetTransform().LocalPosition() : command.m_StartPos;
        position += velocity * dt;
        if (coin)
            coin->GetTransform().SetLocalPosition(position);
        if (position.y >= command.m_StartPos.y)
            continue;
        // The last piece in the air sets the end; pieces still to launch would come later.
        if (command.m_DropCoins.size() == 1 && command.m_CachedSpawnCounts == 0)
            command.m_CompleteTimer = CurveSeconds;
        // The first piece to leave starts the sound timer, so the counting sound begins about when
        // that piece arrives.
        if (!command.m_FirstStartMove) {
            command.m_FirstStartMove = true;
            command.m_SoundTimer = CurveSeconds;
        }
        CalcBezierPath(position, command.m_EndPos, 0.f, MaxRadius, command.m_MovePath);
        if (coin && tweens)
            tweens->PathLocal(coin->GetTransform(), command.m_MovePath, CurveSeconds, 10);
        // Both lists lose the same index, or the remaining pieces would take over each other's
        // velocities.
        command.m_DropCoins.erase(command.m_DropCoins.begin() + i);
        command.m_CoinMoveDir.erase(command.m_CoinMoveDir.begin() + i);
    }

    if (command.m_SoundTimer > 0.f) {
        command.m_SoundTimer -= dt;
        if (command.m_SoundTimer <= 0.f && !command.m_NumberCountSerialId)
            command.m_NumberCountSerialId = SoundExtension::PlaySound(GameEntry::Sound, SoundId::NumberCount);
    }
    if (command.m_CompleteTimer > 0.f) {
        // Completion has to stay the last step here: the callback may release all effects, which
        // frees this command.
        command.m_CompleteTimer -= dt;
        if (command.m_CompleteTimer <= 0.f)
            CompleteCommand(command);
    }
}

void CollectEffectComponent::CompleteCommand(CollectEffectCommand& command) {
    // The id is set only if the counting sound was started; a burst released early may not have
    // one.
    if (command.m_NumberCountSerialId) {
        if (GameEntry::Sound)
            GameEntry::Sound->StopSound(*command.m_NumberCountSerialId);
        command.m_NumberCountSerialId.reset();
    }
    command.m_SoundTimer = -1.f;
    command.m_CompleteTimer = -1.f;
    // Marked done before the callback, so that a ReleaseAllCollectEffect called from it does not
    // complete this command again.
    command.IsDone = true;
    // Cleared before it runs, so a callback that releases every effect cannot run it twice.
    auto action = std::move(command.m_OnComplateAction);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    command.m_OnComplateAction = nullptr;
    if (action)
        action();
}

// Destroys the pieces still alive, whether falling or on their curve; handles to pieces already
// gone yield null and are skipped.
void CollectEffectComponent::ReleaseCommand(CollectEffectCommand& command) {
    for (auto& coin : command.m_AllCoins)
        if (SceneObject* o = coin.Get())
            GetScene().Destroy(o);
    command.m_AllCoins.clear();
    command.m_DropCoins.clear();
    command.m_CoinMoveDir.clear();
}

void CollectEffectComponent::Step(float dt) {
    // Newest first, so erasing a finished burst does not shift those still to be visited.
    for (int i = static_cast<int>(m_CollectEffectCommandList.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(m_CollectEffectCommandList.size()))
            continue; // a callback released the list
        CollectEffectCommand& command = *m_CollectEffectCommandList[static_cast<std::size_t>(i)];
        StepCommand(command, dt);
        // The address is compared before IsDone is read, because the callback may have freed the
        // command and the reference would then dangle. A new burst that happens to reuse the
        // address is not done yet and stays.
        if (i < static_cast<int>(m_CollectEffectCommandList.size()) &&
            m_CollectEffectCommandList[static_cast<std::size_t>(i)].get() == &command && command.IsDone) {
            ReleaseCommand(command);
            m_CollectEffectCommandList.erase(m_CollectEffectCommandList.begin() + i);
        }
    }
}

void CollectEffectComponent::ReleaseAllCollectEffect() {
    // Taken out first: a callback may start a new burst, which then survives.
    auto commands = std::move(m_CollectEffectCommandList);
    m_CollectEffectCommandList.clear();
    for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
        // The burst whose own callback made this call is already done; it just loses its pieces.
        if (!(*it)->IsDone)
            CompleteCommand(**it);
        ReleaseCommand(**it);
    }
}

void CollectEffectComponent::Update() {
    Step(GetScene().GetClock().DeltaTime());
}

void CollectEffectComponent::OnDestroy() {
    // Nothing runs callbacks at teardown; the pieces go with the scene.
    m_CollectEffectCommandList.clear();
    FrameworkComponent::OnDestroy();
}

} // namespace tc::game
