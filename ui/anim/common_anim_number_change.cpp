/*
 * Rolls a displayed integer to a new one by queueing float tweens on a sequence kept for the life
 * of the component. Both setters go through Roll, which runs Init first, so a change made before
 * the first frame still finds the text and the pulse set up. Each tween step writes the text and,
 * in the scale form, restarts the one pulse tween. The callbacks test their Ref handles before
 * writing, and OnDestroy kills the sequence and the pulse.
 */
#include "ui/anim/common_anim_number_change.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/tween/tweens.h"
#include "ui/anim/curve_drive.h"

namespace {

[[noreturn]] void NotANumber(const std::string& text) {
  std::string message = "the number text \"";
  message += text;
  message += "\" is not an integer";
  throw std::invalid_argument(message);
}

// A whole decimal number, optional sign and surrounding blanks; anything
// else is a format error.
int ParseShownNumber(const std::string& text) {
  size_t pos = 0;
  int value = 0;
  try {
    // stoi skips leading blanks and leaves in pos the place where it stopped, so "12 " passes the
    // check below and "12a" fails it. A number too large for int throws here and is reported in
    // the same way.
    value = std::stoi(text, &pos);
  } catch (const std::exception&) {
    NotANumber(text);
  }
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  if (pos != text.size()) NotANumber(text);
  return value;
}

}  // namespace

void CommonAnim_NumberChange::Init() {
  if (initialised_) return;
  initialised_ = true;
  numberSequence = tween::Tweens::NewSequence();
  numberSequence->SetTarget(GetTransform());
  txtCom = Get<engine::Text>();
  if (!txtCom) throw std::runtime_error("CommonAnim_NumberChange on \"" + Name() + "\" needs a text widget");
  if (txtCom->GetText().empty()) txtCom->SetText(std::string(1, '0'));
  _oldValue = ParseShownNumber(txtCom->GetText());
  scaleCurve = AnimationCurveAsset::ToCurve(scaleCurveAsset.get());
  if (!scaleCurve) throw std::runtime_error("CommonAnim_NumberChange on \"" + Name() + "\" has no scaleCurveAsset");
  _curveTime = ui::LastKeyTime(*scaleCurve);
  engine::Ref<engine::Transform> t(GetTransform());
  auto curve = scaleCurve;
  const float duration = _curveTime;
  scaleTween = tween::Tweens::Float(0, _curveTime, _curveTime, [t, curve, duration](float v) {
    if (t) ui::SetUniformScale(t.Get(), ui::CurveValue(*curve, v, duration));
  });
  scaleTween->SetTarget(GetTransform());
  // One tween serves all pulses, so it must outlive its first play for Restart to work; the pause
  // keeps it still until the first change.
  scaleTween->SetAutoKill(false).Pause();
}

void CommonAnim_NumberChange::Roll(int newValue, bool pulse) {
  Init();
  if (newValue == _oldValue) return;
  // In 64 bits: the difference of two ints may not fit one.
  const int64_t diff = static_cast<int64_t>(_oldValue) - newValue;
  // The absolute value gives a positive time in both directions: at 0.1 s per unit, going from 10
  // to 4 takes 0.6 s.
  _totaltime = std::fabs(unitTime * static_cast<float>(diff));
  engine::Ref<engine::Text> text = txtCom;
  engine::Ref<CommonAnim_NumberChange> self(this);
  auto roll = tween::Tweens::Float(static_cast<float>(_oldValue), static_cast<float>(newValue), _totaltime,
                                   [text, self, pulse](float v) {
                                     if (!text) return;
                                     // Floor, not truncation, so -2.5 shows as -3. The 64-bit cast
                                     // matters near the top of int, where the float nearest to
                                     // 2147483647 is 2147483648.
                                     text->SetText(std::to_string(static_cast<int64_t>(std::floor(v))));
                                     if (pulse && self) self->_DoCurveScale();
                                   });
  numberSequence->Append(roll);
  // Holds the end of the queue, not the number on screen: after 0 to 5, a change to 8 queues 5 to
  // 8.
  _oldValue = newValue;
}

void CommonAnim_NumberChange::SetNumber_RollAnim(int newValue) { Roll(newValue, false); }

void CommonAnim_NumberChange::SetNumber_ScaleAnim(int newValue) { Roll(newValue, true); }

void CommonAnim_NumberChange::_DoCurveScale() {
  if (scaleTween) scaleTween->Restart();
}

void CommonAnim_NumberChange::OnDestroy() {
  if (numberSequence) numberSequence->Kill();
  if (scaleTween) scaleTween->Kill();
}
