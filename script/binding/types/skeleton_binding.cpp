// The skeletal-animation runtime: skeleton data, the animation state, and the
// two components that carry them (a scene skeleton and a UI skeleton
// graphic), which share one declaration of their members.
#include <memory>

#include "platform/engine/skeleton/skeleton_component.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding::types {

using engine::SkeletonData;
using engine::SkeletonRuntime;
using engine::SkeletonState;

namespace {

// Scripts only read skeleton data, so the shared const data crosses as is.
std::shared_ptr<SkeletonData> Mutable(const std::shared_ptr<const SkeletonData>& data) {
  // The cast changes only the type; the result shares ownership with the original, and a null
  // pointer stays null. Since other holders see the same data, a member that writes must not be
  // added to SkeletonDataTable.
  return std::const_pointer_cast<SkeletonData>(data);
}

std::string DataName(SkeletonData& d) { return d.Name(); }
// The names are copied in the order of Clips(), so changing the returned list leaves the skeleton
// data alone.
std::vector<std::string> DataClipNames(SkeletonData& d) {
  std::vector<std::string> names;
  for (const auto& clip : d.Clips()) names.push_back(clip.name);
  return names;
}
float DataClipDuration(SkeletonData& d, std::string clip) {
  const engine::SkeletonClip* found = d.FindClip(clip);
  // -1 marks an unknown clip, which keeps it apart from a clip of length 0: a clip of 1.5 gives
  // 1.5, a misspelt name gives -1.
  return found ? found->duration : -1.0f;
}
int BoneCount(SkeletonData& d) { return static_cast<int>(d.Bones().size()); }

void StateSetAnimation(SkeletonState& s, int track, std::string clip, bool loop) { s.SetAnimation(track, clip, loop); }
std::string StateClipName(SkeletonState& s, int track) { return s.ClipName(track); }
float StateTrackTime(SkeletonState& s, int track) {
  const engine::SkeletonTrack* current = s.GetCurrent(track);
  // A track with nothing on it reads as 0, the same as an animation at its very start;
  // GetTrackTime alone cannot tell the two apart.
  return current ? current->time : 0.0f;
}
bool StateTrackComplete(SkeletonState& s, int track) {
  const engine::SkeletonTrack* current = s.GetCurrent(track);
  // An empty track counts as not complete, so a script that waits for completion on a track that
  // was never set, or was cleared, waits without end.
  return current && current->IsComplete();
}
float StateTimeScale(SkeletonState& s) { return s.TimeScale(); }
void SetStateTimeScale(SkeletonState& s, float scale) { s.SetTimeScale(scale); }
bool InSetupPose(SkeletonState& s) { return s.InSetupPose(); }

// One member list for both components, reached through their runtime.
template <class C>
struct RuntimeMembers {
  static std::shared_ptr<SkeletonData> Data(C& c) { return Mutable(c.Runtime().Data()); }
  static void SetData(C& c, std::shared_ptr<SkeletonData> data) { c.Runtime().SetData(std::move(data)); }
  // The state crosses as a shared pointer, so a script that keeps it also keeps it alive, even
  // after the component is gone.
  static std::shared_ptr<SkeletonState> State(C& c) { return c.Runtime().SharedState(); }
  static void ClearState(C& c) { c.Runtime().ClearState(); }
  static std::string AnimationName(C& c) { return c.Runtime().AnimationName(); }
  static bool Loop(C& c) { return c.Runtime().Loop(); }
  static void SetAnimation(C& c, std::string clip, bool loop) { c.Runtime().SetAnimation(clip, loop); }
  // The runtime answers here, not DataClipDuration, so the -1 for an unknown clip is not supplied
  // by this wrapper.
  static float ClipDuration(C& c, std::string clip) { return c.Runtime().ClipDuration(clip); }
  static std::vector<std::string> ClipNames(C& c) { return c.Runtime().ClipNames(); }
  // This reads and the setter below writes the runtime's timeScale field, while the state object's
  // timeScale goes through SkeletonState's own accessors.
  static float TimeScale(C& c) { return c.Runtime().timeScale; }
  static void SetTimeScale(C& c, float scale) { c.Runtime().timeScale = scale; }
  static void Advance(C& c, float dt) { c.Runtime().Advance(dt); }
  static bool Visible(C& c) { return c.Runtime().IsVisible(); }
  static void BecameVisible(C& c) { c.Runtime().OnBecameVisible(); }
  static void BecameInvisible(C& c) { c.Runtime().OnBecameInvisible(); }
  static std::vector<std::string> CallLog(C& c) { return c.Runtime().CallLog(); }

  // Both component tables come from this one chain, so a member added here appears on both, and C
  // must offer Runtime() with the calls used above.
  static BindingTable Table(const char* name) {
    // Class<C> depends on the template parameter, so each templated member call needs the word
    // template; without it the compiler reads the following < as a comparison.
    return Class<C>(name, true)
        .template Base<engine::Component>()
        .NoCtor()
        .template Property<&Data, &SetData>("skeletonData")
        .template Property<&State>("state")
        .template Method<&ClearState>("ClearState")
        .template Property<&AnimationName>("animationName")
        .template Property<&Loop>("loop")
        .template Method<&SetAnimation>("SetAnimation")
        .template Method<&ClipDuration>("GetClipDuration")
        .template Property<&ClipNames>("clipNames")
        .template Property<&TimeScale, &SetTimeScale>("timeScale")
        .template Method<&Advance>("Advance")
        .template Property<&Visible>("isVisible")
        .template Method<&BecameVisible>("OnBecameVisible")
        .template Method<&BecameInvisible>("OnBecameInvisible")
        .template Property<&CallLog>("callLog")
        .Build();
  }
};

}  // namespace

// Every property has a getter only and there is no constructor, which upholds the read-only rule
// that the const cast in Mutable relies on.
BindingTable SkeletonDataTable() {
  return Class<SkeletonData>("SkeletonData", true)
      .NoCtor()
      .Property<&DataName>("name")
      .Property<&DataClipNames>("clipNames")
      .Method<&DataClipDuration>("GetClipDuration")
      .Property<&BoneCount>("boneCount")
      .Build();
}

// Members whose signature suits scripts are bound directly from SkeletonState; the rest go through
// the State functions above, which turn a track pointer into plain values and cover the empty
// track.
BindingTable SkeletonStateTable() {
  return Class<SkeletonState>("SkeletonState", true)
      .NoCtor()
      .Method<&StateSetAnimation>("SetAnimation")
      .Method<&StateClipName>("GetClipName")
      .Method<&StateTrackTime>("GetTrackTime")
      .Method<&StateTrackComplete>("IsComplete")
      .Method<&SkeletonState::ClearTrack>("ClearTrack")
      .Method<&SkeletonState::ClearTracks>("ClearTracks")
      .Method<&SkeletonState::SetToSetupPose>("SetToSetupPose")
      .Property<&InSetupPose>("inSetupPose")
      .Property<&StateTimeScale, &SetStateTimeScale>("timeScale")
      .Method<&SkeletonState::Advance>("Advance")
      .Build();
}

// Each instantiation of RuntimeMembers has its own set of functions, so the two classes share
// source but not function addresses.
BindingTable SkeletonComponentTable() {
  return RuntimeMembers<engine::SkeletonComponent>::Table("SkeletonComponent");
}
BindingTable UISkeletonGraphicTable() { return RuntimeMembers<engine::UISkeletonGraphic>::Table("UISkeletonGraphic"); }

}  // namespace binding::types
