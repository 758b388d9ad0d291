/*
 * Turns a binary glTF file into a SkinnedModel and keeps one result per species. The loader reads
 * the skeleton first, since vertices, clips and attachment points refer to its joints, then the
 * first mesh, the clips, the skins and last the scene's extras, whose clip table needs the clips
 * in place. AccessorReader checks a range of the file's bytes once and then hands out single
 * values from it. A failed check ends the load with a reason, which animalModel logs before
 * remembering the null model.
 */
#include "platform/render/GltfLoader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

// Debian's stb is a compiled library: tinygltf only includes its headers here.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "platform/core/ContentDir.h"
#include "platform/core/Log.h"

namespace apex {
namespace {

// The components of accessor element i, as floats (normalised integers scaled to 0..1).
struct AccessorReader {
    // The reader points into this model, which has to outlive it and must not have its accessors
    // or buffers changed meanwhile.
    const tinygltf::Model& model;
    const tinygltf::Accessor* accessor = nullptr;
    const unsigned char* data = nullptr;
    std::size_t stride = 0;
    int components = 0;

    // Each early return leaves accessor null, so ok() is false; an index of -1, used for an absent
    // attribute, ends the same way.
    AccessorReader(const tinygltf::Model& m, const int index) : model(m) {
        if (index < 0 || index >= static_cast<int>(m.accessors.size())) return;
        const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
        if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size())) return;
        const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return;
        const tinygltf::Buffer& b = m.buffers[static_cast<std::size_t>(v.buffer)];
        components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        if (components <= 0 || size <= 0) return;
        // A stride of 0 in the file means tightly packed elements: three floats then step by 12
        // bytes.
        stride = v.byteStride ? v.byteStride : static_cast<std::size_t>(components * size);
        const std::size_t start = v.byteOffset + a.byteOffset;
        // The last element needs its own bytes but not a whole stride: start 100, stride 32 and 10
        // elements of 12 bytes end at 100 + 288 + 12 = 400.
        const std::size_t need = a.count == 0 ? 0 : start + stride * (a.count - 1) + static_cast<std::size_t>(components * size);
        if (need > b.data.size() || start + (a.count ? 0 : 0) > b.data.size()) return;
        accessor = &a;
        data = b.data.data() + start;
    }
    bool ok() const { return accessor != nullptr; }
    std::size_t count() const { return accessor ? accessor->count : 0; }
    // Needs ok(), i below count() and c below components; none of this is tested here.
    float get(const std::size_t i, const int c) const {
        const unsigned char* p = data + stride * i;
        switch (accessor->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                // Copied as bytes, because the file's data need not be aligned for a float.
                float f;
                std::memcpy(&f, p + 4 * c, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return accessor->normalized ? p[c] / 255.0f : static_cast<float>(p[c]);
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p + 2 * c, 2);
                return accessor->normalized ? s / 65535.0f : static_cast<float>(s);
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                std::uint32_t u;
                std::memcpy(&u, p + 4 * c, 4);
                return static_cast<float>(u);
            }
            default: return 0.0f;
        }
    }
    // Stays in integers where get() would go through float, which holds every whole number only up
    // to 16777216.
    std::uint32_t index(const std::size_t i) const {
        const unsigned char* p = data + stride * i;
        switch (accessor->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[0];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                return s;
            }
            default: {
                std::uint32_t u;
                std::memcpy(&u, p, 4);
                return u;
            }
        }
    }
};

float number(const tinygltf::Value& v, const char* key, const float fallback) {
    if (!v.IsObject() || !v.Has(key)) return fallback;
    const tinygltf::Value& n = v.Get(key);
    return n.IsNumber() || n.IsInt() ? static_cast<float>(n.GetNumberAsDouble()) : fallback;
}

