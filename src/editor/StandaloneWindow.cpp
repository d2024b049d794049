/*
 * A DocumentWindow owns JUCE's StandalonePluginHolder, with its processor, audio player and
 * settings, and a Content component that stacks the editor above the keyboard strip. The strip's
 * MIDI goes into the player's message collector. Content resizes itself to follow the editor, and
 * the Constrainer runs the editor's own constrainer on the window size minus the frame and strip.
 * A title-bar options button opens a menu for audio settings, keyboard visibility, saving, loading
 * and resetting state. Window position and keyboard visibility are kept in the settings. The
 * plug-in state is saved on close and on a system quit.
 */
#include "StandaloneWindow.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_plugin_client/utility/juce_CreatePluginFilter.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
    // IDs start at 1 because a menu dismissed without a choice returns 0, which handleMenuResult
    // ignores.
    enum MenuItem
    {
        audioSettings = 1,
        saveState,
        loadState,
        resetState,
        showKeyboard
    };
}

//==============================================================================
// The window's content: the editor at its own size and the keyboard strip
// under it. It follows the editor's size (size buttons, a loaded sound's size
// factor) and hands the computer keyboard's keys to the strip when no control
// with focus took them.
class StandaloneWindow::Content : public juce::Component,
                                  private juce::ComponentListener
{
public:
    // Without an editor of its own the processor gets a generic one. Content owns the editor and
    // deletes it itself.
    Content (juce::AudioProcessor& processor, juce::MidiMessageCollector& midiInput, bool showKeyboard)
        : audioProcessor (processor),
          editor (processor.hasEditor() ? processor.createEditorIfNeeded()
                                        : new juce::GenericAudioProcessorEditor (processor))
    {
        // Taking focus lets keyPressed and keyStateChanged arrive here when no child takes the
        // keys.
        setWantsKeyboardFocus (true);
        setTitle ("TRIVAK II");

        strip.onMidi = [&midiInput] (const juce::MidiMessage& message)
        {
            // The collector places each message in the next audio block by
            // its time stamp, as it does for a MIDI device's.
            auto stamped = message;
            // The time stamp is in seconds from the high-resolution millisecond counter.
            stamped.setTimeStamp (juce::Time::getMillisecondCounterHiRes() * 0.001);
            midiInput.addMessageToQueue (stamped);
        };

        addAndMakeVisible (*editor);
        // The strip is added hidden and shown only when showKeyboard is set.
        addChildComponent (strip);
        strip.setVisible (showKeyboard);
        // Resizes the editor makes itself reach componentMovedOrResized and refit the content.
        editor->addComponentListener (this);
        fitToEditor();
    }

    ~Content() override
    {
        // Held notes get their note-offs through onMidi while the collector still exists.
        // editorBeingDeleted tells the processor its active editor is going before it is deleted.
        strip.releaseAll();
        editor->removeComponentListener (this);
        audioProcessor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    KeyboardStrip& getStrip() noexcept { return strip; }
    juce::AudioProcessorEditor& getEditor() noexcept { return *editor; }

    // The height is 0 while the strip is hidden; the layout and the Constrainer both use it.
    int getStripHeight() const noexcept { return strip.isVisible() ? KeyboardStrip::preferredHeight : 0; }

    void setKeyboardShown (bool shouldShow)
    {
        // Notes are released before hiding, so none is left sounding with its keys out of sight.
        if (! shouldShow)
            strip.releaseAll();

        strip.setVisible (shouldShow);
        fitToEditor();
    }

    void resized() override
    {
        // Moving the editor in this layout fires componentMovedOrResized; the flag stops that from
        // calling fitToEditor again.
        const juce::ScopedValueSetter<bool> guard (followingWindow, true);
        auto area = getLocalBounds();
        // With a 800 x 700 content and the strip shown, the strip takes the bottom 100 pixels and
        // the editor gets 800 x 600.
        strip.setBounds (area.removeFromBottom (getStripHeight()));
        editor->setBounds (area);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        // Undo and redo work from here too, when the strip had the focus.
        if (editor->keyPressed (key))
            return true;

        // A hidden strip takes no keys; returning false lets them go further up.
        return strip.isVisible() && strip.handleKeyPress (key);
    }

    // The strip gets every key change, even while hidden, so notes whose keys were released still
    // stop.
    bool keyStateChanged (bool) override
    {
        return strip.handleKeyStateChange();
    }

private:
    void fitToEditor()
    {
        // resized is called explicitly because setSize does not call it when the size is
        // unchanged.
        setSize (editor->getWidth(), editor->getHeight() + getStripHeight());
        resized();
    }

    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        // Moves are ignored, and so are the editor resizes this component's own layout causes.
        if (wasResized && ! followingWindow)
            fitToEditor();
    }

    juce::AudioProcessor& audioProcessor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    KeyboardStrip strip;
    bool followingWindow = false;
};

