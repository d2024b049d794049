#include "editor/TrivakIIAudioProcessorEditor.h"
#include "processor/TrivakII.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

// Opening the editor: every page, panel, control, look-and-feel and
// attachment, on a processor that already exists (as when a host opens the
// window). Decoded images stay in JUCE's image cache between iterations, as
// they do between two openings in one session.
static void editorConstruction (benchmark::State& state)
{
    TrivakII processor;

    for (auto _ : state)
    {
        auto editor = std::make_unique<TrivakIIAudioProcessorEditor> (processor);
        benchmark::DoNotOptimize (editor.get());
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (editorConstruction)->Unit (benchmark::kMillisecond);

// A full repaint of the window at size 1.0 (voice page and settings page
// shown) with JUCE's software renderer: every knob blit, the page artwork and
// all text.
static void editorFullRepaint (benchmark::State& state)
{
    TrivakII processor;
    TrivakIIAudioProcessorEditor editor (processor);
    editor.setSize (1275, 800);
    juce::Image image (juce::SoftwareImageType().create (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true));

    for (auto _ : state)
    {
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelData());
    }

    state.SetItemsProcessed (state.iterations());
}
BENCHMARK (editorFullRepaint)->Unit (benchmark::kMillisecond);