// Keys of channel `values` at `times`, resampled onto the clip's own times when they differ.
template <class T, class Mix>
void resample(const std::vector<float>& from, const std::vector<T>& values, const std::vector<float>& to,
              std::vector<T>& out, Mix mix) {
    // The keys must not be empty, or from.size() - 1 would wrap, and must be in ascending order
    // for the search; values needs one entry for each key.
    out.resize(to.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        // b is the first key later than the wanted time, a the one before it. With keys at 0, 1
        // and 2, time 1.25 gives a = 1, b = 2 and a share of 0.25. A time past the end keeps the
        // last pair with the share clamped to 1; one before the start gives a = b = 0, a span of 0
        // and so the first value.
        const auto it = std::upper_bound(from.begin(), from.end(), to[i]);
        const std::size_t b = std::min<std::size_t>(static_cast<std::size_t>(it - from.begin()), from.size() - 1);
        const std::size_t a = b == 0 ? 0 : b - 1;
        const float span = from[b] - from[a];
        out[i] = mix(values[a], values[b], span > 0 ? std::clamp((to[i] - from[a]) / span, 0.0f, 1.0f) : 0.0f);
    }
}

ModelLoadResult fail(const std::filesystem::path& file, const std::string& why) {
    return {nullptr, file.string() + ": " + why};
}

}  // namespace