//==============================================================================
// Sizes the window as the editor's own constrainer allows (its aspect ratio
// and limits), with the frame and the keyboard strip added around it.
class StandaloneWindow::Constrainer : public juce::ComponentBoundsConstrainer
{
public:
    explicit Constrainer (StandaloneWindow& w) : window (w) {}

    // Without content or an editor constrainer, the default checks apply.
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override
    {
        auto* content = dynamic_cast<Content*> (window.getContentComponent());
        auto* editorConstrainer = content != nullptr ? content->getEditor().getConstrainer() : nullptr;

        if (editorConstrainer == nullptr)
        {
            juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop,
                                                           isStretchingLeft, isStretchingBottom, isStretchingRight);
            return;
        }

        // The frame is the content border, plus the native frame when the peer reports one.
        auto frame = window.getContentComponentBorder();

        if (auto* peer = window.getPeer())
            if (const auto nativeFrame = peer->getFrameSizeIfPresent())
                frame = nativeFrame->addedTo (frame);

        // The strip height is added to the bottom border, so the editor constrainer sees only the
        // editor's area. A 800 x 730 window with a 30-pixel top border and the strip shown gives
        // an 800 x 600 editor area.
        const auto border = frame.addedTo (juce::BorderSize<int> { 0, 0, content->getStripHeight(), 0 });
        const auto requested = bounds;

        border.subtractFrom (bounds);
        editorConstrainer->checkBounds (bounds, border.subtractedFrom (previousBounds), limits, isStretchingTop,
                                        isStretchingLeft, isStretchingBottom, isStretchingRight);
        border.addTo (bounds);
        // The size comes from the editor constrainer; the position starts from the request and is
        // then pinned by the undragged edges.
        bounds = bounds.withPosition (requested.getPosition());

        // The edge not being dragged stays where it was.
        if (isStretchingTop && ! isStretchingBottom)
            bounds = bounds.withBottomY (previousBounds.getBottom());

        if (! isStretchingTop && isStretchingBottom)
            bounds = bounds.withY (previousBounds.getY());

        if (isStretchingLeft && ! isStretchingRight)
            bounds = bounds.withRightX (previousBounds.getRight());

        if (! isStretchingLeft && isStretchingRight)
            bounds = bounds.withX (previousBounds.getX());
    }

private:
    StandaloneWindow& window;
};

