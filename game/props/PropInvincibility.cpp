/*
 * Gives the shield prop its own pictures and effect, while PropBase builds and places it and calls
 * propAni() during initialisation.
 */
#include "game/props/PropInvincibility.h"

#include "game/combat/PlayerCraft.h"

PropInvincibility* PropInvincibility::create()
{
    return engine::createAutoreleased<PropInvincibility>();
}

bool PropInvincibility::init()
{
    _duration = 5.0f;
    return initWithPicture("prop/wudi_action/0.png");
}

engine::Action* PropInvincibility::propAni()
{
    return animationOf("prop/wudi_action/%d.png");
}

void PropInvincibility::useProp()
{
    if (PlayerCraft* craft = PlayerCraft::current()) craft->setInvincibilityTime(_duration);
}
