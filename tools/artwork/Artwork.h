#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

// The pictures of the editor, each drawn at its final pixel size.
namespace Artwork
{
    enum class ArcColour
    {
        fixed,           // the accent colour throughout
        greyToAccent,    // grey at rest, the accent as the value grows away from rest
        greyAtRest       // the accent, but grey exactly at rest (zero, or the centre)
    };

    struct KnobLook
    {
        int frameSize;
        bool bipolar;       // 51 frames, arc from the centre; else 52 frames from the minimum
        juce::Colour accent;
        ArcColour arcColour;
        bool dottedRing;    // the big knobs carry a scale of dots
    };

    // A vertical strip of square frames, frame i at the position that
    // TrivakLookNFeel maps to it.
    juce::Image knobStrip (const KnobLook& look);
    // One knob face at a position (0..1), for icons.
    void drawKnob (juce::Graphics& g, const KnobLook& look, juce::Rectangle<float> area, float position);

    juce::Image greenToggle (bool on);
    juce::Image muteDot (bool muted);
    juce::Image volumeStrip();
    juce::Image roundLetterButton (const juce::String& letter, bool active);
    juce::Image sizeButton (bool plus);
    juce::Image groupIcon();

    juce::Image mainHeader();
    juce::Image voiceTabs (int highlightedVoice);
    juce::Image sideTabs (bool effectsCurrent);
    juce::Image voicePageBackground();
    juce::Image modulationPageBackground();
    juce::Image effectsBackground();
    juce::Image settingsBackground();
    juce::Image portamentoCaption();
    juce::Image infoDiagram();
    juce::Image wordmark();
    juce::Image emblem (int size = 49);
}