//==============================================================================
StandaloneWindow::StandaloneWindow (const juce::String& title, juce::PropertySet* settings)
    : juce::DocumentWindow (title, juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                            juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton)
{
    // The constrainer is owned here and must outlive the window's use of it.
    constrainer = std::make_unique<Constrainer> (*this);
    setConstrainer (constrainer.get());
    setTitleBarButtonsRequired (juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton, false);

    // The focus belongs to the editor and the keyboard strip: the space bar
    // must not open the menu.
    optionsButton.setWantsKeyboardFocus (false);
    juce::Component::addAndMakeVisible (optionsButton);
    optionsButton.addListener (this);
    // The menu opens on mouse-down instead of on release.
    optionsButton.setTriggeredOnMouseDown (true);

    // false: the holder does not take ownership of the settings.
    pluginHolder = std::make_unique<juce::StandalonePluginHolder> (settings, false);

    // Without settings or a stored value the keyboard is shown. This must be read before
    // updateContent, which builds the Content with it.
    if (settings != nullptr)
        keyboardShown = settings->getBoolValue (keyboardShownKey, true);

    updateContent();

    // Where the window was last time, if that is still on a screen; else
    // centred on the main screen.
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    auto bounds = getBounds();
    // Both coordinates must be stored; a stored value of exactly -100 also counts as unset.
    constexpr int unset = -100;
    const auto x = settings != nullptr ? settings->getIntValue ("windowX", unset) : unset;
    const auto y = settings != nullptr ? settings->getIntValue ("windowY", unset) : unset;

    if (x != unset && y != unset)
    {
        // Clamped into the user area of the display at the saved position. jmax keeps the left or
        // top edge on screen when the window is larger than the screen. For example, a screen
        // 0..1920 wide, a width of 900 and a saved x of 1500 give x 1020.
        const auto screen = displays.getDisplayForRect (bounds.withPosition (x, y))->userArea;
        bounds.setPosition (juce::jlimit (screen.getX(), juce::jmax (screen.getX(), screen.getRight() - bounds.getWidth()), x),
                            juce::jlimit (screen.getY(), juce::jmax (screen.getY(), screen.getBottom() - bounds.getHeight()), y));
    }
    else
    {
        bounds.setCentre (displays.getPrimaryDisplay()->userArea.getCentre());
    }

    // Goes through the Constrainer, so the editor's limits apply from the start.
    setBoundsConstrained (bounds);

    // The window is resizable only when the editor is.
    if (auto* processor = getAudioProcessor())
        if (auto* editor = processor->getActiveEditor())
            setResizable (editor->isResizable(), false);
}

StandaloneWindow::~StandaloneWindow()
{
    if (auto* settings = pluginHolder->settings.get())
    {
        settings->setValue ("windowX", getX());
        settings->setValue ("windowY", getY());
    }

    // Audio stops first, then the content and editor are deleted before the holder deletes the
    // processor.
    pluginHolder->stopPlaying();
    clearContentComponent();
    pluginHolder = nullptr;
}

juce::AudioProcessor* StandaloneWindow::getAudioProcessor() const noexcept
{
    return pluginHolder->processor.get();
}

KeyboardStrip* StandaloneWindow::getKeyboardStrip() const noexcept
{
    // The cast yields null while no Content is set, for instance between clearContentComponent and
    // updateContent.
    auto* content = dynamic_cast<Content*> (getContentComponent());
    return content != nullptr ? &content->getStrip() : nullptr;
}

void StandaloneWindow::setKeyboardShown (bool shouldShow)
{
    keyboardShown = shouldShow;

    // The choice is stored so the next start shows the keyboard the same way.
    if (auto* settings = pluginHolder->settings.get())
        settings->setValue (keyboardShownKey, shouldShow);

    if (auto* content = dynamic_cast<Content*> (getContentComponent()))
        content->setKeyboardShown (shouldShow);
}

void StandaloneWindow::savePluginState()
{
    pluginHolder->savePluginState();
}

//==============================================================================
void StandaloneWindow::closeButtonPressed()
{
    // The state is saved before quitting so the session's sound is kept.
    pluginHolder->savePluginState();
    juce::JUCEApplicationBase::quit();
}

void StandaloneWindow::activeWindowStatusChanged()
{
    auto* content = getContentComponent();

    if (content == nullptr)
        return;

    // Key-up events go to the window that has focus: notes held when the
    // window loses it would never stop.
    if (! isActiveWindow())
    {
        if (auto* strip = getKeyboardStrip())
            strip->releaseAll();
    }
    else if (juce::Component::getCurrentlyFocusedComponent() == nullptr)
    {
        // An activated window with nothing focused gives the focus to the content, so the computer
        // keyboard plays without a click.
        content->grabKeyboardFocus();
    }
}

void StandaloneWindow::resized()
{
    juce::DocumentWindow::resized();
    // Placed in the title bar, 8 pixels from the left, with its height 8 pixels less than the
    // bar's.
    optionsButton.setBounds (8, 6, 60, getTitleBarHeight() - 8);
}

