/*
 * Turns clip weights and times into one pose per animal, then into skinning matrices and the
 * places of worn items. lateUpdate gathers time until a pose is due; evaluate then lets the
 * Animator, the legacy Animation or the clips asked for by play and crossFade fill the same two
 * layers of tracks. blend reads those layers without knowing who filled them. It must run before
 * updatePalette and updateAttachments, since both read the pose it leaves.
 */
#include "platform/render/SkinnedAnimal.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/AnimalMotion.h"
#include "platform/render/AnimalRig.h"
#include "platform/render/AnimationDetail.h"
#include "platform/render/RenderRegistry.h"

namespace apex {
namespace {

// Half a turn about Y: the model's +Z front to the game's -Z.
const glm::quat kFacing(0.0f, 0.0f, 1.0f, 0.0f);

// Looks at the object and then at each parent in turn, so an animal at any depth under the tagged
// object counts.
bool isPlayers(const GameObject& o) {
    static const Tag player("Player");
    for (const GameObject* at = &o; at; at = at->parent())
        if (at->compareTag(player)) return true;
    return false;
}

// Spreads the animals posed every few frames over those frames, so no frame poses them all.
int nextStagger() {
    static int n = 0;
    n = (n + 1) % AnimationDetail::kSlowest;
    return n;
}

}  // namespace

void SkinnedAnimal::onEnable() { RenderRegistry::current().skinned.add(*this, slot_); }
void SkinnedAnimal::onDisable() { RenderRegistry::current().skinned.remove(slot_); }

void SkinnedAnimal::start() {
    // Only an empty layer gets the resting clip, so a play() made before start is kept.
    if (model && layers_[kBaseLayer].tracks.empty()) play(animalMotion().restClip);
    if (model && pose_.empty()) evaluate(0.0f);
    // A head start on the wait: with an interval of 4, an animal starting at 3 is due on its next
    // lateUpdate, one starting at 1 two frames later.
    waited_ = nextStagger();
}

void SkinnedAnimal::lateUpdate() {
    if (!model) return;
    // Time is gathered before the early return below, so skipped frames still count toward the
    // next pose.
    pending_ += Time::deltaTime();
    ++waited_;
    interval_ = 1;
    if (!fullRate && !isPlayers(gameObject())) {
        const glm::mat4 m = modelMatrix();
        // The columns' lengths are the scales along each axis. The largest is used so that a
        // stretched animal is not judged too small: scales of 1, 2 and 1 double the radius.
        const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
        if (!detail_) detail_ = &AnimationDetail::of(Engine::current());
        interval_ = detail_->interval(glm::vec3(m * glm::vec4(model->boundsCentre, 1.0f)), model->boundsRadius * scale,
                                  gameObject().layer());
    }
    // An animal that comes into view (or closer) is posed at once: its wait is already longer.
    if (waited_ < interval_) return;
    catchUp();
}

// Hands over all the gathered time in one step, so clips keep their pace at any interval: four
// frames of 0.02 s become one step of 0.08 s. Called again before another frame is counted, it
// does nothing.
void SkinnedAnimal::catchUp() {
    if (waited_ <= 0 && pending_ <= 0.0f) return;
    const float seconds = pending_;
    pending_ = 0.0f;
    waited_ = 0;
    evaluate(seconds);
}

// Replaces everything on the layer at full weight and drops a pending hand-over from playOnce.
// When it returns false the layer is untouched.
bool SkinnedAnimal::play(const std::string_view gameClip, const int layer) {
    if (!model || layer < 0 || layer > 1) return false;
    const ClipChoice* c = model->choice(gameClip);
    if (!c) return false;
    Layer& l = layers_[layer];
    l.tracks.clear();
    // The track points into the model's clip table, so that table must outlive it. The -1 leaves
    // the track on its own time.
    l.tracks.push_back({c, std::string(gameClip), 0.0f, -1.0f, 1.0f, 1.0f, 0.0f});
    l.once.clear();
    return true;
}

bool SkinnedAnimal::crossFade(const std::string_view gameClip, const float seconds, const int layer) {
    if (!model || layer < 0 || layer > 1) return false;
    const ClipChoice* c = model->choice(gameClip);
    if (!c) return false;
    // No fade time means an immediate switch, which also keeps the division below away from zero.
    if (seconds <= 0.0f) return play(gameClip, layer);
    Layer& l = layers_[layer];
    const float rate = 1.0f / seconds;
    // A clip still on the layer keeps its time and weight, so fading back to it halfway does not
    // jump.
    Track* t = find(l, gameClip);
    if (!t) {
        l.tracks.push_back({c, std::string(gameClip), 0.0f, -1.0f, 0.0f, 1.0f, rate});
        // Taken after the push, because growing the vector can move the tracks.
        t = &l.tracks.back();
    }
    // One target of 1 and the rest at 0, all at the same rate: a fade of 0.25 s gives 4 per
    // second, so a step of 0.05 s moves each weight by 0.2.
    for (Track& other : l.tracks) {
        other.target = &other == t ? 1.0f : 0.0f;
        other.fadeRate = rate;
    }
    return true;
}

bool SkinnedAnimal::playOnce(const std::string_view gameClip, const std::string_view then, const float fade, const int layer) {
    if (!play(gameClip, layer)) return false;
    // Set after play, which clears this name. advanceOwn looks the track up by it to see when the
    // clip has ended.
    layers_[layer].once = std::string(gameClip);
    layers_[layer].then = then.empty() ? animalMotion().restClip : std::string(then);
    layers_[layer].fade = fade;
    return true;
}

void SkinnedAnimal::setLayerWeight(const int layer, const float weight) {
    if (layer >= 0 && layer <= 1) layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

std::string SkinnedAnimal::playing(const int layer) const {
    if (layer < 0 || layer > 1) return {};
    const Track* best = nullptr;
    for (const Track& t : layers_[layer].tracks)
        if (!best || t.weight > best->weight) best = &t;
    return best ? best->name : std::string();
}

SkinnedAnimal::Track* SkinnedAnimal::find(Layer& layer, const std::string_view name) {
    for (Track& t : layer.tracks)
        if (t.name == name) return &t;
    return nullptr;
}

// A driver's state sets the track's weight and, for a clip that plays once, its place.
void SkinnedAnimal::syncTrack(Layer& layer, const std::string& name, const float weight, const float normalized,
                              const bool sync, const float seconds) {
    const ClipChoice* c = model->choice(name);
    if (!c) return;
    Track* t = find(layer, name);
    if (!t) {
        layer.tracks.push_back({c, name, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f});
        t = &layer.tracks.back();
    }
    t->weight = weight;
    t->target = weight;
    // With no rate left over from a crossFade, advanceOwn would hold this weight if the driver
    // went away.
    t->fadeRate = 0.0f;
    t->normalized = sync ? normalized : -1.0f;
    t->time += seconds * speed;
}

// False only without a controller or layers, which lets evaluate try the next source. Otherwise
// the Animator has the say even when no clip matches; the base layer is then empty and blend shows
// the rest pose there.
bool SkinnedAnimal::readAnimator(const Animator& a, const float seconds) {
    if (!a.controller() || a.layerCount() == 0) return false;
    Layer& base = layers_[kBaseLayer];
    // The game clip a state stands for; a state that names nothing shows the parameters.
    const AnimalMotion& motion = animalMotion();
    // The motion's parameters are found once per controller (and motion file); each frame reads by id.
    if (a.controller() != readFrom_ || motion.version != motionVersion_) {
        readFrom_ = a.controller();
        motionVersion_ = motion.version;
        const auto idOf = [&](const std::string& name) { return a.hasParameter(name) ? a.parameterId(name) : -1; };
        // Kept index for index with the motion's flagClips, since clipFor uses the position of a
        // flag's id to pick its clip.
        flagIds_.clear();
        for (const FlagClip& f : motion.flagClips) flagIds_.push_back(idOf(f.parameter));
        axisIds_.clear();
        for (const std::string& axis : motion.moveAxes) axisIds_.push_back(idOf(axis));
        fastId_ = motion.fastFlag.empty() ? -1 : idOf(motion.fastFlag);
    }
    // The first match wins: a clip under the state's own name, the motion's rule for the name, the
    // first flag that is set, movement on an axis in either direction, then the resting clip.
    const auto clipFor = [&](const std::string& state) {
        if (model->choice(state)) return state;
        std::string clip = motion.clipForState(state);
        if (!clip.empty()) return clip;
        for (std::size_t i = 0; i < flagIds_.size(); ++i)
            if (flagIds_[i] >= 0 && a.getBool(flagIds_[i])) return motion.flagClips[i].clip;
        for (const int axis : axisIds_)
            if (axis >= 0 && std::abs(a.getFloat(axis)) > motion.moveThreshold)
                return fastId_ >= 0 && a.getBool(fastId_) ? motion.fastClip : motion.moveClip;
        return motion.restClip;
    };
    const AnimatorStateInfo now = a.currentStateInfo(0);
    const std::string current = clipFor(now.name);
    const bool fading = a.isInTransition(0);
    const float p = fading ? std::clamp(a.transitionProgress(0), 0.0f, 1.0f) : 0.0f;
    std::string next;
    AnimatorStateInfo then;
    if (fading) {
        then = a.nextStateInfo(0);
        next = clipFor(then.name);
    }
    // A state entered anew restarts its clip.
    if (now.name != stateNames_[0] && !(fading && now.name == stateNames_[1])) {
        if (Track* t = find(base, current)) t->time = 0.0f;
    }
    if (fading && then.name != stateNames_[1])
        if (Track* t = find(base, next)) t->time = 0.0f;
    stateNames_[0] = now.name;
    stateNames_[1] = fading ? then.name : std::string();
    // Tracks are zeroed rather than removed, so a clip still in use keeps its time. Those that get
    // no weight below are swept out after.
    for (Track& t : base.tracks) t.weight = t.target = 0.0f;
    // At progress 0.3 the current clip weighs 0.7 and the next 0.3. Two states showing the same
    // clip share one track at full weight, synced once so that its time does not advance twice.
    // Only a state that does not loop dictates the place in the clip.
    syncTrack(base, current, next == current ? 1.0f : 1.0f - p, now.normalizedTime, !now.loop, seconds);
    if (fading && next != current) syncTrack(base, next, p, then.normalizedTime, !then.loop, seconds);
    std::erase_if(base.tracks, [](const Track& t) { return t.weight <= 0.0f; });
    return true;
}

bool SkinnedAnimal::readAnimation(const Animation& a) {
    const std::vector<AnimationWeight> weights = a.weights();
    bool any = false;
    for (Layer& l : layers_) {
        for (Track& t : l.tracks) t.weight = t.target = 0.0f;
    }
    float upper = 0.0f;
    for (const AnimationWeight& w : weights) {
        if (w.effectiveWeight <= 0.0f) continue;
        std::string name = model->choice(w.name) ? w.name : animalMotion().clipForState(w.name);
        if (name.empty()) name = animalMotion().restClip;
        const ClipChoice* c = model->choice(name);
        if (!c) continue;
        Layer& l = layers_[w.partial ? kUpperBodyLayer : kBaseLayer];
        Track* t = find(l, name);
        if (!t) {
            l.tracks.push_back({c, name, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f});
            t = &l.tracks.back();
        }
        // Several playing clips can lead to the same game clip; their weights add up, and the last
        // one read sets the place in it.
        t->weight += w.effectiveWeight;
        t->target = t->weight;
        t->fadeRate = 0.0f;
        const AnimationState* s = a.state(w.name);
        const bool once = s && a.resolvedWrap(*s) != WrapMode::Loop && a.resolvedWrap(*s) != WrapMode::PingPong;
        // A clip that plays once stops at its end, so 1.3 becomes 1; a repeating one keeps the
        // fraction, so 2.25 becomes 0.25. Neither is negative, so samplePoint follows it instead
        // of the track's own time.
        t->normalized = once ? std::clamp(w.normalizedTime, 0.0f, 1.0f) : w.normalizedTime - std::floor(w.normalizedTime);
        if (w.partial) upper = std::max(upper, w.effectiveWeight);
        any = true;
    }
    for (Layer& l : layers_) std::erase_if(l.tracks, [](const Track& t) { return t.weight <= 0.0f; });
    // The layer is switched fully on or off, replacing what setLayerWeight gave. blend divides by
    // the sum of the weights, so a lone partial clip at 0.3 still covers the upper body
    // completely.
    layers_[kUpperBodyLayer].weight = upper > 0.0f ? 1.0f : 0.0f;
    return any;
}

void SkinnedAnimal::advanceOwn(const float seconds) {
    for (Layer& l : layers_) {
        for (Track& t : l.tracks) {
            t.time += seconds * speed;
            if (t.fadeRate > 0.0f) {
                const float step = t.fadeRate * seconds;
                // The min and max stop the weight at its target when a long step would carry it
                // past.
                t.weight = t.weight < t.target ? std::min(t.target, t.weight + step) : std::max(t.target, t.weight - step);
            }
        }
        // A clip played once hands over to what follows it as it ends.
        if (!l.once.empty()) {
            const Track* t = find(l, l.once);
            if (!t || progress(*t) >= 1.0f) {
                const std::string then = l.then;
                // Cleared before the fade, because crossFade leaves it alone and the hand-over
                // would otherwise repeat at each pose.
                l.once.clear();
                crossFade(then, l.fade, static_cast<int>(&l - layers_));
            }
        }
        // Faded out: gone. The last clip standing keeps playing.
        if (l.tracks.size() > 1)
            std::erase_if(l.tracks, [](const Track& t) { return t.weight <= 0.0f && t.target <= 0.0f; });
    }
}

// How far through its span a track has played, 1 and more when a clip played once is done.
float SkinnedAnimal::progress(const Track& t) const {
    // A 2 s clip played from 0.25 to 0.75 has a span of 1 s; at speed 2 it is done after 0.5 s. An
    // empty span or zero speed counts as done, so playOnce cannot wait on it forever.
    const ClipChoice& c = *t.choice;
    const float span = std::abs(c.to - c.from) * model->clips[static_cast<std::size_t>(c.clip)].length();
    if (span <= 0.0f || c.speed == 0.0f) return 1.0f;
    return t.time * std::abs(c.speed) / span;
}

// Where in its clip a track is: seconds into the clip.
float SkinnedAnimal::samplePoint(const Track& t) const {
    const ClipChoice& c = *t.choice;
    const ModelClip& clip = model->clips[static_cast<std::size_t>(c.clip)];
    const float length = clip.length();
    const float span = std::abs(c.to - c.from) * length;
    float p;  // 0..1 through the span
    if (t.normalized >= 0.0f) {
        p = t.normalized;
    } else if (span <= 0.0f || c.speed == 0.0f) {
        p = 0.0f;
    } else {
        const float raw = t.time * std::abs(c.speed) / span;
        // A bounce goes out and back a single time even on a looping clip, then rests where it
        // began.
        p = clip.loop && !c.bounce ? raw - std::floor(raw) : std::min(raw, 1.0f);
    }
    // Folds the span in two: 0.25 gives 0.5, 0.5 gives 1 and 0.75 gives 0.5 again.
    if (c.bounce) p = p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p;
    // Pace used the speed's size only; its sign is applied here by running the span from the other
    // end.
    if (c.speed < 0.0f) p = 1.0f - p;
    // In a 2 s clip from 0.5 to 1, halfway through the span is 0.75 of the clip, or 1.5 s.
    return (c.from + (c.to - c.from) * p) * length;
}

void SkinnedAnimal::blend() {
    const std::size_t n = model->restPose.size();
    // Starting from the rest pose gives joints that no layer reaches a valid place.
    pose_.assign(model->restPose.begin(), model->restPose.end());
    scratch_.resize(n);
    for (int li = 0; li < 2; ++li) {
        Layer& l = layers_[li];
        float total = 0.0f;
        for (const Track& t : l.tracks) total += std::max(t.weight, 0.0f);
        // Skipping a layer without weight also avoids dividing by zero below. The base layer's own
        // weight is never read: it always covers fully.
        if (total <= 0.0f || (li == kUpperBodyLayer && l.weight <= 0.0f)) continue;
        const float cover = li == kBaseLayer ? 1.0f : l.weight;
        // The layer's own blend, then laid over what is below it.
        std::vector<JointPose>& mix = mix_;
        // The sums need a zero rotation, not the identity a JointPose starts with, which would
        // pull each average toward no turn.
        mix.assign(n, JointPose{glm::vec3(0.0f), glm::quat(0, 0, 0, 0)});
        for (const Track& t : l.tracks) {
            // Shares of the total, so weights need not add up to 1: 0.9 and 0.3 become 0.75 and
            // 0.25.
            const float w = std::max(t.weight, 0.0f) / total;
            if (w <= 0.0f) continue;
            model->sample(t.choice->clip, samplePoint(t), scratch_.data());
            for (std::size_t j = 0; j < n; ++j) {
                mix[j].translation += scratch_[j].translation * w;
                glm::quat q = scratch_[j].rotation;
                // q and -q are the same rotation, but opposite signs would cancel in the sum.
                // Every track is matched to the same reference.
                if (glm::dot(q, pose_[j].rotation) < 0.0f) q = -q;
                mix[j].rotation = mix[j].rotation + q * w;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            if (li == kUpperBodyLayer && !model->upperBody[j]) continue;
            const glm::quat q = glm::normalize(mix[j].rotation);
            pose_[j].translation = glm::mix(pose_[j].translation, mix[j].translation, cover);
            glm::quat under = pose_[j].rotation;
            if (glm::dot(under, q) < 0.0f) under = -under;
            // At a cover of 0.25 the result is three parts what lies below and one part this
            // layer, normalised because a weighted sum is not of unit length.
            pose_[j].rotation = glm::normalize(under * (1.0f - cover) + q * cover);
        }
    }
}

void SkinnedAnimal::updatePalette() {
    const std::size_t n = pose_.size();
    palette_.resize(n * 3);
    for (std::size_t j = 0; j < n; ++j) {
        glm::mat4 m = glm::mat4_cast(pose_[j].rotation);
        m[3] = glm::vec4(pose_[j].translation, 1.0f);
        // The inverse bind matrix takes a vertex from the mesh into the joint's space; the pose
        // then carries it to where the joint is now.
        const glm::mat4 skin = m * model->inverseBind[j];
        // glm indexes by column first, so this gathers row r. The fourth row of an affine matrix
        // is constant and left out; joint 2 fills entries 6 to 8.
        for (int r = 0; r < 3; ++r) palette_[j * 3 + static_cast<std::size_t>(r)] = glm::vec4(skin[0][r], skin[1][r], skin[2][r], skin[3][r]);
    }
}

// Gives the identity for a joint out of range or before the first pose. The half turn takes (0, 1,
// 2) to (0, 1, -2).
JointPose SkinnedAnimal::jointInAnimal(const int joint) const {
    if (joint < 0 || joint >= static_cast<int>(pose_.size())) return {};
    const JointPose& p = pose_[static_cast<std::size_t>(joint)];
    return {kFacing * p.translation, kFacing * p.rotation};
}

void SkinnedAnimal::updateAttachments() {
    AnimalRig* rig = gameObject().getComponent<AnimalRig>();
    if (!rig) return;
    const auto follow = [&](GameObject* point, const AttachmentPoint& at, const float along) {
        if (!point || at.joint < 0) return;
        const std::size_t j = static_cast<std::size_t>(at.joint);
        // How far the joint turned from its rest: the item turns as much and stays upright at rest.
        const glm::quat turn = pose_[j].rotation * glm::inverse(model->restPose[j].rotation);
        const glm::vec3 p = pose_[j].translation + turn * (at.offset * along);
        point->transform().localPosition = kFacing * p;
        // Turning there and back restates the joint's turn in the animal's space. With kFacing on
        // the left alone, an item at rest would face backwards.
        point->transform().localRotation = kFacing * turn * glm::inverse(kFacing);
    };
    follow(rig->headPoint.get(), model->head, 1.0f);
    follow(rig->bodyPoint.get(), model->body, 1.0f);
    // The neck: from the top of the back toward the head, leaning forward as a neck does (a
    // collar put on it lies along the neck), and turning as the head and the back turn.
    if (GameObject* neck = rig->headPivot.get(); neck && model->head.joint >= 0 && model->body.joint >= 0) {
        const auto turnOf = [&](const int joint) {
            const std::size_t j = static_cast<std::size_t>(joint);
            return kFacing * pose_[j].rotation * glm::inverse(model->restPose[j].rotation) * glm::inverse(kFacing);
        };
        // Reads the place just given to the body point, so the follow calls must come first.
        const glm::vec3 back = rig->bodyPoint ? rig->bodyPoint->transform().localPosition : jointInAnimal(model->body.joint).translation;
        neck->transform().localPosition = glm::mix(back, jointInAnimal(model->head.joint).translation, 0.6f);
        // The lean is the rightmost factor, so it applies before the shared turn; a negative angle
        // about X tips the neck's up axis toward -Z, the animal's front.
        neck->transform().localRotation = glm::slerp(turnOf(model->body.joint), turnOf(model->head.joint), 0.5f) *
                                          glm::angleAxis(glm::radians(-40.0f), glm::vec3(1, 0, 0));
    }
}

void SkinnedAnimal::evaluate(const float seconds) {
    if (!model) return;
    bool driven = false;
    // The order is the precedence: each source is tried only if the one before it gave nothing,
    // and the animal's own clips stand still while driven.
    if (const Animator* a = drivingAnimator(gameObject())) driven = readAnimator(*a, seconds);
    if (!driven)
        if (const Animation* a = drawnAnimation(gameObject())) driven = readAnimation(*a);
    if (!driven) advanceOwn(seconds);
    blend();
    updatePalette();
    updateAttachments();
}

// The half turn is on the right, so it acts on the model before the object's own matrix.
glm::mat4 SkinnedAnimal::modelMatrix() const { return transform().localToWorld() * glm::mat4_cast(kFacing); }

}  // namespace apex
