/*
 * Turns a scene into a RenderFrame holding one pass per enabled camera, with instanced mesh
 * batches, blob shadows and particles. Build clears the frame, Collect walks the scene once, and
 * BuildPass then culls and sorts the gathered items for each camera in ascending depth order. The
 * passes share the frame's arrays and each records where its own part starts and how long it is.
 * The gathered lists hold raw pointers into the scene, so they are good only until the scene
 * changes.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneWalk.h"

#include <algorithm>

namespace tc {

// Takes the six frustum planes from the combined matrix. A point is inside when -w <= x <= w, and
// likewise for y and z, so the last row plus or minus another row gives a plane whose normal
// points inwards.
FrameBuilder::View FrameBuilder::MakeView(const Camera& camera) {
    View view;
    glm::mat4 m = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    auto row = [&](int i) {
        // glm indexes by column first, so a row is picked across the four columns.
        return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    };
    view.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                   row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    // Scaling each normal to length 1 makes the plane test a distance in world units.
    for (auto& p : view.planes)
        p /= glm::length(glm::vec3(p));
    view.position = camera.GetTransform().Position();
    view.forward = camera.GetTransform().Forward();
    return view;
}

// The checks run from cheap to costly and the first that fails is the answer, so a culled item is
// counted under one reason only.
FrameBuilder::Visibility FrameBuilder::Classify(const Camera& camera, const View& view, const Bounds& b,
                                                int layer) {
    if (!camera.DrawsLayer(layer))
        return Visibility::Layer;
    glm::vec3 centre = b.Center();
    glm::vec3 extents = b.Extents();
    // Wholly beyond the layer's culling distance, measured along the view axis like the far plane.
    float nearestDepth =
        glm::dot(centre - view.position, view.forward) - glm::dot(extents, glm::abs(view.forward));
    // The box's nearest depth is compared: a centre 50 ahead with a reach of 5 along the view axis
    // gives 45, which is culled at a limit of 40 and passes at 46.
    if (nearestDepth > camera.CullDistanceOf(layer))
        return Visibility::Distance;
    // Adding the extents along the normal tests the corner furthest inside. If even that is behind
    // one plane the box can't be seen; a box outside near a frustum corner may still pass, which
    // costs a draw but loses nothing.
    for (auto& p : view.planes) {
        glm::vec3 n(p);
        if (glm::dot(n, centre) + glm::dot(extents, glm::abs(n)) + p.w < 0.f)
            return Visibility::Frustum;
    }
    return Visibility::Visible;
}

void FrameBuilder::Collect(Scene& scene) {
    m_Items.clear();
    m_Cameras.clear();
    m_Lights.clear();
    m_ParticleSystems.clear();
    ForEachActiveObject(scene, [&](SceneObject& object) {
        for (auto& component : object.Components()) {
            Component* c = component.get();
            if (!c->Enabled())
                continue;
            if (auto* r = dynamic_cast<const MeshRenderer*>(c)) {
                // Renderers without a mesh or vertices never become items, so they count in none
                // of the statistics. World bounds are taken once here and reused by every camera.
                if (r->GetMesh() && !r->GetMesh()->vertices.empty())
                    m_Items.push_back({r, r->GetMesh().get(), object.Layer(), r->WorldBounds()});
            } else if (auto* cam = dynamic_cast<const Camera*>(c)) {
                m_Cameras.push_back(cam);
            } else if (auto* light = dynamic_cast<const Light*>(c)) {
                m_Lights.push_back(light);
            } else if (auto* particles = dynamic_cast<const ParticleSystem*>(c)) {
                if (particles->ParticleCount() > 0)
                    m_ParticleSystems.emplace_back(particles, object.Layer());
            }
        }
    });
    // Stable, so cameras of equal depth keep the order in which the scene walk met them.
    std::stable_sort(m_Cameras.begin(), m_Cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
}

void FrameBuilder::BuildPass(const Camera& camera, RenderFrame& frame) {
    CameraPass pass;
    pass.view = camera.WorldToCameraMatrix();
    pass.projection = camera.ProjectionMatrix();
    pass.position = camera.GetTransform().Position();
    pass.pixelRect = camera.PixelRect();
    pass.target = camera.TargetTexture();
    pass.clear = camera.ClearFlags();
    pass.background = camera.BackgroundColor();
    for (const Light* light : m_Lights) {
        // A light counts for this camera only if their masks share at least one layer.
        if ((light->CullingMask() & camera.CullingMask()) == 0)
            continue;
        // Ambient takes the largest value per channel instead of a sum, so several lights don't
        // wash out the scene. Lights beyond kMaxLights still add to it, though they give no
        // direction or colour.
        pass.lighting.ambient = glm::max(pass.lighting.ambient, light->AmbientColor());
        if (pass.lighting.count < LightingState::kMaxLights) {
            pass.lighting.direction[pass.lighting.count] = light->Direction();
            pass.lighting.color[pass.lighting.count] = light->Color() * light->Intensity();
            ++pass.lighting.count;
        }
    }

    View view = MakeView(camera);
    m_Visible.clear();
    m_MeshGroups.clear();
    for (std::uint32_t i = 0; i < m_Items.size(); ++i) {
        const Item& item = m_Items[i];
        switch (Classify(camera, view, item.bounds, item.layer)) {
        case Visibility::Visible:
            // The group is the index of the first visible item with the same mesh, since
            // try_emplace keeps the earlier value. Items 0 to 2 with meshes A, B, A get groups 0,
            // 1, 0 and sort as 0, 2, 1: one batch of two and one of one.
            m_Visible.push_back({item.mesh, i, m_MeshGroups.try_emplace(item.mesh, i).first->second});
            break;
        case Visibility::Layer:
            ++frame.stats.culledByLayer;
            break;
        case Visibility::Distance:
            ++frame.stats.culledByDistance;
            break;
        case Visibility::Frustum:
            ++frame.stats.culledByFrustum;
            break;
        }
    }
    // Same mesh together, the meshes in the order the scene first shows them: ordering by address
    // changed from run to run which of two coplanar faces won the depth test.
    std::sort(m_Visible.begin(), m_Visible.end(), [](const Visible& a, const Visible& b) {
        return a.group != b.group ? a.group < b.group : a.item < b.item;
    });
    pass.firstBatch = std::uint32_t(frame.batches.size());
    for (std::size_t i = 0; i < m_Visible.size(); ++i) {
        const Item& item = m_Items[m_Visible[i].item];
        // Sorting has put equal meshes side by side, so a change of mesh is enough to start a new
        // batch. The i == 0 test keeps a pass from adding to the last batch of the pass before.
        if (i == 0 || m_Visible[i].mesh != m_Visible[i - 1].mesh) {
            DrawBatch batch;
            batch.mesh = item.renderer->GetMesh();
            // Counted from the start of the whole frame's instances, not of this pass.
            batch.firstInstance = std::uint32_t(frame.instances.size());
            frame.batches.push_back(std::move(batch));
        }
        frame.instances.push_back({item.renderer->GetTransform().LocalToWorld(), item.renderer->Tint()});
        ++frame.batches.back().instanceCount;
    }
    pass.batchCount = std::uint32_t(frame.batches.size()) - pass.firstBatch;
    // Adds up over the passes, so an item seen by two cameras counts twice here but once in
    // stats.renderers.
    frame.stats.drawn += int(m_Visible.size());
    // Blob shadows only on the screen: render-texture views (the character viewer) stand on nothing.
    pass.firstShadow = std::uint32_t(frame.shadows.size());
    if (!pass.target) {
        m_Shadows.Begin();
        // Only items this camera sees are joined, so a model partly out of view gets a shadow for
        // its visible pieces.
        for (const Visible& v : m_Visible)
            m_Shadows.Add(*m_Items[v.item].renderer, m_Items[v.item].bounds);
        m_Shadows.End(frame.shadows);
    }
    pass.shadowCount = std::uint32_t(frame.shadows.size()) - pass.firstShadow;
    AddParticles(camera, pass, frame);
    frame.passes.push_back(std::move(pass));
}

// Uses pass.position, which BuildPass must have set before the call.
void FrameBuilder::AddParticles(const Camera& camera, CameraPass& pass, RenderFrame& frame) {
    pass.firstParticle = std::uint32_t(frame.particles.size());
    glm::vec3 forward = camera.GetTransform().Forward();
    m_ParticleOrder.clear();
    for (auto& [system, layer] : m_ParticleSystems) {
        if (!camera.DrawsLayer(layer))
            continue;
        glm::mat4 toWorld = system->SimulationToWorld();
        bool world = system->SimulatesInWorld();
        for (const Particle& p : system->Particles()) {
            // Particles simulated in the world already have their final position; the others still
            // need the system's matrix.
            glm::vec3 position = world ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.f));
            float depth = glm::dot(position - pass.position, forward);
            // The margin of one size keeps a quad whose centre is just before the near plane: with
            // near 0.3 and size 1, depths from -0.7 pass. The sides of the view and the layer
            // culling distances aren't tested.
            if (depth < camera.NearClipPlane() - p.size || depth > camera.FarClipPlane())
                continue;
            m_ParticleOrder.push_back({depth, {position, p.size, p.rotation, p.color}});
        }
    }
    // Blended quads draw far to near.
    std::sort(m_ParticleOrder.begin(), m_ParticleOrder.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [depth, quad] : m_ParticleOrder)
        frame.particles.push_back(quad);
    pass.particleCount = std::uint32_t(m_ParticleOrder.size());
}

void FrameBuilder::Build(Scene& scene, RenderFrame& frame) {
    // The counts and offsets in BuildPass build on what the frame already holds, so it has to
    // start empty.
    frame.Clear();
    Collect(scene);
    frame.stats.renderers = int(m_Items.size());
    for (const Camera* camera : m_Cameras)
        BuildPass(*camera, frame);
}

} // namespace tc
