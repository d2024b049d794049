// The plug-ins as a DAW meets them: the VST3 and LV2 bundles this build
// made, loaded through JUCE's own hosting. Each test runs for both formats.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numeric>
#include <string_view>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 256;

    // The format under test and where this build put its bundle.
    struct Format
    {
        const char* name;
        std::function<std::unique_ptr<juce::AudioPluginFormat>()> make;
        juce::String identifier;   // what the format's scan takes: a bundle path or the LV2 URI
        juce::String searchPath;   // folder to scan first (LV2 finds bundles by folder)

        // JUCE's VST3 host re-reads every value from the plug-in after a
        // restore. Its LV2 host keeps its own cache of the control ports and
        // shows that, whatever the plug-in holds, until the plug-in reports a
        // change while it runs; there only the plug-in's state is checked.
        bool hostRereadsValuesAfterRestore;
    };

    // Test names carry the format's name, not the bytes of the object.
    void PrintTo (const Format& format, std::ostream* out)
    {
        *out << format.name;
    }

    std::vector<Format> formats()
    {
        return {
            { "VST3", [] { return std::make_unique<juce::VST3PluginFormat>(); }, TRIVAK_VST3_BUNDLE, {}, true },
            { "LV2", [] { return std::make_unique<juce::LV2PluginFormat>(); }, TRIVAK_LV2_URI,
              juce::File (TRIVAK_LV2_BUNDLE).getParentDirectory().getFullPathName(), false },
        };
    }

    // One format's plug-in, loaded the way a host loads it.
    class Host
    {
    public:
        explicit Host (const Format& f) : format (f.make())
        {
            if (f.searchPath.isNotEmpty())
                format->searchPathsForPlugins (juce::FileSearchPath (f.searchPath), false, false);

            format->findAllTypesForFile (descriptions, f.identifier);
        }

        std::unique_ptr<juce::AudioPluginInstance> load()
        {
            if (descriptions.isEmpty())
                return nullptr;

            juce::String error;
            auto instance = format->createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);
            EXPECT_TRUE (error.isEmpty()) << error;
            return instance;
        }

        std::unique_ptr<juce::AudioPluginFormat> format;
        juce::OwnedArray<juce::PluginDescription> descriptions;
    };

    void prepare (juce::AudioPluginInstance& plugin)
    {
        plugin.setPlayConfigDetails (0, 2, sampleRate, blockSize);
        plugin.prepareToPlay (sampleRate, blockSize);
    }

    // Renders blocks with the given MIDI in the first one; returns the left channel.
    std::vector<float> render (juce::AudioPluginInstance& plugin, int blocks, const juce::MidiBuffer& midi = {})
    {
        juce::AudioBuffer<float> buffer (juce::jmax (2, plugin.getTotalNumOutputChannels()), blockSize);
        std::vector<float> left;

        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            juce::MidiBuffer events (b == 0 ? midi : juce::MidiBuffer());
            plugin.processBlock (buffer, events);
            left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
        }

        return left;
    }

    // The plug-in's own parameters, without those a format's wrapper adds
    // (VST3: MIDI controller mappings, bypass and program; LV2: a program).
    juce::Array<juce::AudioProcessorParameter*> ownParameters (juce::AudioPluginInstance& plugin)
    {
        juce::Array<juce::AudioProcessorParameter*> own;

        for (auto* p : plugin.getParameters())
        {
            const auto name = p->getName (200);

            if (! name.startsWith ("MIDI CC ") && name != "Bypass" && name != "Program")
                own.add (p);
        }

        return own;
    }

    juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
    {
        for (auto* p : plugin.getParameters())
            if (p->getName (200) == name)
                return p;

        return nullptr;
    }

    const char* find (const char* begin, const char* end, std::string_view what)
    {
        return std::search (begin, end, what.begin(), what.end());
    }

    // What the plug-in itself holds: the plain values of its own state. The
    // hosts wrap the plug-in's blob (VST3: the component state in the host's
    // XML; LV2: a state property), both as JUCE's base-64 text.
    std::map<juce::String, double> storedValues (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);

        const auto* bytes = static_cast<const char*> (state.getData());
        const auto* end = bytes + state.getSize();
        std::map<juce::String, double> values;

        const char* encoded = end;

        for (const std::string_view marker : { "<IComponent>", "StateString> \"" })
            if (const auto* at = find (bytes, end, marker); at != end)
                encoded = at + marker.size();

        const auto* encodedEnd = std::find_if (encoded, end, [] (char c) { return c == '<' || c == '"'; });
        juce::MemoryBlock blob;

        if (encoded == end || ! blob.fromBase64Encoding (juce::String (encoded, (size_t) (encodedEnd - encoded))))
            return values;

        if (auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize()))
            for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
                values[param->getStringAttribute ("id")] = param->getDoubleAttribute ("value");

        return values;
    }

    // Values the plug-in sets itself on every load, by design: the automatic
    // gain switch (never restored on), the balance LFO's depth, and the
    // layers' activity, which follows their levels and modulation depths.
    bool isResetOnLoad (const juce::String& id)
    {
        return id == "SynthAutosetGain" || id == "SynthPANLFODepth" || id.endsWith ("Activity");
    }

    class PluginHost : public testing::TestWithParam<Format>
    {
    protected:
        void SetUp() override
        {
            host = std::make_unique<Host> (GetParam());
            ASSERT_FALSE (host->descriptions.isEmpty()) << "no plug-in found at " << GetParam().identifier;
            EXPECT_EQ (host->descriptions[0]->name, "TRIVAK II");
            EXPECT_TRUE (host->descriptions[0]->isInstrument);
        }

        std::unique_ptr<Host> host;
    };
}

