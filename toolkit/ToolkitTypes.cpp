/*
 * Gathers the toolkit's type registrations behind one call, so that a caller holding a registry
 * needs no knowledge of the separate classes. RegisterToolkitTypes passes the same registry to
 * each Register function in turn, and each one adds its own class by name, with the fields and
 * methods it chooses to expose. The classes defined in TanDo.cpp, Sausage.cpp and Scratch.cpp show
 * the pattern. A new component needs both its include and a line in this function.
 */
#include "toolkit/ToolkitTypes.h"

#include "base/TweenControl.h"
#include "engine/data/TypeRegistry.h"
#include "toolkit/ActionCount.h"
#include "toolkit/Bird.h"
#include "toolkit/CallBackAnim.h"
#include "toolkit/ChangePosWithScreen.h"
#include "toolkit/CheckDistanceLimit.h"
#include "toolkit/ClickEvent.h"
#include "toolkit/ColliderLine.h"
#include "toolkit/ComeBackXMouse.h"
#include "toolkit/ControllAnimationSpine.h"
#include "toolkit/CountDown.h"
#include "toolkit/DelayActivateCollider2D.h"
#include "toolkit/DragObject.h"
#include "toolkit/EffectSmokeCallBack.h"
#include "toolkit/Element.h"
#include "toolkit/EnumMove.h"
#include "toolkit/InstantiateObject.h"
#include "toolkit/MObject.h"
#include "toolkit/MonoUtils.h"
#include "toolkit/MoveObjectt.h"
#include "toolkit/MoveTrigger.h"
#include "toolkit/Movement.h"
#include "toolkit/MovingObject.h"
#include "toolkit/Paint.h"
#include "toolkit/PlayParticleEvent.h"
#include "toolkit/RotationalHat.h"
#include "toolkit/Sausage.h"
#include "toolkit/Scratch.h"
#include "toolkit/ScratchEffect.h"
#include "toolkit/ShakeEvent.h"
#include "toolkit/SnapToTargetPosition.h"
#include "toolkit/SwipeManager.h"
#include "toolkit/TanDo.h"
#include "toolkit/TriggerElem.h"
#include "toolkit/TriggerElement.h"
#include "toolkit/TriggerEnterEvent.h"
#include "toolkit/UpDownNumber.h"
#include "toolkit/WrongAnswerDisplayWhenClick.h"
#include "toolkit/ZoomImage.h"
#include "toolkit/sizeDeltaTesting.h"
// Leftover parts: lamp effect, magnet, development components.
#include "toolkit/AnimLamp.h"
#include "toolkit/DevTools.h"
#include "toolkit/Magnet.h"

// Nothing is collected automatically: a class whose line is dropped still compiles, but this call
// no longer adds it to the registry.
void RegisterToolkitTypes(engine::TypeRegistry& r) {
    // The tween controller comes from base and not from toolkit, yet it is registered here along
    // with the components.
    TweenControl::Register(r);
    CountDown::Register(r);
    MonoUtils::Register(r);
    EffectSmokeCallBack::Register(r);
    DragObject::Register(r);
    SwipeManager::Register(r);
    SnapToTargetPosition::Register(r);
    Scratch::Register(r);
    Paint::Register(r);
    // Adds the type name without any fields, so lineMaterial has to be set on the object by code.
    ScratchEffect::Register(r);
    ColliderLine::Register(r);
    // Canvas drags and pinch zoom.
    RegisterEnumMove(r);
    MObject::Register(r);
    MoveObjectt::Register(r);
    Movement::Register(r);
    MovingObject::Register(r);
    MoveTrigger::Register(r);
    ComeBackXMouse::Register(r);
    // Has no include under its own name; one header can declare several components, and each of
    // them still needs its own line.
    ComeBackXZero::Register(r);
    ZoomImage::Register(r);
    // Relays, activators and readers.
    TriggerElement::Register(r);
    CallBackAnim::Register(r);
    ClickEvent::Register(r);
    TriggerEnterEvent::Register(r);
    TriggerExitEvent::Register(r);
    TriggerElem::Register(r);
    Element::Register(r);
    // Registered under the full name "Common::ShakeEvent", so the namespace is part of the name to
    // look up.
    Common::ShakeEvent::Register(r);
    UpDownNumber::Register(r);
    WrongAnswerDisplayWhenClick::Register(r);
    ObjThings::Register(r);
    Others::Register(r);
    DelayActivateCollider2D::Register(r);
    DelayActiveBehaviour::Register(r);
    ActiveCollider::Register(r);
    ActiveCollider2D::Register(r);
    EnableBoxCollider::Register(r);
    ActionCount::Register(r);
    CheckDistanceLimit::Register(r);
    InstantiateObject::Register(r);
    PlayParticleEvent::Register(r);
    ChangePosWithScreen::Register(r);
    ChangePosWithScreenTransform::Register(r);
    MoveHand::Register(r);
    ControllAnimationSpine::Register(r);
    RunBackground::Register(r);
    // Scene puzzle parts.
    RotationalHat::Register(r);
    HatTrigger::Register(r);
    Girl::Register(r);
    BottomHatTrigger::Register(r);
    // This line and the six after it, down to DoneDestroy, cover the seven components of TanDo.h.
    // TanDo::Register adds only TanDo itself, so none of the others can be left out.
    TanDo::Register(r);
    Alcohol::Register(r);
    CheckPoiterDown::Register(r);
    MoveV::Register(r);
    TestMove::Register(r);
    RandomPosBtn::Register(r);
    DoneDestroy::Register(r);
    Sausage::Register(r);
    // Development probes.
    Talvo::Bird::Register(r);
    sizeDeltaTesting::Register(r);
    // Leftover parts: lamp effect, magnet, development components.
    AnimLamp::Register(r);
    Magnet::Register(r);
    // A free function and not a class's own Register, like RegisterEnumMove above.
    RegisterDevTools(r);
}
