#pragma once
// How an animal's drawing understands what its animation says it is doing. The drawings
// (SkinnedAnimal for rigged models, AnimalPose for primitive animals) know only clips,
// parameters and attachment points; the words that connect them to the game's animators
// come from a motion file, content/animals/motion.toml, read once on first use:
//
//   [[rigged.state]]   words = ["attack", "bite"]  clip = "attack"  steps = 3
//                      an animator state whose lower-case name holds one of the words
//                      plays the clip (the first rule that matches wins; `steps` adds the
//                      name's last digit, 1 without one, at most `steps`)
//   [[rigged.flag]]    parameter = "Eat"  clip = "Eat"
//                      a state that matches no rule: the first of these bools that is set
//   [rigged.moving]    axes = [...]  threshold  clip  fastFlag  fastClip  rest
//                      else moving along an axis walks (runs with fastFlag), or rests
//   [pose.parameters]  turn, forward, walk, run, eat, swim, dead: names tried in order
//   [[pose.state]]     words = [...]  motion = "attack" (attack, hurt, jump start as the
//                      state is entered, first match; dead, eat, swim, walk, run hold
//                      while it plays)
//   [pose.clips]       clip name = motion, for legacy clips and play()
//   [points.head]      object = "..."  names = [...]  (and [points.body]): the attachment
//                      objects' names and the names items ask for them by
//
// Errors name the file and line; an unknown key is an error, never skipped.

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace apex {

// What a primitive animal's pose can show.
enum class PoseMotion { Idle, Walk, Run, Eat, Swim, Dead, Attack, Hurt, Jump };

// Attack, hurt and jump play once as they start; the others last.
inline bool isOneOff(const PoseMotion m) { return m == PoseMotion::Attack || m == PoseMotion::Hurt || m == PoseMotion::Jump; }

// The pose's inputs read from animator parameters.
enum class PoseChannel { Turn, Forward, Walk, Run, Eat, Swim, Dead };
inline constexpr int kPoseChannelCount = 7;

struct WordRule {
    std::vector<std::string> words;  // lower case
    std::string clip;
    PoseMotion motion = PoseMotion::Idle;
    int steps = 0;  // > 0: the clip takes the name's step number, 1..steps
};

struct FlagClip {
    std::string parameter;
    std::string clip;
};

struct AttachmentNames {
    std::string object;              // the name of the point's object on a built animal
    std::vector<std::string> names;  // what an item asks for the point by (the object's name works too)

    bool matches(std::string_view name) const;
};

struct AnimalMotion {
    // Rigged animals.
    std::vector<WordRule> stateClips;
    std::vector<FlagClip> flagClips;
    std::vector<std::string> moveAxes;
    float moveThreshold = 0.1f;
    std::string moveClip, fastFlag, fastClip, restClip;
    // Primitive animals.
    std::array<std::vector<std::string>, kPoseChannelCount> channels;
    std::vector<WordRule> poseStates;
    std::unordered_map<std::string, PoseMotion> poseClips;
    // Both.
    AttachmentNames head, body;
    // Bumped each time a motion is put in use, so drawings redo what they looked up.
    int version = 0;

    // The clip a state of this name stands for (rules only); empty when no rule matches.
    std::string clipForState(std::string_view stateName) const;
    // The first pose rule of the given kind (one-off or hold) that matches; null for none.
    const WordRule* poseRule(std::string_view lowerName, bool oneOff) const;
};

struct AnimalMotionRead {
    AnimalMotion motion;
    std::string error;  // "file:line: what is wrong"; empty when it read
    bool ok() const { return error.empty(); }
};

AnimalMotionRead parseAnimalMotion(std::string_view text, const std::string& where);
AnimalMotionRead readAnimalMotion(const std::string& path);

// The motion in use: content/animals/motion.toml, read on first use. A file that cannot be
// read is logged with its error, and animals then only stand (nothing is guessed).
const AnimalMotion& animalMotion();
// Puts another motion in use (tests, tools); the drawings pick it up on their next frame.
void useAnimalMotion(AnimalMotion motion);

// The name's last digit 1..9 (0 when it has none).
int lastDigit(std::string_view name);

}  // namespace apex
