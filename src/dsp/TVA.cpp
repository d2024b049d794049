/*
 * Recomputes the amplifier's level and offset from its parameter group after the time-variant base
 * has updated; only a full update, aftertouch, the pitch wheel or the group's selected controller
 * changes them.
 */
#include "TVA.h"
#include "parameters/ParameterTexts.h"
#include "parameters/TVAParameters.h"

TVA::TVA (TVAParameters& group, double limit)
    : TimeVariant (group, limit), ownGroup (&group)
{
}

int TVA::selectedAmplifierController() const noexcept
{
    return ParameterTexts::controllerNumberOfChoice ((float) ownGroup->amplifierControlNumber->getIndex());
}

void TVA::update (int code)
{
    TimeVariant::update (code);

    // The mod wheel reaches the amplitude only through the tremolo.
    const auto controller = selectedAmplifierController();

    // Any other code leaves level and offset as they were.
    if (code != updateAll && code != updateAftertouch && code != updatePitchWheel && code != controller)
        return;

    const auto& g = *ownGroup;

    // A "Level" of 0 still plays, at 0.01.
    level = (noteNumber - 69.0) * (double) g.levelKeyFollow->get()
          + (double) g.level->get()
          + (double) g.levelVelocity->get() * velocity;

    // Example: note 81 with key follow 0.05 and "Level" 0.5, no velocity amount, gives 1.1, held
    // at 1.
    if (level < 0.01)
        level = 0.01;
    else if (level > 1.0)
        level = 1.0;

    offset = (double) g.levelPitchWheel->get() * pitchWheel
           + (double) g.levelAftertouch->get() * aftertouch
           + (double) g.levelController->get() * controllerValues[(size_t) controller];
}
