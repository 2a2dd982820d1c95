/*
 * Draws a debug overlay in its own ImGui context, with the work of a frame spread over three stage
 * hooks. The Capture hook reads the keys, opens the ImGui frame, builds the panel and hides a
 * touch that belongs to it from the game; the UI hook adds the worker labels and the corner box
 * and renders; the EndOfFrame hook puts a held touch back. m_InFrame tells the second hook that a
 * frame is open, and m_Rendered tells DrawData() that there is a result. Buttons change the game
 * through m_Actions, whose queries also supply the text beside a disabled button.
 */
#include "game/devtools/DebugPanel.h"

#include "engine/app/EngineContext.h"
#include "engine/host/DesktopHost.h"
#include "engine/nav/NavWorld.h"
#include "engine/render/Camera.h"
#include "game/craft/CraftArea.h"
#include "game/craft/CraftManager.h"
#include "game/devtools/WorkerStateLabel.h"
#include "game/entry/GameEntry.h"
#include "game/level/GameManager.h"
#include "game/numbers/NumberUtility.h"
#include "game/save/PlayerData.h"
#include "game/ui/UIExtension.h"
#include "game/workers/Feller.h"
#include "game/workers/FellerCrowdManager.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <filesystem>
#include <functional>

namespace tc::game {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPixels = 24.f;
constexpr float kLabelScale = 0.7f;
constexpr float kAmountButtonsX = 220.f;
// The panel's fixed place on the 720 x 1280 screen (top left origin), clear of the HUD's top.
const ImVec2 kPanelPos{16.f, 150.f};
const ImVec2 kPanelSize{688.f, 500.f};

const std::array<BigInteger, 3> kGoldSteps{BigInteger(1'000), BigInteger(1'000'000),
                                           BigInteger(1'000'000'000)};
const std::array<BigInteger, 3> kDiamondSteps{BigInteger(10), BigInteger(100), BigInteger(1'000)};

// One button per amount, labelled in the short display form.
void AmountButtons(const char* id, const std::array<BigInteger, 3>& steps,
                   const std::function<void(const BigInteger&)>& add) {
    // ImGui identifies a button by its label within the ID stack. Gold and diamonds both have a
    // step of 1,000 and so share a label; the pushed id keeps the two buttons apart.
    ImGui::PushID(id);
    // The buttons keep their places whatever the amount's width.
    ImGui::SameLine(kAmountButtonsX);
    bool first = true;
    for (const BigInteger& step : steps) {
        if (!first)
            ImGui::SameLine();
        first = false;
        std::string label = "+" + NumberUtility::GetDisplayNumber(step);
        if (ImGui::Button(label.c_str()))
            add(step);
    }
    ImGui::PopID();
}

// A button that shows why it can't be pressed instead of doing nothing.
bool CheckedButton(const char* label, const std::optional<std::string>& refusal) {
    // BeginDisabled() and EndDisabled() must stay paired, so both run whether or not there is a
    // refusal.
    ImGui::BeginDisabled(refusal.has_value());
    bool pressed = ImGui::Button(label);
    ImGui::EndDisabled();
    if (refusal) {
        ImGui::SameLine();
        ImGui::TextDisabled("%s", refusal->c_str());
    }
    return pressed && !refusal;
}

} // namespace

DebugPanel::DebugPanel(EngineContext& context, Options options)
    : m_Context(context), m_Options(options), m_Actions(context) {
    IMGUI_CHECKVERSION();
    // ImGui works on one global current context. The one found here is put back at the end, so
    // another user of ImGui is not left drawing into the panel's.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    m_ImGui = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_ImGui);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // fixed places, nothing saved
    io.LogFilename = nullptr;
    if (std::filesystem::exists(kFontFile))
        io.Fonts->AddFontFromFileTTF(kFontFile, kFontPixels);
    else
        io.Fonts->AddFontDefault();
    // The atlas is built now; the renderer uploads it with the first frame it draws.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Asking for the pixels is what builds the atlas, and NewFrame() needs a built one. The
    // returned pointer and sizes are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScaleAllSizes(1.5f);
    if (m_Options.desktopHost)
        m_NextABGroup = DesktopHost::StoredABTestType(m_Context.profileDir);
    if (previous)
        ImGui::SetCurrentContext(previous);
    // The hooks capture this, so they must not outlive the panel; the destructor resets them
    // first.
    m_CaptureHook = m_Context.AddStageHook(FrameStage::Capture, [this] { Capture(); });
    m_FinishHook = m_Context.AddStageHook(FrameStage::UI, [this] { Finish(); });
    m_EndHook = m_Context.AddStageHook(FrameStage::EndOfFrame, [this] { GiveBackTouch(); });
}

DebugPanel::~DebugPanel() {
    // The hooks go before the ImGui context they draw into.
    m_CaptureHook.Reset();
    m_FinishHook.Reset();
    m_EndHook.Reset();
    ImGui::DestroyContext(m_ImGui);
}

const ImDrawData* DebugPanel::DrawData() const {
    // False from the start of Capture() until Finish() has rendered, so data of an earlier frame
    // is not handed out when nothing is drawn.
    if (!m_Rendered)
        return nullptr;
    ImGui::SetCurrentContext(m_ImGui);
    return ImGui::GetDrawData();
}

void DebugPanel::FeedMouse() {
    ImGuiIO& io = ImGui::GetIO();
    const Input& input = m_Context.input;
    const glm::vec2 screen = input.ScreenSize();
    const glm::vec2 at = input.TouchPosition();
    // Touch positions count from the bottom of the screen and ImGui's from the top: on a screen
    // 1280 high, a touch at y 1000 becomes 280.
    io.MousePos = ImVec2(at.x, screen.y - at.y);
    if (m_ReleasePending) {
        // The release of a press that began and ended in one frame, a frame later.
        io.MouseDown[0] = false;
        m_ReleasePending = false;
        return;
    }
    // ImGui sees the button's state once per frame, so a press and release within one frame would
    // go unnoticed. Such a tap is shown as down in this frame, and m_ReleasePending lifts it in
    // the next.
    bool tapped = input.TouchPressedThisFrame() && input.TouchReleasedThisFrame() && !input.TouchDown();
    io.MouseDown[0] = input.TouchDown() || tapped;
    m_ReleasePending = tapped;
}

void DebugPanel::Capture() {
    Input& input = m_Context.input;
    if (input.KeyPressed(kToggleKey))
        m_Shown = !m_Shown;
    // Runs before the early return and the input reset below, so the shortcuts work with the panel
    // hidden too.
    PlayCraftShortcuts();
    m_Rendered = false;
    auto now = std::chrono::steady_clock::now();
    // The frame time is a moving average, nine parts old value and one part new: at 16 ms, a
    // single frame of 36 ms moves it to 18. The first call has no earlier time to measure from and
    // is left out.
    if (m_LastFrame != std::chrono::steady_clock::time_point{})
        m_FrameMs =
            m_FrameMs * 0.9 + std::chrono::duration<double, std::milli>(now - m_LastFrame).count() * 0.1;
    m_LastFrame = now;
    if (!DrawsAnything()) {
        // With nothing drawn there is nobody to own a touch. Clearing the flags keeps a
        // half-finished press from carrying over to the next time the panel opens.
        m_OwnsTouch = m_HoldTouch = m_ReleasePending = false;
        return;
    }
    ImGui::SetCurrentContext(m_ImGui);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(input.ScreenSize().x, input.ScreenSize().y);
    // ImGui asserts on a frame time that is not positive, hence the small floor. Unscaled time
    // keeps the panel's pace independent of the time slider.
    io.DeltaTime = std::max(1e-4f, m_Context.clock.UnscaledDeltaTime());
    FeedMouse();
    ImGui::NewFrame();
    m_InFrame = true;

    // The whole touch belongs to whoever it began on.
    if (input.TouchPressedThisFrame())
        m_OwnsTouch = io.WantCaptureMouse;
    if (m_OwnsTouch) {
        // The back press, the release and the position are read before the reset, which clears
        // them from the input.
        const bool back = input.BackPressed();
        const bool ended = input.TouchReleasedThisFrame() && !input.TouchDown();
        m_HeldAt = input.TouchPosition();
        m_HoldTouch = input.TouchDown();
        input.ResetInputAxes();
        // The reset is meant for the touch alone, so a back press made in the same frame is put in
        // again for the game.
        if (back)
            input.BackKey();
        // Ownership is dropped only after the reset, so the game does not see the release of a
        // press it never got.
        if (ended)
            m_OwnsTouch = false;
    }
    if (m_Shown)
        BuildPanel();
    // Below the panel, so the panel's own switch for it stays in reach.
    if (m_TestPlatform)
        m_TestPlatform->OnGUI(io.DisplaySize.x, io.DisplaySize.y, kPanelPos.y + kPanelSize.y + 8.f);
}

void DebugPanel::PlayCraftShortcuts() const {
    GameManager* game = GameEntry::Game;
    CraftManager* craft = game ? game->GetCraftManager() : nullptr;
    // The form table loads with the player data; asking before would log a missing row.
    if (!craft || !game->GetPlayerData() || !UIExtension::HasUIForm(GameEntry::UI, UIFormId::CraftForm))
        return;
    // While another craft area is being viewed, the shortcuts act on that one and not on the
    // current one.
    CraftArea* area = craft->IsCurrentViewMode() ? craft->ViewCraftArea() : craft->CurrentCraftArea();
    if (!area)
        return;
    const Input& input = m_Context.input;
    // Keys 1 to 9 map to the indexes 0 to 8, so key 3 plays index 2. Space calls the overload that
    // takes no index.
    for (int digit = 1; digit <= 9; ++digit)
        if (input.KeyPressed(std::to_string(digit)))
            area->Play(digit - 1);
    if (input.KeyPressed("Space"))
        area->Play();
}

void DebugPanel::Finish() {
    // Capture() opens a frame only when there is something to draw, and ImGui::Render() without an
    // open frame is an error.
    if (!m_InFrame)
        return;
    ImGui::SetCurrentContext(m_ImGui);
    // The states are drawn here, in the UI stage, and not in Capture(), so the labels use the
    // camera and worker positions as they stand at this later point of the frame.
    if (m_WorkerStates)
        BuildWorkerLabels();
    if (m_Shown || m_WorkerStates)
        BuildCorner();
    ImGui::Render();
    m_InFrame = false;
    m_Rendered = true;
}

void DebugPanel::GiveBackTouch() {
    // The panel took the touch from the input; put it back down so the next frame's release ends it.
    if (m_OwnsTouch && m_HoldTouch)
        m_Context.input.PointerDown(m_HeldAt);
    // Cleared after use, so a touch is put back at most once for each Capture() that found it
    // held.
    m_HoldTouch = false;
}

void DebugPanel::BuildPanel() {
    // The place and size are set on each frame, matching the flags that forbid moving and resizing
    // and the ini file that is switched off.
    ImGui::SetNextWindowPos(kPanelPos, ImGuiCond_Always);
    ImGui::SetNextWindowSize(kPanelSize, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Debug (F1)", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    BuildAmounts();
    ImGui::Separator();
    BuildLevel();
    ImGui::Separator();
    BuildMergeBoard();
    ImGui::Separator();
    BuildHost();
    ImGui::Separator();
    ImGui::Checkbox("Worker states", &m_WorkerStates);
    if (ImGui::Button("Write save dump")) {
        auto file = m_Actions.WriteSaveDump();
        // Kept in a member because the button is true for one frame only; the text stays until
        // another action replaces it.
        m_Message = file ? "Dump written to " + file->string() : "The dump can't be written";
    }
    if (!m_Message.empty())
        ImGui::TextWrapped("%s", m_Message.c_str());
    ImGui::End();
}

void DebugPanel::BuildAmounts() {
    GameManager* game = GameEntry::Game;
    PlayerData* player = game ? game->GetPlayerData() : nullptr;
    // The amounts and the time slider are both left out without player data, so the time scale
    // can't be changed from the panel then.
    if (!player) {
        ImGui::TextDisabled("No game running");
        return;
    }
    ImGui::Text("Gold %s", NumberUtility::GetDisplayNumber(player->Gold()).c_str());
    AmountButtons("gold", kGoldSteps, [this](const BigInteger& step) { m_Actions.AddGold(step); });
    ImGui::Text("Diamonds %s", NumberUtility::GetDisplayNumber(player->Diamond()).c_str());
    AmountButtons("diamonds", kDiamondSteps, [this](const BigInteger& step) { m_Actions.AddDiamonds(step); });

    // Read afresh on each frame, so the slider follows speed changes made elsewhere in the game.
    m_TimeScale = m_Actions.TimeScale();
    ImGui::SetNextItemWidth(360.f);
    // The logarithmic scale gives slowing down as much room as speeding up: from 0.1 to 10, the
    // speed 1 sits in the middle.
    if (ImGui::SliderFloat("Time", &m_TimeScale, DebugActions::kMinTimeScale, DebugActions::kMaxTimeScale,
                           "%.2fx", ImGuiSliderFlags_Logarithmic))
        m_Actions.SetTimeScale(m_TimeScale);
    ImGui::SameLine();
    if (ImGui::Button("1x"))
        m_Actions.SetTimeScale(1.f);
}

void DebugPanel::BuildLevel() {
    const int count = m_Actions.LevelCount();
    ImGui::Text("Level %d of %d", m_Actions.CurrentLevelNumber(), count);
    ImGui::SetNextItemWidth(220.f);
    ImGui::InputInt("##level", &m_JumpLevel);
    // Without a theme the count is 0, and std::clamp needs an upper bound that is not below the
    // lower one, so the range becomes 1 to 1. The clamp also runs after each edit, so a typed 99
    // in a theme of 20 levels turns into 20.
    m_JumpLevel = std::clamp(m_JumpLevel, 1, std::max(1, count));
    ImGui::SameLine();
    // The query runs on each frame to keep the button's state current, and JumpToLevel() asks it
    // once more before it changes anything.
    if (CheckedButton("Jump to level", m_Actions.QueryJumpToLevel(m_JumpLevel)))
        m_Actions.JumpToLevel(m_JumpLevel);
}

void DebugPanel::BuildMergeBoard() {
    ImGui::SetNextItemWidth(220.f);
    ImGui::InputInt("##fill", &m_FillLevel);
    // The upper bound is the highest unlocked level at this moment, so the chosen value falls back
    // by itself if a game with fewer unlocked levels is loaded.
    m_FillLevel = std::clamp(m_FillLevel, 1, std::max(1, m_Actions.MaxFillLevel()));
    ImGui::SameLine();
    std::string label = "Fill board Lv." + std::to_string(m_FillLevel);
    if (CheckedButton(label.c_str(), m_Actions.QueryFillMergeBoard(m_FillLevel))) {
        int placed = m_Actions.FillMergeBoard(m_FillLevel);
        m_Message = std::to_string(placed) + " characters put on the board";
    }
}

void DebugPanel::BuildHost() {
    ImGui::Text("A/B group %d", m_Actions.ABGroup());
    if (m_Options.desktopHost) {
        ImGui::SameLine();
        ImGui::Text("  next start:");
        for (int group : {1, 2}) {
            ImGui::SameLine();
            // The part after "##" is not displayed but counts for the widget's identity.
            std::string label = std::to_string(group) + "##ab";
            if (ImGui::RadioButton(label.c_str(), m_NextABGroup == group) && group != m_NextABGroup) {
                // The selection moves only once the profile has taken the value, so the marked
                // button shows what is stored. The group of the present run, shown before it, does
                // not change.
                if (DesktopHost::StoreABTestType(m_Context.profileDir, group)) {
                    m_NextABGroup = group;
                    m_Message = "A/B group " + std::to_string(group) + " from the next start";
                } else
                    m_Message = "The A/B group can't be stored in the profile";
            }
        }
    }
    // The checkbox works on a copy of the optional's state, and a click then creates or destroys
    // the object itself.
    bool testPlatform = m_TestPlatform.has_value();
    if (ImGui::Checkbox("Test platform", &testPlatform)) {
        if (testPlatform)
            m_TestPlatform.emplace();
        else
            m_TestPlatform.reset();
    }
}

void DebugPanel::BuildWorkerLabels() {
    GameManager* game = GameEntry::Game;
    Camera* camera = Camera::Main(m_Context.scene);
    if (!game || !game->GetFellerCrowdManager() || !camera)
        return;
    // The background list is drawn behind the ImGui windows, so labels never cover the panel.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Smaller than the panel's text: a crew of twenty stands close together.
    ImFont* font = ImGui::GetFont();
    const float fontSize = kFontPixels * kLabelScale;
    const float height = ImGui::GetIO().DisplaySize.y;
    auto label = [&](const Feller& feller) {
        if (!feller.Object() || !feller.Object()->ActiveInHierarchy())
            return;
        // The z of the screen point is the depth in front of the camera; a point behind it would
        // still project to a place on the screen, so it is skipped below.
        glm::vec3 at = camera->WorldToScreenPoint(WorkerStateLabel::Anchor(feller));
        if (at.z <= 0.f)
            return; // behind the camera
        std::string text = WorkerStateLabel::Text(feller);
        ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0.f, text.c_str());
        // Centres the box on the anchor and rests its bottom edge there, with y flipped to ImGui's
        // top origin. At (360, 800) on a height of 1280, a text of 80 x 20 gives a box from (316,
        // 456) to (404, 480).
        ImVec2 min(at.x - size.x * 0.5f - 4.f, height - at.y - size.y - 4.f);
        ImVec2 max(min.x + size.x + 8.f, min.y + size.y + 4.f);
        draw->AddRectFilled(min, max, IM_COL32(0, 0, 0, 150), 4.f);
        draw->AddText(font, fontSize, ImVec2(min.x + 4.f, min.y + 2.f), IM_COL32(255, 255, 210, 255),
                      text.c_str());
    };
    for (const auto& feller : game->GetFellerCrowdManager()->Fellers())
        label(*feller);
    for (const auto& feller : game->GetFellerCrowdManager()->FellerSquad())
        label(*feller);
}

void DebugPanel::BuildCorner() {
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // The pivot (1, 1) pins the window's bottom right corner, so the box grows up and to the left
    // as its text gets longer. NoInputs below lets touches pass through it.
    ImGui::SetNextWindowPos(ImVec2(screen.x - 8.f, screen.y - 8.f), ImGuiCond_Always, ImVec2(1.f, 1.f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("##corner", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    ImGui::Text("frame %.1f ms", m_FrameMs);
    auto* nav = m_Context.scene.Service<NavWorld>();
    ImGui::Text("agents %d", nav ? nav->AgentCount() : 0);
    ImGui::End();
}

} // namespace tc::game