void StandaloneWindow::updateContent()
{
    // true makes the window take the content's size.
    auto content = std::make_unique<Content> (*pluginHolder->processor, pluginHolder->player.getMidiMessageCollector(), keyboardShown);
    setContentOwned (content.release(), true);
}

void StandaloneWindow::resetToDefaultState()
{
    // Audio stops and the editor is deleted before the processor is, and the stored filterState
    // entry is removed before a new processor is created.
    pluginHolder->stopPlaying();
    clearContentComponent();
    pluginHolder->deletePlugin();

    if (auto* settings = pluginHolder->settings.get())
        settings->removeValue ("filterState");

    pluginHolder->createPlugin();
    updateContent();
    pluginHolder->startPlaying();
}

void StandaloneWindow::buttonClicked (juce::Button*)
{
    juce::PopupMenu menu;
    menu.addItem (audioSettings, TRANS ("Audio/MIDI Settings..."));
    // The tick shows whether the keyboard is currently shown.
    menu.addItem (showKeyboard, TRANS ("Show keyboard"), true, keyboardShown);
    menu.addSeparator();
    menu.addItem (saveState, TRANS ("Save current state..."));
    menu.addItem (loadState, TRANS ("Load a saved state..."));
    menu.addSeparator();
    menu.addItem (resetState, TRANS ("Reset to default state"));

    // The window may be gone when the async menu returns; the SafePointer then drops the result.
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (optionsButton),
                        [safeThis = juce::Component::SafePointer<StandaloneWindow> (this)] (int result)
                        {
                            if (auto* window = safeThis.getComponent())
                                window->handleMenuResult (result);
                        });
}

void StandaloneWindow::handleMenuResult (int result)
{
    switch (result)
    {
        case audioSettings: pluginHolder->showAudioSettingsDialog(); break;
        case saveState:     pluginHolder->askUserToSaveState(); break;
        case loadState:     pluginHolder->askUserToLoadState(); break;
        case resetState:    resetToDefaultState(); break;
        case showKeyboard:  setKeyboardShown (! keyboardShown); break;
        default: break;
    }
}

//==============================================================================
// The app: one window, a settings file named after the plug-in.
class StandaloneApp : public juce::JUCEApplication
{
public:
    // The settings file is named after the app with a .settings suffix; on Linux and BSD it is
    // kept in ~/.config.
    StandaloneApp()
    {
        juce::PropertiesFile::Options options;
        options.applicationName = getApplicationName();
        options.filenameSuffix = ".settings";
        options.osxLibrarySubFolder = "Application Support";
       #if JUCE_LINUX || JUCE_BSD
        options.folderName = "~/.config";
       #endif
        appProperties.setStorageParameters (options);
    }

    const juce::String getApplicationName() override { return JucePlugin_Name; }
    const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
    bool moreThanOneInstanceAllowed() override { return true; }
    void anotherInstanceStarted (const juce::String&) override {}

    void initialise (const juce::String&) override
    {
        mainWindow = std::make_unique<StandaloneWindow> (getApplicationName(), appProperties.getUserSettings());
        mainWindow->setVisible (true);

        // The content takes focus at start, so keys play without a click.
        if (auto* content = mainWindow->getContentComponent())
            content->grabKeyboardFocus();
    }

    void shutdown() override
    {
        // The window's destructor writes its position into the settings, so it goes before the
        // properties are saved.
        mainWindow = nullptr;
        appProperties.saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        if (mainWindow != nullptr)
            mainWindow->savePluginState();

        // If any modal dialog was open, the quit request is repeated 100 ms later. This repeats
        // until none remain, and the app then quits.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
        {
            juce::Timer::callAfterDelay (100, []
            {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit();
            });
        }
        else
        {
            quit();
        }
    }

private:
    juce::ApplicationProperties appProperties;
    std::unique_ptr<StandaloneWindow> mainWindow;
};

// The app target is built with JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP, so its
// entry point asks for this app rather than JUCE's own; the plug-ins never
// reference it.
JUCE_CREATE_APPLICATION_DEFINE (StandaloneApp)
