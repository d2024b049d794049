/*
 * Binds the two thumbs of a slider to two parameters, one per thumb. The constructor takes the
 * slider's range from both parameters, sets the thumbs from the parameters, and only then starts
 * listening to the slider. Parameter changes come in through setValue, which moves the matching
 * thumb while a flag makes the slider's echo return early. Slider changes go out through
 * sliderValueChanged, which writes both parameters. A drag is wrapped in a change gesture on each
 * parameter.
 */
#include "TwoValueSliderAttachment.h"

#include "MultiValueAttachedControlBase.h"

class TwoValueSliderAttachment::Pimpl : public MultiValueAttachedControlBase,
                                        public juce::Slider::Listener
{
public:
    Pimpl (juce::AudioProcessorValueTreeState& s, const juce::String& minimumID, const juce::String& maximumID, juce::Slider& sliderToAttach)
        : MultiValueAttachedControlBase (s, { minimumID, maximumID }),
          minimumParameterID (minimumID),
          maximumParameterID (maximumID),
          slider (sliderToAttach)
    {
        // A parameter the state lacks contributes the default 0..1 range.
        const auto rangeOf = [this] (const juce::String& id)
        {
            if (auto* parameter = state.getParameter (id))
                return parameter->getNormalisableRange();

            return juce::NormalisableRange<float>();
        };

        // The slider spans from the start of the minimum parameter's range to the end of the
        // maximum's, with the maximum's step: a minimum of 0..5 and a maximum of 2..10 with step
        // 0.1 give a slider of 0..10 in steps of 0.1.
        const auto low = rangeOf (minimumParameterID);
        const auto high = rangeOf (maximumParameterID);
        slider.setRange (low.start, high.end, high.interval);
        // The skew also comes from the maximum parameter only; false keeps it one-sided rather
        // than symmetric about the middle.
        slider.setSkewFactor (high.skew, false);

        // The listener is added after the initial update, so thumbs set from the parameters here
        // are not written back to them.
        sendInitialUpdate();
        slider.addListener (this);
    }

    ~Pimpl() override
    {
        // Stops listening to the slider before the base stops listening to the parameters, so no
        // late slider callback reaches a half-destroyed object.
        slider.removeListener (this);
        removeListener();
    }

    void setValue (const juce::String& parameterID, float newValue) override
    {
        const juce::ScopedLock sl (selfCallbackLock);
        // The thumb is moved with a synchronous notification, so sliderValueChanged runs inside
        // this scope, sees the flag and returns instead of writing the value back; nudging lets
        // one thumb push the other along.
        const juce::ScopedValueSetter<bool> ignoring (ignoreCallbacks, true);

        if (parameterID == minimumParameterID)
            slider.setMinValue (newValue, juce::sendNotificationSync, true);
        else if (parameterID == maximumParameterID)
            slider.setMaxValue (newValue, juce::sendNotificationSync, true);
    }

    void sliderValueChanged (juce::Slider*) override
    {
        const juce::ScopedLock sl (selfCallbackLock);

        // While the right mouse button is held, thumb moves write nothing.
        if (ignoreCallbacks || juce::ModifierKeys::currentModifiers.isRightButtonDown())
            return;

        // Both parameters are written from the thumbs on every change, the minimum first.
        setNewDenormalisedValue (minimumParameterID, (float) slider.getMinValue());
        setNewDenormalisedValue (maximumParameterID, (float) slider.getMaxValue());
    }

    void sliderDragStarted (juce::Slider*) override
    {
        // Only parameters the state actually has get a gesture; an unknown ID is skipped.
        for (const auto& id : { minimumParameterID, maximumParameterID })
            if (auto* parameter = state.getParameter (id))
                parameter->beginChangeGesture();
    }

    void sliderDragEnded (juce::Slider*) override
    {
        for (const auto& id : { minimumParameterID, maximumParameterID })
            if (auto* parameter = state.getParameter (id))
                parameter->endChangeGesture();
    }

private:
    const juce::String minimumParameterID;
    const juce::String maximumParameterID;
    juce::Slider& slider;
    bool ignoreCallbacks = false;
    juce::CriticalSection selfCallbackLock;   // message thread only: setValue and the slider callbacks

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pimpl)
};

TwoValueSliderAttachment::TwoValueSliderAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& minimumParameterID,
                                                    const juce::String& maximumParameterID, juce::Slider& slider)
    : pimpl (std::make_unique<Pimpl> (state, minimumParameterID, maximumParameterID, slider))
{
}

TwoValueSliderAttachment::~TwoValueSliderAttachment() = default;