TEST_P (PluginHost, RestoredStateIsWhatTheHostReadsBeforeAndAfterAudio)
{
    // A session: the user changes settings, the host saves.
    auto first = host->load();
    ASSERT_NE (first, nullptr);
    prepare (*first);

    const std::map<juce::String, float> edits {
        { "Synth Gain", 0.1667f }, { "TVF0 Resonance", 0.8f }, { "TVA0 Attack", 0.3f },
        { "VCO0 Saw Gain", 0.6f }, { "PITCH0 LFO Frequency", 0.25f }, { "Synth Chorus Mix", 0.4f },
    };

    for (const auto& [name, value] : edits)
    {
        auto* p = parameterNamed (*first, name);
        ASSERT_NE (p, nullptr) << name;
        p->setValueNotifyingHost (value);
    }

    render (*first, 4);

    juce::MemoryBlock session;
    first->getStateInformation (session);
    const auto saved = storedValues (*first);
    ASSERT_EQ (saved.size(), 739u);
    first.reset();

    // Reopened in a new instance: the host activates it, restores the state,
    // reads the parameters (a generic editor or an automation lane does),
    // and only then runs audio.
    auto reopened = host->load();
    ASSERT_NE (reopened, nullptr);
    prepare (*reopened);
    reopened->setStateInformation (session.getData(), (int) session.getSize());

    const auto expectRestored = [&] (const char* when, bool hostHasRead = true)
    {
        SCOPED_TRACE (when);

        if (hostHasRead)
            for (const auto& [name, value] : edits)
                EXPECT_NEAR (parameterNamed (*reopened, name)->getValue(), value, 1.0e-3f) << name;

        const auto now = storedValues (*reopened);

        for (const auto& [id, value] : saved)
            if (! isResetOnLoad (id))
                EXPECT_NEAR (now.at (id), value, 1.0e-4 * (1.0 + std::abs (value))) << id;
    };

    expectRestored ("before any audio", GetParam().hostRereadsValuesAfterRestore);
    render (*reopened, 40);   // about 200 ms: queued changes would be handed over by now
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    render (*reopened, 4);
    expectRestored ("after rendering");

    // Activated again (a new device or rate): the settings stay as they are.
    reopened->releaseResources();
    prepare (*reopened);
    render (*reopened, 8);
    expectRestored ("after a second activation");
}