// Fills one model step by step and gives it out only at the very end, so a failure never hands on
// a half-filled one. Only the first skin, the first mesh and its first primitive are read.
ModelLoadResult loadSkinnedModel(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return fail(file, "the file is missing");
    tinygltf::TinyGLTF loader;
    tinygltf::Model gm;
    std::string err, warn;
    if (!loader.LoadBinaryFromFile(&gm, &err, &warn, file.string()))
        return fail(file, "not a readable glTF file (" + (err.empty() ? warn : err) + ")");
    if (gm.meshes.empty() || gm.meshes[0].primitives.empty()) return fail(file, "it holds no mesh");
    if (gm.skins.empty()) return fail(file, "it holds no skeleton");

    auto model = std::make_shared<SkinnedModel>();
    const tinygltf::Skin& skin = gm.skins[0];
    const std::size_t joints = skin.joints.size();
    // The limit also lets joint numbers fit the eight bits they get in a vertex.
    if (joints == 0 || joints > 64) return fail(file, "its skeleton has " + std::to_string(joints) + " joints (1 to 64 are drawn)");
    // Clip channels and attachment points name nodes, while vertices name places in the skin's
    // joint list; this map leads from the first to the second.
    std::map<int, int> jointOf;  // node -> joint
    for (std::size_t j = 0; j < joints; ++j) jointOf[skin.joints[j]] = static_cast<int>(j);
    for (const int node : skin.joints) {
        if (node < 0 || node >= static_cast<int>(gm.nodes.size())) return fail(file, "a joint names a node that is not there");
        // A joint's transform is used as it stands, with no parent's applied, so a joint that is a
        // direct child of another is refused.
        for (const int child : gm.nodes[static_cast<std::size_t>(node)].children)
            if (jointOf.count(child)) return fail(file, "its joints form a chain; this game reads whole-model joint poses");
    }
    for (const int node : skin.joints) {
        const tinygltf::Node& n = gm.nodes[static_cast<std::size_t>(node)];
        JointPose p;
        // A node may leave out its translation or rotation; the pose then keeps JointPose's own
        // defaults.
        if (n.translation.size() == 3)
            p.translation = glm::vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                                      static_cast<float>(n.translation[2]));
        // glTF stores quaternions as x, y, z, w, while this constructor takes w first.
        if (n.rotation.size() == 4)
            p.rotation = glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                                  static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
        model->restPose.push_back(p);
        model->jointNames.push_back(n.name);
    }
    const AccessorReader ibm(gm, skin.inverseBindMatrices);
    if (!ibm.ok() || ibm.count() != joints || ibm.components != 16) return fail(file, "its inverse bind matrices are broken");
    for (std::size_t j = 0; j < joints; ++j) {
        glm::mat4 m;
        // Both sides store matrices column by column: value 13 lands in m[3][1], the y of the
        // translation.
        for (int c = 0; c < 16; ++c) m[c / 4][c % 4] = ibm.get(j, c);
        model->inverseBind.push_back(m);
    }

    const tinygltf::Primitive& prim = gm.meshes[0].primitives[0];
    const auto attribute = [&](const char* name) {
        const auto it = prim.attributes.find(name);
        return AccessorReader(gm, it == prim.attributes.end() ? -1 : it->second);
    };
    const AccessorReader pos = attribute("POSITION"), nor = attribute("NORMAL"), uv = attribute("TEXCOORD_0"),
                         jnt = attribute("JOINTS_0"), wgt = attribute("WEIGHTS_0");
    if (!pos.ok() || !jnt.ok() || !wgt.ok()) return fail(file, "its mesh lacks positions, joints or weights");
    const std::size_t vcount = pos.count();
    // The loop below reads the attributes with one shared vertex number, so their counts have to
    // agree. Normals and texture coordinates may be absent; vertices then keep their defaults.
    if (jnt.count() != vcount || wgt.count() != vcount || (nor.ok() && nor.count() != vcount) || (uv.ok() && uv.count() != vcount))
        return fail(file, "its vertex attributes differ in length");
    model->vertices.resize(vcount);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t i = 0; i < vcount; ++i) {
        SkinVertex& v = model->vertices[i];
        v.position = {pos.get(i, 0), pos.get(i, 1), pos.get(i, 2)};
        if (nor.ok()) v.normal = {nor.get(i, 0), nor.get(i, 1), nor.get(i, 2)};
        if (uv.ok()) v.uv = {uv.get(i, 0), uv.get(i, 1)};
        for (int k = 0; k < 4; ++k) {
            const float j = jnt.get(i, k);
            if (j < 0 || j >= static_cast<float>(joints)) return fail(file, "a vertex follows a joint that is not there");
            v.joints[k] = static_cast<std::uint8_t>(j);
            v.weights[k] = wgt.get(i, k);
        }
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const AccessorReader idx(gm, prim.indices);
    if (!idx.ok() || idx.count() % 3 != 0) return fail(file, "its triangles are broken");
    model->indices.resize(idx.count());
    for (std::size_t i = 0; i < idx.count(); ++i) {
        model->indices[i] = idx.index(i);
        if (model->indices[i] >= vcount) return fail(file, "a triangle names a vertex that is not there");
    }
    model->buildDetailLevels();
    // Centre and radius come from the box around the stored vertices: sides of 2, 1 and 2 have a
    // diagonal of 3, so the radius is 1.5 * 1.25 = 1.875.
    model->boundsCentre = (lo + hi) * 0.5f;
    // Room for the clips to swing legs and tails past the rest pose.
    model->boundsRadius = glm::length(hi - lo) * 0.5f * 1.25f;
    // The top's y alone, not the box's extent, so it is measured from y = 0.
    model->height = hi.y;

    // Clips: every channel is resampled onto the times of the clip's first channel.
    for (const tinygltf::Animation& a : gm.animations) {
        ModelClip clip;
        clip.name = a.name;
        // A clip loops unless its extras hold loop as a boolean false; a missing value or another
        // type leaves it looping.
        clip.loop = !(a.extras.IsObject() && a.extras.Has("loop") && a.extras.Get("loop").IsBool() &&
                      !a.extras.Get("loop").Get<bool>());
        if (a.channels.empty()) continue;
        const AccessorReader t0(gm, a.samplers[static_cast<std::size_t>(a.channels[0].sampler)].input);
        if (!t0.ok()) return fail(file, "clip " + a.name + " has no times");
        for (std::size_t i = 0; i < t0.count(); ++i) clip.times.push_back(t0.get(i, 0));
        // Keys lie frame by frame, one pose for each joint: with 20 joints, joint 5 of frame 3 is
        // at 3 * 20 + 5 = 65.
        clip.keys.assign(clip.times.size() * joints, JointPose{});
        // Starting from the rest pose keeps joints, or parts of a pose, that no channel moves
        // where they belong.
        for (std::size_t f = 0; f < clip.times.size(); ++f)
            std::copy(model->restPose.begin(), model->restPose.end(), clip.keys.begin() + static_cast<std::ptrdiff_t>(f * joints));
        for (const tinygltf::AnimationChannel& ch : a.channels) {
            const auto jt = jointOf.find(ch.target_node);
            if (jt == jointOf.end() || ch.sampler < 0 || ch.sampler >= static_cast<int>(a.samplers.size())) continue;
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(ch.sampler)];
            const AccessorReader in(gm, s.input), out(gm, s.output);
            // Guarantees the non-empty keys that resample() relies on and a value for each of
            // them.
            if (!in.ok() || !out.ok() || in.count() == 0 || out.count() < in.count())
                return fail(file, "clip " + a.name + " has a broken channel");
            std::vector<float> times(in.count());
            for (std::size_t i = 0; i < in.count(); ++i) times[i] = in.get(i, 0);
            const auto j = static_cast<std::size_t>(jt->second);
            if (ch.target_path == "translation" && out.components == 3) {
                std::vector<glm::vec3> values(in.count()), sampled;
                for (std::size_t i = 0; i < in.count(); ++i) values[i] = {out.get(i, 0), out.get(i, 1), out.get(i, 2)};
                resample(times, values, clip.times, sampled, [](const glm::vec3& x, const glm::vec3& y, float f) { return glm::mix(x, y, f); });
                for (std::size_t f = 0; f < sampled.size(); ++f) clip.keys[f * joints + j].translation = sampled[f];
            } else if (ch.target_path == "rotation" && out.components == 4) {
                std::vector<glm::quat> values(in.count()), sampled;
                for (std::size_t i = 0; i < in.count(); ++i)
                    values[i] = glm::normalize(glm::quat(out.get(i, 3), out.get(i, 0), out.get(i, 1), out.get(i, 2)));
                // Slerp turns along the shorter arc and keeps unit length, which mixing the
                // components one by one would not.
                resample(times, values, clip.times, sampled, [](const glm::quat& x, const glm::quat& y, float f) { return glm::slerp(x, y, f); });
                for (std::size_t f = 0; f < sampled.size(); ++f) clip.keys[f * joints + j].rotation = sampled[f];
            }
        }
        model->clips.push_back(std::move(clip));
    }

    // Skins: one material each, its base colour texture decoded.
    for (const tinygltf::Material& m : gm.materials) {
        const int t = m.pbrMetallicRoughness.baseColorTexture.index;
        // A material without a base colour texture is passed over; the load fails below if no skin
        // results at all.
        if (t < 0 || t >= static_cast<int>(gm.textures.size())) continue;
        const int source = gm.textures[static_cast<std::size_t>(t)].source;
        if (source < 0 || source >= static_cast<int>(gm.images.size())) continue;
        const tinygltf::Image& img = gm.images[static_cast<std::size_t>(source)];
        if (img.width <= 0 || img.height <= 0 || img.component != 4 || img.bits != 8 ||
            img.image.size() != static_cast<std::size_t>(img.width) * img.height * 4)
            return fail(file, "skin " + m.name + " could not be decoded");
        auto tex = std::make_shared<Texture>();
        tex->name = model->species + "/" + m.name;
        tex->width = img.width;
        tex->height = img.height;
        tex->rgba = img.image;
        model->skins.push_back({m.name, tex});
    }
    if (model->skins.empty()) return fail(file, "it holds no skin");

    // The scene's extras: species, the clip table and the attachment points.
    const tinygltf::Value extras = gm.scenes.empty() ? tinygltf::Value() : gm.scenes[0].extras;
    if (extras.IsObject() && extras.Has("species") && extras.Get("species").IsString())
        model->species = extras.Get("species").Get<std::string>();
    if (model->species.empty()) model->species = file.stem().string();
    for (ModelSkin& s : model->skins) {
        // The species is settled only now, after the textures were first named, so each gets a
        // copy whose name carries it.
        auto named = std::make_shared<Texture>(*s.texture);
        named->name = model->species + "/" + s.name;
        s.texture = named;
    }
    if (extras.IsObject() && extras.Has("clipTable") && extras.Get("clipTable").IsObject()) {
        const tinygltf::Value& table = extras.Get("clipTable");
        for (const std::string& key : table.Keys()) {
            const tinygltf::Value& e = table.Get(key);
            // An entry is an array of clip name, speed, from and to, with an optional fifth, such
            // as Walk, 1.5, 0, 1, bounce. A fifth value other than the string bounce has no
            // effect.
            if (!e.IsArray() || e.ArrayLen() < 4 || !e.Get(0).IsString()) return fail(file, "its clip table entry " + key + " is malformed");
            ClipChoice c;
            c.clip = model->clipIndex(e.Get(0).Get<std::string>());
            if (c.clip < 0) return fail(file, "its clip table sends " + key + " to a clip it lacks");
            c.speed = static_cast<float>(e.Get(1).GetNumberAsDouble());
            c.from = static_cast<float>(e.Get(2).GetNumberAsDouble());
            c.to = static_cast<float>(e.Get(3).GetNumberAsDouble());
            c.bounce = e.ArrayLen() > 4 && e.Get(4).IsString() && e.Get(4).Get<std::string>() == "bounce";
            model->clipTable[key] = c;
        }
    }
    // The file names a node, which jointOf turns into a joint. With the joint at rest height 1.2
    // and a top of 1.5 the offset is 0.3 upwards; with no top it is 0. If the entry is missing,
    // out stays as it was.
    const auto point = [&](const char* name, AttachmentPoint& out) {
        if (!extras.IsObject() || !extras.Has("attachments")) return;
        const tinygltf::Value& all = extras.Get("attachments");
        if (!all.IsObject() || !all.Has(name)) return;
        const tinygltf::Value& p = all.Get(name);
        const auto jt = jointOf.find(static_cast<int>(number(p, "joint", -1)));
        if (jt == jointOf.end()) return;
        out.joint = jt->second;
        const JointPose& rest = model->restPose[static_cast<std::size_t>(out.joint)];
        out.offset = glm::vec3(0.0f, number(p, "top", rest.translation.y) - rest.translation.y, 0.0f);
    };
    point("head", model->head);
    point("body", model->body);
    if (model->head.joint < 0 || model->body.joint < 0) return fail(file, "it does not say where hats and armor go");
    const float middle = model->restPose[static_cast<std::size_t>(model->body.joint)].translation.z;
    model->upperBody.resize(joints);
    // Marks the body joint itself and the joints at or beyond its z: with the body at 0.1, a joint
    // at 0.6 gets 1 and one at -0.4 gets 0.
    for (std::size_t j = 0; j < joints; ++j) model->upperBody[j] = model->restPose[j].translation.z >= middle ? 1 : 0;
    return {model, {}};
}

std::filesystem::path animalModelPath(const std::string_view species) {
    return contentFile("animals/" + std::string(species) + ".glb");
}

// The lock is held through the load, so a species asked for by two threads at once is read only
// once, while requests for others wait.
SkinnedModelRef animalModel(const std::string_view species) {
    static std::mutex lock;
    static std::map<std::string, SkinnedModelRef, std::less<>> cache;
    const std::lock_guard<std::mutex> hold(lock);
    if (const auto it = cache.find(species); it != cache.end()) return it->second;
    ModelLoadResult r = loadSkinnedModel(animalModelPath(species));
    if (!r.model)
        logDebug("The " + std::string(species) + " model could not be loaded (" + r.error +
                 "); a primitive stand-in is drawn instead. Restore content/animals or rebuild it with "
                 "tools/animals/fetch_and_convert.sh.");
    // A failure is stored as null as well, so the file is not tried again and the message appears
    // once per species; callers must expect null.
    cache.emplace(std::string(species), r.model);
    return r.model;
}

}  // namespace apex