TEST_P (PluginHost, RandomValuesSurviveSaveScrambleRestore)
{
    // As a plug-in validator does: every parameter to a random value through
    // the host, link selectors included (so links form and move values while
    // the values arrive), save, other random values, restore. The plug-in
    // must hold exactly what it held when the state was saved. (What the
    // host's own cache shows is not compared here: a wrapper does not report
    // values that links move inside a host's own change.)
    auto plugin = host->load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin);

    const auto parameters = ownParameters (*plugin);
    ASSERT_EQ (parameters.size(), 739);

    juce::Random random (1234);

    for (auto* p : parameters)
        p->setValueNotifyingHost (random.nextFloat());

    render (*plugin, 2);

    const auto saved = storedValues (*plugin);
    ASSERT_EQ (saved.size(), 739u);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    for (auto* p : parameters)
        p->setValueNotifyingHost (random.nextFloat());

    render (*plugin, 2);
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    render (*plugin, 2);

    const auto restored = storedValues (*plugin);
    ASSERT_EQ (restored.size(), saved.size());

    for (const auto& [id, value] : saved)
        if (! isResetOnLoad (id))
            EXPECT_NEAR (restored.at (id), value, 1.0e-4 * (1.0 + std::abs (value))) << id;

    // What the host reads of a switch or a choice is one of its steps: a raw
    // number left over from before the restore (0.3 for "off") is not.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    if (! GetParam().hostRereadsValuesAfterRestore)
        return;

    for (auto* p : parameters)
    {
        const auto steps = p->getNumSteps();

        if (! p->isDiscrete() || steps < 2 || steps > 1000)
            continue;

        const auto position = p->getValue() * (float) (steps - 1);
        EXPECT_NEAR (position, std::round (position), 1.0e-3f) << p->getName (200);
    }
}

TEST_P (PluginHost, EditorOpensAndClosesWhileRendering)
{
    auto plugin = host->load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin);
    ASSERT_TRUE (plugin->hasEditor());

    for (int round = 0; round < 2; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_GT (editor->getWidth(), 400);
        EXPECT_GT (editor->getHeight(), 300);

        // In a window of the host's own, as a DAW shows a plug-in's editor.
        juce::DocumentWindow window ("TRIVAK II", juce::Colours::black, 0);
        window.setUsingNativeTitleBar (true);
        window.setContentNonOwned (editor.get(), true);
        window.setVisible (true);

        for (int i = 0; i < 10; ++i)
        {
            render (*plugin, 2);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        window.clearContentComponent();
        window.setVisible (false);
        editor.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    const auto out = render (*plugin, 4);
    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float x) { return std::isfinite (x); }));
}

TEST_P (PluginHost, ChordRendersFiniteAndAudible)
{
    auto plugin = host->load();
    ASSERT_NE (plugin, nullptr);
    prepare (*plugin);

    juce::MidiBuffer chord;

    for (const auto note : { 60, 64, 67 })
        chord.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 100), 0);

    const auto out = render (*plugin, (int) (sampleRate / blockSize));   // one second

    EXPECT_TRUE (std::all_of (out.begin(), out.end(), [] (float x) { return std::isfinite (x); }));
    EXPECT_EQ (std::accumulate (out.begin(), out.end(), 0.0, [] (double s, float x) { return s + std::abs (x); }), 0.0)
        << "silence expected before any note";

    const auto played = render (*plugin, (int) (sampleRate / blockSize), chord);
    double sumOfSquares = 0.0;
    float peak = 0.0f;

    for (const auto x : played)
    {
        ASSERT_TRUE (std::isfinite (x));
        sumOfSquares += (double) x * x;
        peak = std::max (peak, std::abs (x));
    }

    const auto rms = std::sqrt (sumOfSquares / (double) played.size());
    EXPECT_GT (rms, 0.01);
    EXPECT_LE (peak, 1.0f);
}

INSTANTIATE_TEST_SUITE_P (BuiltPlugins, PluginHost, testing::ValuesIn (formats()),
                          [] (const testing::TestParamInfo<Format>& info) { return std::string (info.param.name); });

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // JUCE looks up the window manager's atoms without creating them; on a
    // bare virtual display (no window manager) they do not exist, and a
    // window's first property change then fails. Create them, and keep this
    // connection open so that the server keeps them while the tests run.
    auto* display = XOpenDisplay (nullptr);

    if (display != nullptr)
        for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE",
                                  "_NET_WM_PING", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                                  "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                  "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_WIN_HINTS",
                                  "KWM_WIN_DECORATION", "_KDE_NET_WM_WINDOW_TYPE_OVERRIDE", "_NET_FRAME_EXTENTS",
                                  "_NET_REQUEST_FRAME_EXTENTS" })
            XInternAtom (display, name, False);

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }

    if (display != nullptr)
        XCloseDisplay (display);

    return result;
}
